// A data source over a test database, for the frame's database-backed tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "frame/data_source.h"
#include "tests/support/test_database.h"

namespace qomar::frame::testing {

// The descriptor a caller would pass for `database`, with the given extra entries.
inline std::string descriptor_for(const qomar::testing::TestDatabase& database, std::string_view extra = "") {
  return "ConnectString={" + database.connection_string() + "};UserID=7" + std::string(extra);
}

inline std::shared_ptr<CDataSource> data_source_for(std::string_view descriptor, CDataSource::Opener opener = {}) {
  auto parse = std::make_shared<CParse>();
  parse->ParseString(descriptor);
  return std::make_shared<CDataSource>(parse, std::move(opener));
}

}  // namespace qomar::frame::testing
