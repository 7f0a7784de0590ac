// A test database with the accounting schema and descriptors that name it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/automation_error.h"
#include "tests/support/test_database.h"

namespace qomar::components {

class ComponentTest : public ::testing::Test {
 protected:
  // The descriptor a report hands to a component: the database, the user and
  // the caption language.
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

}  // namespace qomar::components
