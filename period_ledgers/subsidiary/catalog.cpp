// CRPDataLdg.GetSubLdg as front ends show it.
#include <vector>

#include "frame/catalog_blocks.h"
#include "period_ledgers/catalog.h"

namespace qomar::period_ledgers {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// The ledger of one contact: sItemNoStart stands for both contact bounds of
// the section options, which are read and then replaced.
std::vector<frame::OptionDescription> period_sub_ldg_option_descriptions() {
  // The period range options come first, built over the integer period range keys, with the range
  // required from its first use.
  std::vector<frame::OptionDescription> options =
      frame::period_range_options(frame::kIntPeriodRangeKeys, frame::PeriodRangeUse::RequiredFromFirstUse);
  // The ledger's own options. cmbBillType0's choices 0 to 5 are the values of DocumentKind,
  // defaulting to 0, invoices, and are checked again when read. sItemNoStart picks one contact by
  // number. chkStockUnBill and chkExpense add the stock sections, and the two hide switches empty
  // the result.
  const std::vector<frame::OptionDescription> own = {
      {.key = "cmbBillType0",
       .type = OptionType::Long,
       .default_value = "0",
       .choices = {"0", "1", "2", "3", "4", "5"},
       .caption = {"单据类型", "單據類型", "Document kind"},
       .meaning = "0 invoices, 1 other bills, 2 receipts and payments, 3 refunds, 4 advances, 5 all"},
      {.key = "sItemNoStart",
       .caption = {"往来单位代码", "往來單位代碼", "Contact number"},
       .meaning = "the one contact, by number; empty: every contact, the balance running over all"},
      {.key = "chkStockUnBill",
       .type = OptionType::Boolean,
       .caption = {"包括未开票出(入)库单", "包括未開票出(入)庫單", "Include stock bills not invoiced"},
       .meaning = "all kinds: count the stock bills not yet invoiced (all currencies or local only)"},
      {.key = "chkExpense",
       .type = OptionType::Boolean,
       .caption = {"包括委外加工暂估", "包括委外加工暫估", "Include processing estimates"},
       .meaning = "all kinds: count the outsourced processing estimates (all currencies or local only)"},
      {.key = "chkHideOccZero",
       .type = OptionType::Boolean,
       .caption = {"无发生额不显示", "無發生額不顯示", "Nothing without movement"},
       .meaning = "return nothing when the range has no document"},
      {.key = "chkHideBalanceZero",
       .type = OptionType::Boolean,
       .caption = {"余额为零不显示", "餘額為零不顯示", "Nothing at a zero balance"},
       .meaning = "return nothing when the closing balance is zero"},
  };
  // The own options follow the range options, so front ends list the range, then the ledger's
  // options, then the sections' options.
  options.insert(options.end(), own.begin(), own.end());
  // Each section option is copied into the by-value loop variable, so the rewritten meanings stay
  // in this ledger's list and leave the shared section descriptions untouched.
  for (frame::OptionDescription option : section_option_descriptions()) {
    // Both contact bounds stay listed, but read_sub_ldg_options overwrites them with sItemNoStart,
    // so whatever a caller gives them is read and then lost.
    if (option.key == "CustomerNumberFrom" || option.key == "CustomerNumberTo") {
      option.meaning = "read and replaced by sItemNoStart";
    } else if (option.key == "optPeriod") {
      option.meaning = "the range is given by periods, which also adds the advances' vouchers of the accounts";
    }
    // Every section option is kept, in the sections' own order, after the ledger's options.
    options.push_back(option);
  }
  return options;
}

}  // namespace

