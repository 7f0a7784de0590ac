/*
 * Checks currency_scale against a t_Currency table rebuilt for the test. A currency id below 1
 * reads the scale of currency 1, named 'Local' here. A NULL FScale yields the caller's fallback,
 * and an unknown id yields std::nullopt so the caller decides.
 */
#include "frame/currency_scale.h"

#include <gtest/gtest.h>

#include "tests/support/test_database.h"

namespace qomar::frame {
namespace {

TEST(CurrencyScale, TheCallerDecidesForAMissingCurrencyAndAMissingScale) {
  qomar::testing::TestDatabase database;
  // Clears the table first so only these three rows can match.
  database.execute(
      "delete from t_Currency;"
      "insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (1, 'RMB', 'Local', 2);"
      "insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (2, 'JPY', 'Yen', 0);"
      "insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (3, 'XXX', 'None', null)");
  db::Connection& cn = database.connection();
  const struct {
    int32_t currency_id;
    std::optional<int32_t> scale;
  } cases[] = {
      {1, 2},
      {0, 2},
      {-1, 2},  // below 1: the local currency
      {2, 0},
      {3, 7},             // stored as null: the caller's value
      {9, std::nullopt},  // no such currency
  };
  for (const auto& c : cases) {
    // 7 is the fallback scale: currency 3 answers it because its FScale is NULL.
    EXPECT_EQ(currency_scale(cn, c.currency_id, 7), c.scale) << "currency " << c.currency_id;
  }
}

}  // namespace
}  // namespace qomar::frame
