// The ground shared by the report tests: a test database with the accounting
// schema and its initial rows (calendar of 2024), the components registered,
// a report object, the books' builders and the administrator's descriptor.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "components/register_components.h"
#include "frame/report_call.h"
#include "frame/sql_literals.h"
#include "platform/registry.h"
#include "schema/initial_data.h"
#include "tests/support/books.h"
#include "tests/support/test_database.h"

namespace qomar::testing {

class ReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { components::register_components(Registry::instance()); }

  void SetUp() override { schema::create_initial_data(db_.connection(), 2024); }

  void run(std::string_view batch) { db_.execute(batch); }

  // An item of a class: 1 customer, 2 department, 3 employee, 8 supplier.
  void item(int32_t id, int32_t item_class, const std::string& number, const std::string& name) {
    books_.item(id, item_class, number, name);
  }

  // The administrator's descriptor for this database.
  std::string descriptor(std::string_view sub = "AR", std::string_view language = "chs") const {
    return "ConnectString={" + db_.connection_string() +
           "};UserID=1;UserName=administrator;LANGUAGE=" + std::string(language) + ";SubID=" + std::string(sub);
  }

  TestDatabase db_;
  Books books_{db_.connection()};
  frame::ReportObjectState state_;
};

}  // namespace qomar::testing