// The description is built on the first call as a function-local static, and every call returns a
// reference to that one object.
const frame::ReportDescription& period_sub_ldg_description() {
  // One unnamed rowset. Its columns follow #tempSubTable's order and then add RowNum and
  // FAmountDecimal, the same order as sub_ldg_columns. Each money column comes in a pair, the
  // document currency before the local one. By FSumSort, 100 marks the opening rows, and 101 and
  // 103 mark subtotal rows.
  static const frame::ReportDescription
      description =
          {
              .method = "CRPDataLdg.GetSubLdg",
              .title = {"应收应付明细账(期间)", "應收應付明細賬(期間)", "Period subsidiary ledger"},
              .options = period_sub_ldg_option_descriptions(),
              .rowsets =
                  {
                      {
                          .name = "",
                          .caption = {"明细账", "明細賬", "Subsidiary ledger"},
                          .columns =
                              {
                                  {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
                                  {"FFincDate", {"财务日期", "財務日期", "Accounting date"}, ColumnKind::Date},
                                  {"FBillType", {"单据类型", "單據類型", "Document kind"}, ColumnKind::Text},
                                  {"FNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
                                  {"FSubBillType", {"单据子类型", "單據子類型", "Document subtype"}, ColumnKind::Text},
                                  {"FVoucherNo", {"凭证字号", "憑證字號", "Voucher"}, ColumnKind::Text},
                                  {"FAccountName", {"科目", "科目", "Account"}, ColumnKind::Text},
                                  {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text},
                                  {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text},
                                  {"FDepartment",
                                   {"部门内码", "部門內碼", "Department id"},
                                   ColumnKind::InternalId,
                                   false},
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
                                  {"FImport", {"引入标志", "引入標誌", "Imported"}, ColumnKind::InternalId, false},
                                  {"FEmployee", {"职员内码", "職員內碼", "Employee id"}, ColumnKind::InternalId, false},
                                  {"FEmpName", {"职员", "職員", "Employee"}, ColumnKind::Text},
                                  {"FMustRPAmountFor",
                                   {"应收(付)金额(原币)", "應收(付)金額(原幣)", "Charges (document currency)"},
                                   ColumnKind::DocumentMoney},
                                  {"FMustRPAmount",
                                   {"应收(付)金额", "應收(付)金額", "Charges"},
                                   ColumnKind::LocalMoney},
                                  {"FRPAmountFor",
                                   {"收(付)款金额(原币)", "收(付)款金額(原幣)", "Settlements (document currency)"},
                                   ColumnKind::DocumentMoney},
                                  {"FRPAmount",
                                   {"收(付)款金额", "收(付)款金額", "Settlements"},
                                   ColumnKind::LocalMoney},
                                  {"FDiscountAmountFor",
                                   {"折扣金额(原币)", "折扣金額(原幣)", "Discount (document currency)"},
                                   ColumnKind::DocumentMoney},
                                  {"FDiscountAmount", {"折扣金额", "折扣金額", "Discount"}, ColumnKind::LocalMoney},
                                  {"FSumSort",
                                   {"行类型代码", "行類型代碼", "Row kind code"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FEndBalanceFor",
                                   {"余额(原币)", "餘額(原幣)", "Balance (document currency)"},
                                   ColumnKind::DocumentMoney},
                                  {"FEndBalance", {"余额", "餘額", "Balance"}, ColumnKind::LocalMoney},
                                  {"FBillID", {"单据内码", "單據內碼", "Bill id"}, ColumnKind::InternalId, false},
                                  {"FType",
                                   {"单据类型代码", "單據類型代碼", "Document kind code"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FPre",
                                   {"预收(付)标志", "預收(付)標誌", "Advance flag"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FYear", {"年度", "年度", "Year"}, ColumnKind::Number},
                                  {"FPeriod", {"期间", "期間", "Period"}, ColumnKind::Number},
                                  {"FCurrencyID",
                                   {"币别内码", "幣別內碼", "Currency id"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                                  {"FCustomer",
                                   {"往来单位内码", "往來單位內碼", "Contact id"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"RowNum", {"行号", "行號", "Row number"}, ColumnKind::InternalId, false},
                                  {"FAmountDecimal",
                                   {"金额小数位", "金額小數位", "Amount decimals"},
                                   ColumnKind::Number,
                                   false},
                              },
                          .rows = {{"FSumSort", "100", RowKind::Opening},
                                   {"FSumSort", "101", RowKind::Subtotal},
                                   {"FSumSort", "103", RowKind::Subtotal}},
                          .chart = frame::Chart::BalanceLine,
                      }},
          };
  return description;
}

}  // namespace qomar::period_ledgers
