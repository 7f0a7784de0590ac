// The ground of the report tests that read goods: contacts, departments, an
// employee, a second currency, and helpers for products and units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/sql_literals.h"
#include "platform/dictionary.h"
#include "tests/support/report_test.h"

namespace qomar::testing {

class GoodsTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    item(11, 1, "01.001", "Acme");
    item(12, 1, "01.002", "Beta");
    item(21, 8, "02.001", "Supply Co");
    item(31, 2, "D1", "Sales");
    item(32, 2, "D2", "Export");
    item(41, 3, "E1", "Li Lei");
    run("insert into t_Currency (FCurrencyID, FNumber, FName, FScale, FExchangeRate, FOperator) "
        "values (2, 'USD', N'美元', 2, 7, '*')");
  }

  // A product with its inventory record and a unit of `coefficient` base units.
  void product(int32_t id, const std::string& number, const std::string& name, int32_t unit_id = 1,
               std::string_view coefficient = "1") {
    item(id, 4, number, name);
    run("insert into t_ICItem (FItemID, FNumber, FName, FModel, FQtyDecimal) values (" + frame::sql_int(id) + "," +
        frame::sql_quote(number) + "," + frame::sql_quote(name) + ",'M-" + number + "',2)");
    unit(unit_id, "pcs", coefficient);
  }
  void unit(int32_t id, const std::string& name, std::string_view coefficient) {
    run("if not exists(select 1 from t_MeasureUnit where FMeasureUnitID=" + frame::sql_int(id) +
        ") insert into t_MeasureUnit (FMeasureUnitID, FName, FCoefficient) values (" + frame::sql_int(id) + "," +
        frame::sql_quote(name) + "," + std::string(coefficient) + ")");
  }

  std::shared_ptr<Dictionary> options() { return Dictionary::create(); }
};

}  // namespace qomar::testing
