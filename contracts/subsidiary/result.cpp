/*
 * Converts the ledger's row-table rowset into ContractSubLdgRow values and describes how each
 * field maps back to a result column. read_sub_rows reads each row by column name through
 * RowsetColumns. Text and date columns keep SQL NULL as an empty optional. Numeric columns go
 * through the integer and money-pair readers. contract_sub_ldg_columns gives the column-to-field
 * table used to write the rows out.
 */
#include "contracts/subsidiary/result.h"

#include "frame/rowset_columns.h"

namespace qomar::contracts {

namespace {

// Checks for NULL before reading text, so a NULL cell stays distinct from an empty string.
std::optional<std::string> text_or_null(const frame::RowsetColumns& c, std::size_t row, std::string_view name) {
  if (db::is_null(c.value(row, name))) return std::nullopt;
  return c.text(row, name);
}

std::optional<Date> date_or_null(const frame::RowsetColumns& c, std::size_t row, std::string_view name) {
  const db::Value& v = c.value(row, name);
  // A date may arrive as a database date-time or as text. Text is parsed with try_parse, and any
  // other value type, NULL included, gives no date.
  if (const auto* dt = std::get_if<db::DateTime>(&v)) return Date::from_db(*dt);
  if (const auto* text = std::get_if<std::string>(&v)) return Date::try_parse(*text);
  return std::nullopt;
}

}  // namespace

std::vector<ContractSubLdgRow> read_sub_rows(const db::Rowset& rowset, int32_t scale) {
  frame::RowsetColumns c(rowset);
  std::vector<ContractSubLdgRow> rows;
  // Rows keep the rowset's order, one ContractSubLdgRow per rowset row.
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    ContractSubLdgRow r;
    r.date = date_or_null(c, i, "FDate");
    r.finc_date = date_or_null(c, i, "FFincDate");
    r.bill_type = text_or_null(c, i, "FBillType");
    r.number = text_or_null(c, i, "FNumber");
    r.sub_bill_type = text_or_null(c, i, "FSubBillType");
    r.voucher_no = text_or_null(c, i, "FVoucherNo");
    r.account_name = text_or_null(c, i, "FAccountName");
    r.explanation = text_or_null(c, i, "FExplanation");
    r.contract_no = text_or_null(c, i, "FContractNo");
    r.dept_name = text_or_null(c, i, "FDeptName");
    r.class_type_id = c.integer(i, "FClassTypeID");
    r.tran_type = c.integer(i, "FTranType");
    r.inter_id = c.integer(i, "FInterID");
    r.imported = c.integer(i, "FImport");
    r.emp_name = text_or_null(c, i, "FEmpName");
    r.due = c.money_pair(i, "FMustRPAmount", "FMustRPAmountFor");
    r.settled = c.money_pair(i, "FRPAmount", "FRPAmountFor");
    r.discount = c.money_pair(i, "FDiscountAmount", "FDiscountAmountFor");
    r.sum_sort = c.integer(i, "FSumSort");
    r.balance = c.money_pair(i, "FEndBalance", "FEndBalanceFor");
    r.bill_id = c.integer(i, "FBillID");
    r.type = c.integer(i, "FType");
    r.pre = c.integer(i, "FPre");
    r.year = c.integer(i, "FYear");
    r.period = c.integer(i, "FPeriod");
    r.currency = text_or_null(c, i, "FCurrencyName");
    r.customer = text_or_null(c, i, "FCustomer");
    // Every row carries the same decimal scale passed in by the caller.
    r.amount_decimal = scale;
    rows.push_back(std::move(r));
  }
  return rows;
}

const frame::ResultTable<ContractSubLdgRow>& contract_sub_ldg_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = ContractSubLdgRow;
  // A function-local static, so the table is built once on the first call and shared by every
  // later call.
  static const frame::ResultTable<R> table = {
      column("FDate", &R::date),
      column("FFincDate", &R::finc_date),
      column("FBillType", &R::bill_type, 355),
      column("FNumber", &R::number, 355),
      column("FSubBillType", &R::sub_bill_type, 355),
      column("FVoucherNo", &R::voucher_no, 355),
      column("FAccountName", &R::account_name, 355),
      column("FExplanation", &R::explanation, 355),
      column("FContractNo", &R::contract_no, 355),
      column("FDeptName", &R::dept_name, 355),
      column("FClassTypeID", &R::class_type_id),
      column("FTranType", &R::tran_type),
      column("FInterID", &R::inter_id),
      column("FImport", &R::imported),
      column("FEmpName", &R::emp_name, 355),
      column("FMustRPAmountFor", &R::due, &MoneyPair::foreign),
      column("FMustRPAmount", &R::due, &MoneyPair::local),
      column("FRPAmountFor", &R::settled, &MoneyPair::foreign),
      column("FRPAmount", &R::settled, &MoneyPair::local),
      column("FDiscountAmountFor", &R::discount, &MoneyPair::foreign),
      column("FDiscountAmount", &R::discount, &MoneyPair::local),
      column("FSumSort", &R::sum_sort),
      column("FEndBalanceFor", &R::balance, &MoneyPair::foreign),
      column("FEndBalance", &R::balance, &MoneyPair::local),
      column("FBillID", &R::bill_id),
      column("FType", &R::type),
      column("FPre", &R::pre),
      column("FYear", &R::year),
      column("FPeriod", &R::period),
      column("FCurrencyName", &R::currency, 355),
      column("FCustomer", &R::customer, 355),
      column("RowNum", &R::row_num),
      column("FAmountDecimal", &R::amount_decimal),
  };
  return table;
}

}  // namespace qomar::contracts
