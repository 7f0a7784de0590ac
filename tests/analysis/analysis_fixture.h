// The ground of the analysis report tests: contacts, departments, products
// and units, and helpers for the invoice tables the reports read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "frame/sql_literals.h"
#include "platform/date.h"
#include "platform/dictionary.h"
#include "tests/support/goods_test.h"

namespace qomar::analysis {

using testing::money;

inline Date day(std::string_view text) { return Date::parse(text); }

using AnalysisTest = testing::GoodsTest;

}  // namespace qomar::analysis
