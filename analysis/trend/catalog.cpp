// NewLedger.GetTrendList as front ends show it.
#include "analysis/catalog.h"
#include "frame/options.h"

namespace qomar::analysis {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

// Gives the description front ends use to show NewLedger.GetTrendList: its three-language title,
// its options with types, defaults and ranges, and its one result rowset with columns and marked
// rows. The option keys, including the spellings IncludeNotAuidt and XXInvocie, are the keys
// read_trend_options looks up. A key renamed here must be renamed there too, or the front end
// sends an option that the reader never sees.
const frame::ReportDescription& trend_list_description() {
  // Built once, on the first call, as a function-local static, which C++ initialises exactly once
  // even with concurrent callers. The defaults mirror the reader. ReportType "1" is the period
  // slice, AnaType "0" the contact analysis and ItemClassID "1", and both dates are 1900-01-01,
  // the same first_day read_trend_options falls back to. The year and period options carry only
  // ranges and read as 0 when absent. The columns follow the order of trend_columns and of the
  // statement's select list. The three entries marked true and "AnaType 6" are the ones TrendRow
  // keeps as product-only. The row markers match trend_statement: the per-slice total has FNumber
  // 'zzzzzzz' and the per-object range total has FYear -1, so changing either literal in the
  // statement means changing it here.
  static const frame::ReportDescription
      description =
          {
              .method = "NewLedger.GetTrendList",
              .title = {"往来趋势分析", "往來趨勢分析", "Trend analysis"},
              .options =
                  {
                      {.key = "ReportType",
                       .type = OptionType::Long,
                       .default_value = "1",
                       .choices = {"0", "1", "2"},
                       .caption = {"分析周期", "分析週期", "Time slice"},
                       .meaning = "one column group per year (0), per accounting period (1) or per date (2)"},
                      {.key = "AnaType",
                       .type = OptionType::Long,
                       .default_value = "0",
                       .caption = {"分析对象", "分析對象", "Analysis object"},
                       .meaning = "0 contact, 1 contact type, 2 region, 3 trade, 4 department, 5 employee, 6 product; "
                                  "other values: contacts of ItemClassID"},
                      {.key = "ItemClassID",
                       .type = OptionType::Long,
                       .default_value = "1",
                       .caption = {"核算项目类别", "核算項目類別", "Item class"},
                       .meaning = "item class of the contacts, used when AnaType is none of 0 to 6"},
                      {.key = "YearFrom",
                       .type = OptionType::Long,
                       .min = frame::kFirstYear,
                       .max = frame::kLastYear,
                       .caption = {"起始年度", "起始年度", "From year"},
                       .meaning = "first year of the range (years and periods)"},
                      {.key = "YearTo",
                       .type = OptionType::Long,
                       .min = frame::kFirstYear,
                       .max = frame::kLastYear,
                       .caption = {"截止年度", "截止年度", "To year"},
                       .meaning = "last year of the range (years and periods)"},
                      {.key = "PeriodFrom",
                       .type = OptionType::Long,
                       .min = 0,
                       .max = frame::kMaxPeriod,
                       .caption = {"起始期间", "起始期間", "From period"},
                       .meaning = "first period within the first year (periods)"},
                      {.key = "PeriodTo",
                       .type = OptionType::Long,
                       .min = 0,
                       .max = frame::kMaxPeriod,
                       .caption = {"截止期间", "截止期間", "To period"},
                       .meaning = "last period within the last year (periods)"},
                      {.key = "DateFrom",
                       .type = OptionType::Date,
                       .default_value = "1900-01-01",
                       .caption = {"开始日期", "開始日期", "From date"},
                       .meaning = "first day of the range (dates)"},
                      {.key = "DateTo",
                       .type = OptionType::Date,
                       .default_value = "1900-01-01",
                       .caption = {"截止日期", "截止日期", "To date"},
                       .meaning = "last day of the range (dates)"},
                      {.key = "CurrencyID",
                       .type = OptionType::Long,
                       .caption = {"币别", "幣別", "Currency"},
                       .meaning = "one currency (id) when above 0; above 1 the amounts are in that currency"},
                      {.key = "NumberFrom",
                       .caption = {"代码从", "代碼從", "Number from"},
                       .meaning = "lowest number of the analysis objects"},
                      {.key = "NumberTo",
                       .caption = {"代码至", "代碼至", "Number to"},
                       .meaning = "highest number of the analysis objects"},
                      {.key = "IncludeNotAuidt",
                       .type = OptionType::Boolean,
                       .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
                       .meaning = "count the documents not yet audited as well"},
                      {.key = "ShowDepartment",
                       .type = OptionType::Boolean,
                       .caption = {"显示部门", "顯示部門", "Show department"},
                       .meaning = "contact analysis: one line per contact and department, the department in FField1"},
                      {.key = "ShowEmployee",
                       .type = OptionType::Boolean,
                       .caption = {"显示职员", "顯示職員", "Show employee"},
                       .meaning = "contact analysis: one line per contact and employee, the employee in FField2"},
                      {.key = "XXInvocie",
                       .type = OptionType::Boolean,
                       .caption = {"包括现销(购)发票", "包括現銷(購)發票", "Include cash invoices"},
                       .meaning = "count the cash sales and cash purchase invoices as well"},
                  },
              .rowsets =
                  {
                      {
                          .name = "",
                          .caption = {"趋势分析", "趨勢分析", "Trend"},
                          // AnaType 1 returns an empty recordset of the one column FField1.
                          .columns =
                              {
                                  {"FYear", {"年度", "年度", "Year"}, ColumnKind::Number},
                                  {"FPeriod", {"期间", "期間", "Period"}, ColumnKind::Number},
                                  {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
                                  {"FRPAmountFor",
                                   {"应收(付)金额", "應收(付)金額", "Charges"},
                                   ColumnKind::DocumentMoney},
                                  {"FRPQuantity",
                                   {"开票数量", "開票數量", "Invoiced quantity"},
                                   ColumnKind::Quantity,
                                   true,
                                   "AnaType 6"},
                                  {"FAmountFor",
                                   {"收(付)款金额", "收(付)款金額", "Settlements"},
                                   ColumnKind::DocumentMoney},
                                  {"FQuantity",
                                   {"核销数量", "核銷數量", "Settled quantity"},
                                   ColumnKind::Quantity,
                                   true,
                                   "AnaType 6"},
                                  {"FNumber", {"代码", "代碼", "Number"}, ColumnKind::Text},
                                  {"FName", {"名称", "名稱", "Name"}, ColumnKind::Text},
                                  {"FItemID", {"对象内码", "對象內碼", "Object id"}, ColumnKind::InternalId, false},
                                  {"FField1",
                                   {"部门/规格型号", "部門/規格型號", "Department / model"},
                                   ColumnKind::Text},
                                  {"FField2", {"职员/单位", "職員/單位", "Employee / unit"}, ColumnKind::Text},
                                  {"FField3",
                                   {"辅助属性", "輔助屬性", "Auxiliary property"},
                                   ColumnKind::Text,
                                   true,
                                   "AnaType 6"},
                              },
                          // The total of a slice over all objects sorts last under the number
                          // "zzzzzzz"; the total of an object over all slices has year -1.
                          .rows = {{"FNumber", "zzzzzzz", RowKind::Total}, {"FYear", "-1", RowKind::Subtotal}},
                      }},
          };
  // Returns a reference to the static, which lives for the rest of the program, so a caller may
  // keep the reference instead of copying the description.
  return description;
}

}  // namespace qomar::analysis
