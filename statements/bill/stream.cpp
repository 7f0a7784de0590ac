#include "statements/bill/stream.h"

#include "frame/rowset_columns.h"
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

// The made rows write '' where documents have a number.
int32_t integer_or_zero(const frame::RowsetColumns& c, std::size_t row, std::string_view name) {
  const db::Value& v = c.value(row, name);
  if (const auto* text = std::get_if<std::string>(&v); text && text->empty()) return 0;
  return c.integer(row, name);
}

}  // namespace

std::vector<BillLine> read_bill_lines(const db::Rowset& rowset, bool with_items) {
  const frame::RowsetColumns c(rowset);
  std::vector<BillLine> lines;
  lines.reserve(rowset.rows.size());
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    BillLine l;
    l.currency_id = c.integer(i, "FCurrencyID");
    l.invoice_type = c.integer(i, "FInvoiceType");
    l.is_bad = c.integer(i, "FIsbad");
    l.pre = c.integer(i, "FPre");
    l.type = c.integer(i, "FType");
    l.is_init = c.integer(i, "FIsinit");
    l.ic_import = c.integer(i, "FICImport");
    l.invoice_id = c.integer(i, "FInvoiceID");
    l.rp_bill_id = c.integer(i, "FRPBillID");
    l.bill_id = c.integer(i, "FBillID");
    l.beg_id = c.integer(i, "FBegID");
    l.date = optional_date(c, i, "FDate");
    l.finc_date = optional_date(c, i, "FFIncDate");
    l.rp_date = optional_date(c, i, "FRPDate");
    l.number = c.text(i, "FNumber");
    l.customer = c.integer(i, "FCustomer");
    l.customer_number = c.text(i, "FCustomerNumber");
    l.customer_name = c.text(i, "FCustomerName");
    l.department_number = optional_text(c, i, "FDepartmentNumber");
    l.department_name = optional_text(c, i, "FDepartmentName");
    l.contract_no = optional_text(c, i, "FContractNo");
    l.employee_name = optional_text(c, i, "FEmployeeName");
    l.employee_number = optional_text(c, i, "FEmployeeNumber");
    l.voucher_number = c.text(i, "FVchNumber");
    l.voucher_group = c.text(i, "FVchName");
    l.amount = c.money_pair(i, "FAmount", "FAmountFor");
    l.remain = c.money_pair(i, "FRemainAmount", "FRemainAmountFor");
    l.discount = c.money_pair(i, "FDiscountAmount", "FDiscountAmountfor");
    if (with_items) {
      l.item_amount = optional_money(c, i, "FAmountIC");
      l.item_amount_for = optional_money(c, i, "FAmountForIC");
      l.item_remain = optional_money(c, i, "FRemainAmountIC");
      l.item_remain_for = optional_money(c, i, "FRemainAmountForIC");
      l.item_name = optional_text(c, i, "FInvName");
      l.model = optional_text(c, i, "Fmodel");
      l.unit_name = optional_text(c, i, "fmeasureunitname");
      l.aux_name = optional_text(c, i, "FAuxName");
      l.price = number_or_zero(c, i, "Fprice");
      l.quantity = number_or_zero(c, i, "FQuantity");
      l.price_scale = integer_or_zero(c, i, "FPriceScale");
      l.qty_scale = integer_or_zero(c, i, "FQtyScale");
      l.remain_quantity = number_or_zero(c, i, "FRemainQuantity");
    }
    l.settlement_line = c.integer(i, "FBillType") == 1;
    l.explanation = optional_text(c, i, "FExplanation");
    l.class_type_id = integer_or_zero(c, i, "FClassTypeID");
    lines.push_back(std::move(l));
  }
  return lines;
}

}  // namespace qomar::statements
