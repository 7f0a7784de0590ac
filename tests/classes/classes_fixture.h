// A test database with the accounting schema, its initial rows, and every
// class and component registered.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "classes/register_classes.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"
#include "schema/initial_data.h"
#include "tests/support/test_database.h"

namespace qomar::classes {

class ClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_all();
    ObjectContext::current().reset();
    schema::create_initial_data(db_.connection(), 2024);
  }

  std::string descriptor(int user_id, std::string_view language = "chs") const {
    return "ConnectString={" + db_.connection_string() + "};UserID=" + std::to_string(user_id) +
           ";UserName=u;LANGUAGE=" + std::string(language) + ";SubID=AR";
  }
  void run(std::string_view batch) { db_.execute(batch); }

  qomar::testing::TestDatabase db_;
};

// The automation error `call` raises; a failed expectation when it raises none.
template <class Call>
AutomationError raised_error(Call&& call) {
  try {
    call();
  } catch (const AutomationError& error) {
    return error;
  }
  ADD_FAILURE() << "expected an automation error";
  return AutomationError(0, "", "");
}

}  // namespace qomar::classes
