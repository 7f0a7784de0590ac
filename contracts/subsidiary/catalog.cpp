// Contract.GetSubLdg as front ends show it.
#include "contracts/catalog.h"
#include "contracts/general/catalog.h"
#include "frame/catalog_blocks.h"
#include "frame/options.h"

namespace qomar::contracts {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// The option list is built in a fixed order: item class and date range choices, then the period
// range keys, then contact bounds, currency and document kind, and last the contract source
// options.
std::vector<frame::OptionDescription> contract_sub_ldg_option_descriptions() {
  // optDate takes precedence over optFincDate. Either one makes DateFrom and DateTo required and
  // puts a date range in place of the period range. FItemClassID 1 selects customers and 8 selects
  // suppliers.
  std::vector<frame::OptionDescription> options = {
      {.key = "FItemClassID",
       .type = OptionType::Long,
       .caption = {"核算项目类别", "核算項目類別", "Item class"},
       .meaning = "item class of the contacts when above 0 (1 customers, 8 suppliers)"},
      {.key = "optDate",
       .type = OptionType::Boolean,
       .caption = {"按单据日期", "按單據日期", "By document date"},
       .meaning = "the range is DateFrom..DateTo of the documents' dates instead of periods"},
      {.key = "optFincDate",
       .type = OptionType::Boolean,
       .caption = {"按财务日期", "按財務日期", "By posting date"},
       .meaning = "the range is DateFrom..DateTo of the posting dates (when optDate is not set)"},
      {.key = "DateFrom",
       .type = OptionType::Date,
       .caption = {"开始日期", "開始日期", "From date"},
       .meaning = "first day of a date range, needed with optDate or optFincDate"},
      {.key = "DateTo",
       .type = OptionType::Date,
       .caption = {"截止日期", "截止日期", "To date"},
       .meaning = "last day of a date range, needed with optDate or optFincDate"},
  };
  // With UnlessDateRange the period range keys apply only when neither date option is set, so a
  // front end sends either dates or periods.
  const std::vector<frame::OptionDescription> periods =
      frame::period_range_options(frame::kIntPeriodRangeKeys, frame::PeriodRangeUse::UnlessDateRange);
  options.insert(options.end(), periods.begin(), periods.end());
  // sItemNoStart does two jobs: it is the lower contact bound and the contact whose opening
  // balance is looked up. SubBillType matters only when cmbBillType0 is 1 or 2, and cmbBillType0 5
  // selects every document kind.
  const std::vector<frame::OptionDescription> more = {
      {.key = "sItemNoStart",
       .caption = {"往来单位代码从", "往來單位代碼從", "Contact number from"},
       .meaning = "lowest contact number; also the contact whose opening balance is looked up"},
      {.key = "sItemNoEnd",
       .caption = {"往来单位代码至", "往來單位代碼至", "Contact number to"},
       .meaning = "highest contact number"},
      {.key = "CurrencyID",
       .type = OptionType::Long,
       .caption = {"币别", "幣別", "Currency"},
       .meaning = "one currency (id) when above 0; below 1 for all currencies"},
      {.key = "cmbBillType0",
       .type = OptionType::Long,
       .choices = {"0", "1", "2", "3", "4", "5"},
       .caption = {"单据类型", "單據類型", "Document kind"},
       .meaning = "0 invoices, 1 bills, 2 settlements, 3 reversed prepayments, 4 prepayments, 5 all"},
      {.key = "SubBillType",
       .type = OptionType::Long,
       .caption = {"单据子类型", "單據子類型", "Document sub-kind"},
       .meaning = "sub-kind of the bills or settlements (cmbBillType0 1 or 2)"},
      {.key = "chkManager",
       .type = OptionType::Boolean,
       .caption = {"按负责部门职员查询", "按負責部門職員查詢", "By responsible department and employee"},
       .meaning = "choose departments and employees through the contact's responsible ones"},
  };
  // Appending instead of inserting keeps the period keys between the date options and the contact
  // bounds, and front ends list the options in that order.
  options.insert(options.end(), more.begin(), more.end());
  // The contract source options come from contract_source_option_descriptions in
  // contracts/general/catalog.h and go at the end of the list.
  const std::vector<frame::OptionDescription> sources = contract_source_option_descriptions();
  options.insert(options.end(), sources.begin(), sources.end());
  return options;
}

}  // namespace

