// Ground of the consolidation tests: a group database and branch databases,
// each a file of its own with the accounting schema and the calendar of 2024,
// every public class and component registered. A branch's books are written
// through tests/support/books.h; "SonCompanyInfo" lists the branches.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classes/new_ledger.h"
#include "classes/register_classes.h"
#include "frame/money_pair.h"
#include "frame/query.h"
#include "platform/automation_error.h"
#include "platform/dictionary.h"
#include "platform/object_context.h"
#include "platform/registry.h"
#include "schema/initial_data.h"
#include "tests/support/books.h"
#include "tests/support/test_database.h"

namespace qomar::group {

using frame::MoneyPair;
using testing::money;

// An accounting database of its own: the group's or a branch's.
struct Books {
  Books() { schema::create_initial_data(db.connection(), 2024); }

  // The administrator's descriptor.
  std::string descriptor(std::string_view language = "chs") const {
    return "ConnectString={" + db.connection_string() +
           "};UserID=1;UserName=administrator;LANGUAGE=" + std::string(language) + ";SubID=AR";
  }
  void item(int32_t id, const std::string& number, const std::string& name) { books.item(id, 1, number, name); }

  testing::TestDatabase db;
  testing::Books books{db.connection()};
};

// "name||descriptor".
inline std::string branch_entry(const std::string& name, const Books& branch, std::string_view language = "chs") {
  return name + "||" + branch.descriptor(language);
}

// The error a call raised; number 0 when it raised none.
inline AutomationError error_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const AutomationError& error) {
    return error;
  }
  return AutomationError(0, "", "no error");
}

// The lock message of a consolidation: its three captions, one line each.
inline std::string busy_message(std::string_view second_line, std::string_view table) {
  return "操作失败，原因如下：\r\n" + std::string(second_line) + "\r\n2.或者是上次操作意外退出，那么请到数据库删除表" +
         std::string(table);
}

class GroupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { classes::register_all(); }

  Books& add_branch() {
    branches_.push_back(std::make_unique<Books>());
    return *branches_.back();
  }

  bool group_table_exists(std::string_view table) {
    auto cn = group_.db.connect();
    return frame::query_first_value(*cn, "select count(*) from sysobjects where id = object_id(N'" +
                                             std::string(table) + "') and OBJECTPROPERTY(id, N'IsUserTable') = 1")
               ->to_long() > 0;
  }

  // The keys a consolidation writes for its branches are gone again.
  static void expect_no_group_keys(const Dictionary& prop) {
    for (const char* key : {"cnn", "bGetGroupLdg", "sDsn", "SonCompanyName"}) {
      EXPECT_FALSE(prop.exists(key)) << "prop still holds " << key;
    }
  }

  Books group_;
  std::vector<std::unique_ptr<Books>> branches_;
};

}  // namespace qomar::group
