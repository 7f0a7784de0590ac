// Table-driven cases for the embedded backend: a setup batch, a batch whose
// last rowset is checked, and the rows it must give (or the error number).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {

struct BatchCase {
  const char* name;
  const char* setup;
  const char* batch;
  std::vector<std::string> rows;  // "a|b" per row, in order
  int error = 0;                  // expected SQL Server error number instead of rows
};

inline std::ostream& operator<<(std::ostream& os, const BatchCase& c) { return os << c.name; }

class BatchCaseTest : public SqliteBackendTest, public ::testing::WithParamInterface<BatchCase> {
 protected:
  void check() {
    const BatchCase& c = GetParam();
    if (c.setup && *c.setup) cn_->execute(c.setup);
    if (c.error) {
      EXPECT_EQ(error_of(c.batch), c.error);
      return;
    }
    EXPECT_EQ(render_rows(query(c.batch)), c.rows);
  }
};

inline std::string case_name(const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; }

}  // namespace qomar::db::testing
