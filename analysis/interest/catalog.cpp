// NewLedger.GetARInt as front ends show it.
#include "analysis/catalog.h"
#include "frame/catalog_blocks.h"

namespace qomar::analysis {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

// Describes NewLedger.GetARInt for front ends: its options with types, localised captions and
// meanings, and its single unnamed rowset. The options join the four date and start options, the
// shared contact number bounds (frame::kContactNumberKeys) and the filters read by
// read_interest_options. The columns list the same names in the same order as interest_columns in
// result.cpp. Any column added to the result must be added here too, or front ends will not know
// it.
const frame::ReportDescription& ar_interest_description() {
  // The static local is built once, on the first call, and lives for the whole program. The rows
  // entries mark the FName column's "合计" rows as the total and its "小计" rows as subtotals. These
  // are the captions that GetARInt writes into the name of its sum rows.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetARInt",
      .title = {"往来计息", "往來計息", "Interest on open items"},
      .options = frame::joined<frame::OptionDescription>(
          {{
               {.key = "iBegDateType",
                .type = OptionType::Integer,
                .choices = {"1", "2"},
                .caption = {"起息日", "起息日", "Interest starts at"},
                .meaning = "1 the due dates of the payment plan, 2 the document date; absent: no interest"},
               {.key = "bAppointDateFrom",
                .type = OptionType::Boolean,
                .caption = {"指定起息日期", "指定起息日期", "Start no earlier than"},
                .meaning = "amounts due before DateFrom earn interest from DateFrom only"},
               {.key = "DateFrom",
                .type = OptionType::Date,
                .caption = {"起息日期", "起息日期", "From date"},
                .meaning = "the earliest day interest counts from; needed with bAppointDateFrom"},
               {.key = "DateTo",
                .type = OptionType::Date,
                .required = true,
                .caption = {"截止日期", "截止日期", "To date"},
                .meaning = "the day interest is counted to; later documents are left out"},
           },
           frame::number_bound_options(frame::kContactNumberKeys),
           {
               {.key = "DepartmentID",
                .type = OptionType::Long,
                .caption = {"部门", "部門", "Department"},
                .meaning = "one department (id) when not 0"},
               {.key = "EmployeeID",
                .type = OptionType::Long,
                .caption = {"职员", "職員", "Employee"},
                .meaning = "one employee (id) when not 0"},
               {.key = "Region", .caption = {"地区", "地區", "Region"}, .meaning = "the contacts' region, by name"},
               {.key = "Trade", .caption = {"行业", "行業", "Trade"}, .meaning = "the contacts' trade, by name"},
               {.key = "CurrencyID",
                .type = OptionType::Long,
                .caption = {"币别", "幣別", "Currency"},
                .meaning = "one currency (id) when not 0"},
               {.key = "bIncludeCheck",
                .type = OptionType::Boolean,
                .caption = {"包括已核销单据", "包括已核銷單據", "Include settled documents"},
                .meaning = "count full amounts, each settlement reducing them from its date on"},
               {.key = "bIncludeNotAudit",
                .type = OptionType::Boolean,
                .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
                .meaning = "count the documents not yet audited as well"},
               {.key = "FItemClassID",
                .type = OptionType::Long,
                .caption = {"核算项目类别", "核算項目類別", "Item class"},
                .meaning = "item class of the contacts when above 0 (1 customers, 8 suppliers)"},
           }}),
      .rowsets =
          {
              {
                  .name = "",
                  .caption = {"往来计息", "往來計息", "Interest"},
                  .columns =
                      {
                          {"FNumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text},
                          {"FName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
                          {"FBillType", {"单据类型", "單據類型", "Document kind"}, ColumnKind::Text},
                          {"FBillNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
                          {"FCurrency", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                          {"FStartDate", {"起息日期", "起息日期", "Interest from"}, ColumnKind::Date},
                          {"FEndDate", {"截止日期", "截止日期", "Interest to"}, ColumnKind::Date},
                          {"FIntDays", {"计息天数", "計息天數", "Days"}, ColumnKind::Number},
                          {"FBase", {"计息积数", "計息積數", "Amount-days"}, ColumnKind::LocalMoney},
                          {"FBaseFor",
                           {"计息积数(原币)", "計息積數(原幣)", "Amount-days (document currency)"},
                           ColumnKind::DocumentMoney},
                          {"FInterestRate", {"日利率", "日利率", "Daily rate"}, ColumnKind::Number},
                          {"FInt", {"利息", "利息", "Interest"}, ColumnKind::LocalMoney},
                          {"FIntFor",
                           {"利息(原币)", "利息(原幣)", "Interest (document currency)"},
                           ColumnKind::DocumentMoney},
                          {"FEmployeeNumber", {"职员代码", "職員代碼", "Employee number"}, ColumnKind::Text, false},
                          {"FEmployeeName", {"职员", "職員", "Employee"}, ColumnKind::Text},
                      },
                  .rows = {{"FName", "合计", RowKind::Total, true}, {"FName", "小计", RowKind::Subtotal, true}},
              }},
  };
  // Every call returns the same object, so the pointer that analysis_descriptions keeps stays
  // valid.
  return description;
}

}  // namespace qomar::analysis
