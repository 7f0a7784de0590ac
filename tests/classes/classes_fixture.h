// A test database with the accounting schema, its initial rows, and every
// class and component registered.
#pragma once

#include <gtest/gtest.h>

#include "classes/register_classes.h"
#include "platform/object_context.h"
#include "schema/initial_data.h"
#include "tests/components/component_fixture.h"

namespace qomar::classes {

class ClassesTest : public components::ComponentTest {
 protected:
  void SetUp() override {
    register_all();
    ObjectContext::current().reset();
    schema::create_initial_data(db_.connection(), 2024);
  }
};

using components::raised_error;

}  // namespace qomar::classes
