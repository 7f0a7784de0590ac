// NewLedger.GetSubLdg and NewLedger.GetUnCkeckInit as front ends show them.
#include "ledgers/catalog.h"
#include "frame/catalog_blocks.h"
#include "frame/options.h"

namespace qomar::ledgers {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

// The description is built on the first call, as a function-local static, and every later call
// returns the same object.
const frame::ReportDescription& sub_ldg_description() {
  // The options join the shared period-range block, marked required, with this ledger's own keys.
  // BillType defaults to "2" and accepts only "0", "1" or "2". The columns join the fixed document
  // columns, the shared charge and settlement columns, and the trailing discount, balance and id
  // columns. FCurrencyName carries "CurrencyID -1", matching the CurrencyID option, where -1 adds
  // the currency name column. The rows tie the FExplanation texts 期初余额, 本期合计 and 本年累计 to the
  // Opening, Subtotal and YearToDate row kinds. The chart is a balance line.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetSubLdg",
      .title = {"应收应付明细账", "應收應付明細賬", "Receivables and payables subsidiary ledger"},
      .options = frame::joined<frame::OptionDescription>(
          {frame::period_range_options(frame::kPeriodRangeKeys, frame::PeriodRangeUse::Required),
           {
               {.key = "CustomerID",
                .type = OptionType::Long,
                .caption = {"往来单位", "往來單位", "Contact"},
                .meaning = "the contact (id) whose documents are listed"},
               {.key = "DepartmentID",
                .type = OptionType::Long,
                .caption = {"部门", "部門", "Department"},
                .meaning = "one department (id), through the responsible-department filter"},
               {.key = "DepartmentNumber",
                .caption = {"部门代码", "部門代碼", "Department number"},
                .meaning = "department number prefix"},
               {.key = "EmployeeID",
                .type = OptionType::Long,
                .caption = {"职员", "職員", "Employee"},
                .meaning = "one employee (id) when above 0"},
               {.key = "bQueryByManager",
                .type = OptionType::Boolean,
                .caption = {"按负责部门职员查询", "按負責部門職員查詢", "By responsible department and employee"},
                .meaning = "choose department and employee through the contact's responsible ones"},
               {.key = "CurrencyID",
                .type = OptionType::Long,
                .caption = {"币别", "幣別", "Currency"},
                .meaning = "one currency (id) when above 0; -1 adds the currency name column"},
               {.key = "bIncludeNotCheck",
                .type = OptionType::Boolean,
                .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
                .meaning = "list the documents not yet audited too"},
               {.key = "bIncludeEst",
                .type = OptionType::Boolean,
                .caption = {"包括暂估", "包括暫估", "Include estimated receipts"},
                .meaning = "payable side: list the goods-received estimates"},
               {.key = "AcctNumberFrom",
                .caption = {"科目代码从", "科目代碼從", "Account number from"},
                .meaning = "only documents whose voucher has an entry on an account from this number"},
               {.key = "AcctNumberTo",
                .caption = {"科目代码至", "科目代碼至", "Account number to"},
                .meaning = "only documents whose voucher has an entry on an account up to this number"},
               {.key = "BillType",
                .type = OptionType::Integer,
                .default_value = "2",
                .choices = {"0", "1", "2"},
                .caption = {"单据范围", "單據範圍", "Documents"},
                .meaning = "0 advances only, 1 bills, invoices, receipts and payments only, 2 all documents"},
               {.key = "MoneyType",
                .type = OptionType::Long,
                .caption = {"款项类别", "款項類別", "Money type"},
                .meaning = "one money type (the document's bill type) when above 0"},
               {.key = "bDate",
                .type = OptionType::Boolean,
                .caption = {"按单据日期", "按單據日期", "By document date"},
                .meaning = "restrict the documents by document date to DateFrom..DateTo as well"},
               {.key = "bFincDate",
                .type = OptionType::Boolean,
                .caption = {"按财务日期", "按財務日期", "By financial date"},
                .meaning = "restrict the documents by financial date to DateFrom..DateTo"},
               {.key = "DateFrom",
                .type = OptionType::Date,
                .caption = {"起始日期", "起始日期", "From date"},
                .meaning = "first day of the date range; required with bDate or bFincDate"},
               {.key = "DateTo",
                .type = OptionType::Date,
                .caption = {"截止日期", "截止日期", "To date"},
                .meaning = "last day of the date range; required with bDate or bFincDate"},
               {.key = "FItemClassID",
                .type = OptionType::Long,
                .caption = {"核算项目类别", "核算項目類別", "Item class"},
                .meaning = "item class of the contact when above 0"},
           }}),
      .rowsets = {{
          .name = "",
          .caption = {"明细账", "明細賬", "Subsidiary ledger"},
          .columns = frame::joined<frame::ColumnDescription>(
              {{
                   {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
                   {"FFincDate", {"财务日期", "財務日期", "Financial date"}, ColumnKind::Date},
                   {"FBillType", {"单据类型", "單據類型", "Document type"}, ColumnKind::Text},
                   {"FNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
                   {"FSubBillType", {"单据子类型", "單據子類型", "Document subtype"}, ColumnKind::Text},
                   {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text},
                   {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text},
               },
               frame::charge_settlement_columns(),
               {
                   {"FDiscountAmount", {"现金折扣", "現金折扣", "Settlement discount"}, ColumnKind::LocalMoney},
                   {"FDiscountAmountFor",
                    {"现金折扣(原币)", "現金折扣(原幣)", "Settlement discount (document currency)"},
                    ColumnKind::DocumentMoney},
                   {"FEndBalance", {"余额", "餘額", "Balance"}, ColumnKind::LocalMoney},
                   {"FEndBalanceFor",
                    {"余额(原币)", "餘額(原幣)", "Balance (document currency)"},
                    ColumnKind::DocumentMoney},
                   {"FBillID", {"单据内码", "單據內碼", "Document id"}, ColumnKind::InternalId, false},
                   {"FType", {"单据类别代码", "單據類別代碼", "Document type code"}, ColumnKind::InternalId, false},
                   {"FPre", {"预收标志", "預收標誌", "Advance mark"}, ColumnKind::InternalId, false},
                   {"FImport", {"引入标志", "引入標誌", "Imported"}, ColumnKind::Flag, false},
                   {"FVoucherNo", {"凭证字号", "憑證字號", "Voucher"}, ColumnKind::Text},
                   {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text, true, "CurrencyID -1"},
                   {"FICs", {"供应链单据", "供應鏈單據", "Supply-chain document"}, ColumnKind::Text, false},
               }}),
          .rows = {{"FExplanation", "期初余额", RowKind::Opening, true},
                   {"FExplanation", "本期合计", RowKind::Subtotal, true},
                   {"FExplanation", "本年累计", RowKind::YearToDate, true}},
          .chart = frame::Chart::BalanceLine,
      }},
  };
  // The reference stays valid for the rest of the program, since it refers to the static.
  return description;
}

// This method takes no options and returns a single rowset named "values".
const frame::ReportDescription& unchecked_init_description() {
  // The four columns pair charges and settlements, each as a local amount and a document-currency
  // amount. Rows and chart are left to the struct's defaults.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetUnCkeckInit",
      .title = {"未审核期初", "未審核期初", "Unaudited documents before a period"},
      .options = {},
      .rowsets = {{
          .name = "values",
          .caption = {"未审核金额", "未審核金額", "Unaudited amounts"},
          .columns =
              {
                  {"mMustAmount", {"应收(付)金额", "應收(付)金額", "Charges"}, ColumnKind::LocalMoney},
                  {"mMustAmountFor",
                   {"应收(付)金额(原币)", "應收(付)金額(原幣)", "Charges (document currency)"},
                   ColumnKind::DocumentMoney},
                  {"mRPAmount", {"收(付)款金额", "收(付)款金額", "Settlements"}, ColumnKind::LocalMoney},
                  {"mRPAmountFor",
                   {"收(付)款金额(原币)", "收(付)款金額(原幣)", "Settlements (document currency)"},
                   ColumnKind::DocumentMoney},
              },
      }},
  };
  // As above, every caller shares this one static description.
  return description;
}

}  // namespace qomar::ledgers