// Describes Contract.GetSubLdg for front ends: its options, its single unnamed rowset with
// localised captions in three languages, and how rows are read.
const frame::ReportDescription& contract_sub_ldg_description() {
  // The static local is built once, on the first call, and every later call returns a reference to
  // that same object for the rest of the program.
  static const frame::ReportDescription description =
      {
          .method = "Contract.GetSubLdg",
          .title = {"合同应收应付明细账", "合同應收應付明細賬", "Contract receivables and payables subsidiary ledger"},
          .options = contract_sub_ldg_option_descriptions(),
          .rowsets =
              {
                  {
                      .name = "",
                      .caption = {"明细账", "明細賬", "Subsidiary ledger"},
                      .columns =
                          {
                              {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
                              {"FFincDate", {"财务日期", "財務日期", "Posting date"}, ColumnKind::Date},
                              {"FBillType", {"单据类型", "單據類型", "Document type"}, ColumnKind::Text},
                              {"FNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
                              {"FSubBillType", {"单据子类型", "單據子類型", "Document sub-type"}, ColumnKind::Text},
                              {"FVoucherNo", {"凭证字号", "憑證字號", "Voucher"}, ColumnKind::Text},
                              {"FAccountName", {"科目", "科目", "Account"}, ColumnKind::Text},
                              {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text},
                              {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text},
                              {"FDeptName", {"部门", "部門", "Department"}, ColumnKind::Text},
                              {"FClassTypeID",
                               {"单据类别", "單據類別", "Document class"},
                               ColumnKind::InternalId,
                               false},
                              {"FTranType",
                               {"事务类型", "事務類型", "Transaction type"},
                               ColumnKind::InternalId,
                               false},
                              {"FInterID", {"单据内码", "單據內碼", "Document id"}, ColumnKind::InternalId, false},
                              {"FImport", {"来源系统", "來源系統", "Source system"}, ColumnKind::InternalId, false},
                              {"FEmpName", {"职员", "職員", "Employee"}, ColumnKind::Text},
                              {"FMustRPAmountFor",
                               {"应收(付)金额(原币)", "應收(付)金額(原幣)", "Charges (document currency)"},
                               ColumnKind::DocumentMoney},
                              {"FMustRPAmount", {"应收(付)金额", "應收(付)金額", "Charges"}, ColumnKind::LocalMoney},
                              {"FRPAmountFor",
                               {"收(付)款金额(原币)", "收(付)款金額(原幣)", "Settlements (document currency)"},
                               ColumnKind::DocumentMoney},
                              {"FRPAmount", {"收(付)款金额", "收(付)款金額", "Settlements"}, ColumnKind::LocalMoney},
                              {"FDiscountAmountFor",
                               {"折扣金额(原币)", "折扣金額(原幣)", "Discount (document currency)"},
                               ColumnKind::DocumentMoney},
                              {"FDiscountAmount", {"折扣金额", "折扣金額", "Discount"}, ColumnKind::LocalMoney},
                              {"FSumSort", {"行类型", "行類型", "Row kind"}, ColumnKind::InternalId, false},
                              {"FEndBalanceFor",
                               {"余额(原币)", "餘額(原幣)", "Balance (document currency)"},
                               ColumnKind::DocumentMoney},
                              {"FEndBalance", {"余额", "餘額", "Balance"}, ColumnKind::LocalMoney},
                              {"FBillID", {"单据内码", "單據內碼", "Bill id"}, ColumnKind::InternalId, false},
                              {"FType", {"单据种类", "單據種類", "Document kind"}, ColumnKind::InternalId, false},
                              {"FPre",
                               {"预收(付)标志", "預收(付)標誌", "Prepayment mark"},
                               ColumnKind::InternalId,
                               false},
                              {"FYear", {"年度", "年度", "Year"}, ColumnKind::Number, false},
                              {"FPeriod", {"期间", "期間", "Period"}, ColumnKind::Number},
                              {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                              {"FCustomer", {"往来单位", "往來單位", "Contact"}, ColumnKind::InternalId, false},
                              {"RowNum", {"行号", "行號", "Row number"}, ColumnKind::Number, false},
                              {"FAmountDecimal",
                               {"金额精度", "金額精度", "Amount decimals"},
                               ColumnKind::Number,
                               false},
                          },
                      .rows = {{"FSumSort", "100", RowKind::Opening},
                               {"FSumSort", "101", RowKind::Subtotal},
                               {"FSumSort", "103", RowKind::Subtotal}},
                      .chart = frame::Chart::BalanceLine,
                  }},
      };
  // Rows are told apart by FSumSort. 100 marks the opening row, which opening_row_from_init_sql
  // inserts. 101 and 103 mark subtotal rows, and 103 rows are the year-to-date rows that
  // add_init_to_first_year_to_date_sql adds the opening totals to. The balance line chart is drawn
  // from these rows.
  return description;
}

}  // namespace qomar::contracts
