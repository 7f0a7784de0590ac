// NewLedger.GetAdjustRate as front ends show it.
#include "ledgers/catalog.h"
#include "frame/catalog_blocks.h"
#include "frame/options.h"

namespace qomar::ledgers {

using frame::ColumnKind;
using frame::OptionType;

// Returned by reference to one static object, whose address ledger_descriptions keeps.
const frame::ReportDescription& adjust_rate_description() {
  // The option keys and ranges must match what read_adjust_rate_options reads, including the
  // lowercase t of "Periodto" and the 0 to frame::kMaxPeriod bounds of both periods. The shared
  // option block for frame::kContactNumberKeys is joined after the six options listed here. The
  // one rowset has an empty name. Its column names must equal the aliases that adjust_rate_sql
  // selects, from Fcustomer through FAmountC, and both adjustment amounts are shown as local
  // money.
  static const frame::ReportDescription
      description =
          {
              .method = "NewLedger.GetAdjustRate",
              .title = {"调汇记录表", "調匯記錄表", "Exchange adjustments"},
              .options =
                  frame::joined<frame::OptionDescription>(
                      {{
                           {.key = "PeriodFrom",
                            .type = OptionType::Long,
                            .min = 0,
                            .max = frame::kMaxPeriod,
                            .caption = {"起始期间", "起始期間", "From period"},
                            .meaning = "first period of the current year; 0 leaves the range open below"},
                           {.key = "Periodto",
                            .type = OptionType::Long,
                            .min = 0,
                            .max = frame::kMaxPeriod,
                            .caption = {"截止期间", "截止期間", "To period"},
                            .meaning = "last period of the current year; 0 leaves the range open above"},
                           {.key = "DepartmentID",
                            .type = OptionType::Long,
                            .caption = {"部门", "部門", "Department"},
                            .meaning = "one department (id) when not 0"},
                           {.key = "EmployeeID",
                            .type = OptionType::Long,
                            .caption = {"职员", "職員", "Employee"},
                            .meaning = "one employee (id) when not 0"},
                           {.key = "CurrencyID",
                            .type = OptionType::Long,
                            .caption = {"币别", "幣別", "Currency"},
                            .meaning = "one currency (id) when not 0"},
                           {.key = "FItemClassID",
                            .type = OptionType::Long,
                            .caption = {"核算项目类别", "核算項目類別", "Item class"},
                            .meaning = "item class of the contacts when not 0"},
                       },
                       frame::number_bound_options(frame::kContactNumberKeys)}),
              .rowsets =
                  {
                      {
                          .name = "",
                          .caption = {"调汇记录", "調匯記錄", "Exchange adjustments"},
                          .columns =
                              {
                                  {"Fcustomer", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
                                  {"FDepartment", {"部门", "部門", "Department"}, ColumnKind::Text},
                                  {"FEmployee", {"职员", "職員", "Employee"}, ColumnKind::Text},
                                  {"FCurrency", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                                  {"FAmountD",
                                   {"借方调汇金额", "借方調匯金額", "Debit adjustment"},
                                   ColumnKind::LocalMoney},
                                  {"FAmountC",
                                   {"贷方调汇金额", "貸方調匯金額", "Credit adjustment"},
                                   ColumnKind::LocalMoney},
                              },
                      }},
          };
  return description;
}

}  // namespace qomar::ledgers
