// NewLedger.GetDataForReport and GetDataForReport2 as front ends show them:
// single figures for the report designer, not recordsets.
#include "analysis/catalog.h"
#include "frame/options.h"

namespace qomar::analysis {

using frame::ColumnKind;
using frame::OptionType;

// Built once on first call as a function-local static and handed out by reference. Its keys are
// the ones read_report_question reads. The six DataType codes match data_type_of, and the Status
// and BillType choices are the captions status_of and bill_kind_of accept. Year has no bounds here
// because 0 is handled apart from the range kFirstYear to kLastYear when the question is read. The
// periods are bounded 0 to kMaxPeriod both here and there. No rowsets are declared because the
// answer is one Currency value.
const frame::ReportDescription& report_data_description() {
  // Returns the figure itself; the answer of the exchange-adjustment check is
  // written back into the options as "bFCheckAccount".
  static const frame::ReportDescription description =
      {
          .method = "NewLedger.GetDataForReport",
          .title = {"往来报表取数", "往來報表取數", "Report figure"},
          .options =
              {
                  {.key = "ARP",
                   .type = OptionType::Boolean,
                   .caption = {"应收", "應收", "Receivables"},
                   .meaning = "the receivable side (True) or the payable side"},
                  {.key = "DataType",
                   .required = true,
                   .choices = {"begi", "endb", "debi", "cred", "ytdd", "ytdc"},
                   .caption = {"取数类型", "取數類型", "Figure"},
                   .meaning = "opening or closing balance, debit or credit of the periods or of the year to date"},
                  {.key = "Year",
                   .type = OptionType::Long,
                   .caption = {"年度", "年度", "Year"},
                   .meaning = "accounting year; 0 the module's current year"},
                  {.key = "StartPeriod",
                   .type = OptionType::Long,
                   .min = 0,
                   .max = frame::kMaxPeriod,
                   .caption = {"起始期间", "起始期間", "From period"},
                   .meaning = "first period; 0 the module's current period"},
                  {.key = "EndPeriod",
                   .type = OptionType::Long,
                   .min = 0,
                   .max = frame::kMaxPeriod,
                   .caption = {"截止期间", "截止期間", "To period"},
                   .meaning = "last period; 0 the module's current period"},
                  {.key = "CustomerNumber",
                   .caption = {"往来单位代码", "往來單位代碼", "Contact number"},
                   .meaning = "one contact, by number; blank for all"},
                  {.key = "DepartmentNumber",
                   .caption = {"部门代码", "部門代碼", "Department number"},
                   .meaning = "one department, by number; blank for all"},
                  {.key = "EmployeeNumber",
                   .caption = {"职员代码", "職員代碼", "Employee number"},
                   .meaning = "one employee, by number; blank for all"},
                  {.key = "CurrencyNumber",
                   .caption = {"币别代码", "幣別代碼", "Currency number"},
                   .meaning = "one currency, by number, the figure then in that currency; blank: local currency"},
                  {.key = "Region",
                   .caption = {"地区", "地區", "Region"},
                   .meaning = "the contacts' region; blank for all"},
                  {.key = "Trade",
                   .caption = {"行业", "行業", "Trade"},
                   .meaning = "the contacts' trade; blank for all"},
                  {.key = "Status",
                   .choices = {"", "全部", "已审核", "未审核"},
                   .caption = {"单据状态", "單據狀態", "Document status"},
                   .meaning = "\"已审核\" audited, \"未审核\" unaudited, \"全部\" or blank all documents"},
                  // The captions of the receivable side, then those of the payable side.
                  {.key = "BillType",
                   .choices = {"", "全部", "销售发票", "应收单", "收款单", "预收单", "退款单", "应收冲应付", "采购发票",
                               "应付单", "付款单", "预付单", "应付冲应收"},
                   .caption = {"单据类型", "單據類型", "Document kind"},
                   .meaning = "one kind by its caption on the report's side; \"全部\" or blank all kinds"},
              },
          .rowsets = {},
      };
  // The static lives until the program ends, so the returned reference stays valid for every
  // caller.
  return description;
}

// No options of its own: every question travels inside Params. The one unnamed rowset describes a
// Params row: column "0" is the question Dictionary, "1" the figure or, for an invalid question,
// its error text, and "2" the error code, 0 or 1000. GetDataForReport2 writes these columns to
// Vector items 1, 2 and 3, one above the column name.
const frame::ReportDescription& report_data_batch_description() {
  // Params is an array of rows, each holding a question (the options of
  // GetDataForReport) first; the method writes the figure or an error text
  // and an error code after it and returns the array.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetDataForReport2",
      .title = {"往来报表批量取数", "往來報表批量取數", "Report figures"},
      .options = {},
      .rowsets = {{
          .name = "",
          .caption = {"取数结果", "取數結果", "Figures"},
          .columns =
              {
                  {"0", {"取数条件", "取數條件", "Question"}, ColumnKind::Text},
                  {"1", {"取数结果", "取數結果", "Figure"}, ColumnKind::LocalMoney},
                  {"2", {"错误代码", "錯誤代碼", "Error code"}, ColumnKind::Number},
              },
      }},
  };
  // One static shared by all callers, like the single-figure description.
  return description;
}

}  // namespace qomar::analysis
