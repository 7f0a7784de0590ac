/*
 * Turns the test row structs into single SQL insert statements and runs each through Books::run,
 * so every builder call adds one row. Each money pair fills two adjacent columns, local then
 * foreign, and unset text or an empty date becomes NULL. document() remembers the highest id it
 * has used, so documents without an id continue after it. balance() derives the end balance from
 * the other amounts.
 */
#include "tests/support/books.h"

#include <algorithm>

#include "frame/sql_literals.h"

namespace qomar::testing {

namespace {

using frame::sql_int;
using frame::sql_money;
using frame::sql_quote;

std::string text_or_null(const std::optional<std::string>& text) { return text ? sql_quote(*text) : "NULL"; }
std::string date_or_null(const std::string& date) { return date.empty() ? "NULL" : sql_quote(date); }
// Any rp other than 1, not only 0, takes item class 8.
std::string contact_class(int32_t rp) { return rp == 1 ? "1" : "8"; }
std::string pair(const frame::MoneyPair& m) { return sql_money(m.local) + "," + sql_money(m.foreign); }

}  // namespace

frame::MoneyPair money(int64_t local, int64_t foreign) {
  return {Currency::from_integer(local), Currency::from_integer(foreign)};
}

frame::MoneyPair money(std::string_view local, std::string_view foreign) {
  return {Currency::parse(local), Currency::parse(foreign)};
}

// Items are always written at level 1 and as details (FLevel=1, FDetail=1).
void Books::item(int32_t id, int32_t item_class, std::string_view number, std::string_view name) {
  run("insert into t_Item(FItemID,FItemClassID,FNumber,FName,FLevel,FDetail) values(" + sql_int(id) + "," +
      sql_int(item_class) + "," + sql_quote(number) + "," + sql_quote(name) + ",1,1)");
}

void Books::balance(const ContactBalance& b) {
  // The end balance is not a field of ContactBalance and comes only from these three pairs, so the
  // year-to-date amounts never change it.
  const frame::MoneyPair end = b.begin + b.debit - b.credit;
  run("insert into t_RP_ContactBal(FRP,FYear,FPeriod,FCustomer,FDepartment,FEmployee,FCurrencyID,FItemClassID,"
      "FAccountID,FBeginBalance,FBeginBalanceFor,FDebit,FDebitFor,FCredit,FCreditFor,FYtdDebit,FYtdDebitFor,"
      "FYtdCredit,FYtdCreditFor,FEndBalance,FEndBalanceFor) values(" +
      sql_int(b.rp) + "," + sql_int(b.year) + "," + sql_int(b.period) + "," + sql_int(b.customer) + "," +
      sql_int(b.department) + "," + sql_int(b.employee) + "," + sql_int(b.currency) + "," +
      (b.item_class != 0 ? sql_int(b.item_class) : contact_class(b.rp)) + "," + sql_int(b.account) + "," +
      pair(b.begin) + "," + pair(b.debit) + "," + pair(b.credit) + "," + pair(b.ytd_debit) + "," + pair(b.ytd_credit) +
      "," + pair(end) + ")");
}

int32_t Books::document(const ContactDocument& d) {
  // An explicit id can raise the counter but never lower it: ids 5, unset, 3, unset give 5, 6, 3,
  // 7. Nothing here rejects a duplicate id.
  const int32_t id = d.id != 0 ? d.id : last_document_id_ + 1;
  last_document_id_ = std::max(last_document_id_, id);
  // The item class column follows rp alone, unlike balance(), which uses item_class when it is
  // set. An unset remain writes the full amount.
  run("insert into t_RP_Contact(FID,FRP,FType,FPre,FNumber,FDate,FFincDate,FYear,FPeriod,FCustomer,FItemClassID,"
      "FDepartment,FEmployee,FCurrencyID,FAmount,FAmountFor,FRemainAmount,FRemainAmountFor,FStatus,FIsInit,FBegID,"
      "FIsBad,FICImport,FInvoiceID,FRPBillID,FBillID,FInvoiceType,FBillType,FContractNo,FExplanation,FVoucherID,"
      "FAccountID,FRPDate) values(" +
      sql_int(id) + "," + sql_int(d.rp) + "," + sql_int(d.type) + "," + sql_int(d.pre) + "," + text_or_null(d.number) +
      "," + date_or_null(d.date) + "," + date_or_null(d.finc_date) + "," + sql_int(d.year) + "," + sql_int(d.period) +
      "," + sql_int(d.customer) + "," + contact_class(d.rp) + "," + sql_int(d.department) + "," + sql_int(d.employee) +
      "," + sql_int(d.currency) + "," + pair(d.amount) + "," + pair(d.remain.value_or(d.amount)) + "," +
      sql_int(d.status) + "," + sql_int(d.is_init) + "," + sql_int(d.beg_id) + "," + sql_int(d.is_bad) + "," +
      sql_int(d.ic_import) + "," + sql_int(d.invoice_id) + "," + sql_int(d.rp_bill_id) + "," + sql_int(d.bill_id) +
      "," + sql_int(d.invoice_type) + "," + sql_int(d.bill_type) + "," + text_or_null(d.contract_no) + "," +
      text_or_null(d.explanation) + "," + sql_int(d.voucher_id) + "," + sql_int(d.account) + "," +
      date_or_null(d.rp_date) + ")");
  return id;
}

}  // namespace qomar::testing
