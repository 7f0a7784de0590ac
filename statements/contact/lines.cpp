#include "statements/contact/lines.h"

#include "frame/rowset_columns.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace qomar::statements {

namespace {

std::optional<std::string> optional_text(const frame::RowsetColumns& c, std::size_t row, std::string_view name) {
  const db::Value& v = c.value(row, name);
  if (db::is_null(v)) return std::nullopt;
  return Variant::from_db(v).to_string(name);
}

std::optional<Date> optional_date(const frame::RowsetColumns& c, std::size_t row, std::string_view name) {
  const db::Value& v = c.value(row, name);
  if (db::is_null(v)) return std::nullopt;
  return Variant::from_db(v).to_date(name);
}

std::optional<Currency> optional_money(const frame::RowsetColumns& c, std::size_t row, std::string_view name) {
  const db::Value& v = c.value(row, name);
  if (db::is_null(v)) return std::nullopt;
  return frame::money_or_zero(v);
}

double number_or_zero(const frame::RowsetColumns& c, std::size_t row, std::string_view name) {
  const db::Value& v = c.value(row, name);
  if (db::is_null(v)) return 0;
  return Variant::from_db(v).to_double(name);
}

// The made rows write '' where documents have a number (the voucher number):
// the union's column is a number, so '' reads as 0.
int32_t integer_or_zero(const frame::RowsetColumns& c, std::size_t row, std::string_view name) {
  const db::Value& v = c.value(row, name);
  if (const auto* text = std::get_if<std::string>(&v); text && text->empty()) return 0;
  return c.integer(row, name);
}

bool has_column(const db::Rowset& rowset, std::string_view name) {
  for (const db::Column& column : rowset.columns) {
    if (iequals(column.name, name)) return true;
  }
  return false;
}

}  // namespace

std::vector<StatementLine> read_statement_lines(const db::Rowset& rowset, bool with_items) {
  const frame::RowsetColumns c(rowset);
  // The legacy statement's query has neither a bad-debt amount nor FBegID.
  const bool with_bad_amount = has_column(rowset, "FBadAmount");
  const bool with_beg_id = has_column(rowset, "FBegID");
  std::vector<StatementLine> lines;
  lines.reserve(rowset.rows.size());
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    StatementLine l;
    l.amount = c.money_pair(i, "FAmount", "FAmountFor");
    l.remain = c.money_pair(i, "FRemainAmount", "FRemainAmountFor");
    l.initial = c.money_pair(i, "FInitAmount", "FInitAmountFor");
    l.discount = c.money_pair(i, "FDiscountAmount", "FDiscountAmountfor");
    if (with_bad_amount) l.bad_amount = c.money(i, "FBadAmount");
    l.is_bad = c.integer(i, "FIsBad");
    l.currency_id = c.integer(i, "FCurrencyID");
    l.type = c.integer(i, "FType");
    l.pre = c.integer(i, "FPre");
    l.is_init = c.integer(i, "FIsInit");
    l.ic_import = c.integer(i, "FICImport");
    l.date = optional_date(c, i, "FDate");
    l.finc_date = optional_date(c, i, "FFincDate");
    l.number = c.text(i, "FNumber");
    l.customer_number = c.text(i, "FCustomerNumber");
    l.name = c.text(i, "FName");
    l.customer = c.integer(i, "FCustomer");
    l.invoice_id = c.integer(i, "FInvoiceID");
    l.rp_bill_id = c.integer(i, "FRPBillID");
    l.bill_id = c.integer(i, "FBillID");
    if (with_beg_id) l.beg_id = c.integer(i, "FBegID");
    l.contract_no = optional_text(c, i, "FContractNo");
    l.explanation = optional_text(c, i, "FExplanation");
    l.voucher_number = integer_or_zero(c, i, "FVchNumber");
    l.group_id = integer_or_zero(c, i, "FGroupID");
    if (with_items) {
      const std::optional<Currency> local = optional_money(c, i, "FAmountIC");
      const std::optional<Currency> foreign = optional_money(c, i, "FAmountForIC");
      if (local || foreign) l.item_amount = frame::MoneyPair{local.value_or(Currency{}), foreign.value_or(Currency{})};
      l.item_remain = optional_money(c, i, "FRemainAmountIC");
      l.item_remain_for = optional_money(c, i, "FRemainAmountForIC");
      l.item_name = optional_text(c, i, "FInvName");
      l.model = optional_text(c, i, "Fmodel");
      l.unit_name = optional_text(c, i, "fmeasureunitname");
      l.price = number_or_zero(c, i, "Fprice");
      l.quantity = number_or_zero(c, i, "FQuantity");
      l.remain_quantity = number_or_zero(c, i, "FRemainQuantity");
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

}  // namespace qomar::statements
