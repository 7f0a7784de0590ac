// The document sources of the contract subsidiary ledger. Each detail source
// gives one row per document line under alias `k` with the columns FDate,
// FFincDate, BillTypeName, FBillNo, DetailTypeName, FVoucherNo, AccountName,
// FNote, FContractNo, DeptName, EmpName, FAmountFor/FAmount (due),
// ReceiveAmountFor/ReceiveAmount (settled), FClassTypeID, FTranType,
// FInterID, FImport, FStatus, FCustomer, FCurrencyID, FYear, FPeriod,
// ItemClassID, FRP, DeptNo, ItemNo, EmpNo, FAccountNo, FDepartment,
// FEmployee, SubBilllTypeID and FPre; the opening sources give FEndBalance
// and FEndBalanceFor per document instead.
#pragma once

#include <string>

namespace qomar::contracts {

struct SubSourceOptions {
  bool receivable = true;
  bool on_sale = false;           // "chkOnSale": invoices of goods sent out count too
  std::string language;           // the bill type names' language
  std::string opening_caption;    // "期初余额"
  std::string adjust_caption;     // "调汇记录小计"
  std::string adjust_no_caption;  // "调汇序号:"
  std::string bad_debt_caption;   // "坏账损失"
  std::string recovered_caption;  // "坏账收回"
  std::string offset_caption;     // "应收冲应付" / "应付冲应收"
};

// Sale (purchase) invoice lines.
std::string invoice_source(const SubSourceOptions& o);
// Receivable (payable) bill lines.
std::string bill_source(const SubSourceOptions& o);
// Settlement bill lines (receipts or payments), negative for reversed
// prepayments; a receipt that collects a written-off debt again counts that
// debt as due once, on its first line.
std::string settlement_source(const SubSourceOptions& o);
// Period-end exchange adjustments.
std::string adjustment_source(const SubSourceOptions& o);
// Bad-debt losses.
std::string bad_debt_source(const SubSourceOptions& o);
// Offsets between receivables and payables.
std::string offset_source(const SubSourceOptions& o);
// Initial documents of the given class types ("1000500,1000501") as balances.
std::string initial_data_source(const std::string& class_types);
// The balance table's rows with their opening, ending and year-to-date amounts.
std::string balance_source();

}  // namespace qomar::contracts
