/*
 * Turns the bill statement's row stream into one BillLine per row, kept in the rowset's order,
 * with each value looked up by column name through RowsetColumns. Columns that may be Null land in
 * optional fields, while the others are read as plain integers, text or money pairs. The item
 * columns are read only when the caller says the stream carries item lines, so a stream without
 * them is never asked for those names.
 */
#include "statements/bill/stream.h"

#include "frame/rowset_columns.h"

namespace qomar::statements {

std::vector<BillLine> read_bill_lines(const db::Rowset& rowset, bool with_items) {
  const frame::RowsetColumns c(rowset);
  std::vector<BillLine> lines;
  // Exactly one BillLine per row, so reserving the row count avoids any regrowth.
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
    l.date = c.optional_date(i, "FDate");
    l.finc_date = c.optional_date(i, "FFIncDate");
    l.rp_date = c.optional_date(i, "FRPDate");
    l.number = c.text(i, "FNumber");
    l.customer = c.integer(i, "FCustomer");
    l.customer_number = c.text(i, "FCustomerNumber");
    l.customer_name = c.text(i, "FCustomerName");
    l.department_number = c.optional_text(i, "FDepartmentNumber");
    l.department_name = c.optional_text(i, "FDepartmentName");
    l.contract_no = c.optional_text(i, "FContractNo");
    l.employee_name = c.optional_text(i, "FEmployeeName");
    l.employee_number = c.optional_text(i, "FEmployeeNumber");
    l.voucher_number = c.text(i, "FVchNumber");
    l.voucher_group = c.text(i, "FVchName");
    l.amount = c.money_pair(i, "FAmount", "FAmountFor");
    l.remain = c.money_pair(i, "FRemainAmount", "FRemainAmountFor");
    l.discount = c.money_pair(i, "FDiscountAmount", "FDiscountAmountfor");
    // Without with_items these fields keep their defaults: unset optionals and zero numbers.
    if (with_items) {
      l.item_amount = c.optional_money(i, "FAmountIC");
      l.item_amount_for = c.optional_money(i, "FAmountForIC");
      l.item_remain = c.optional_money(i, "FRemainAmountIC");
      l.item_remain_for = c.optional_money(i, "FRemainAmountForIC");
      l.item_name = c.optional_text(i, "FInvName");
      l.model = c.optional_text(i, "Fmodel");
      l.unit_name = c.optional_text(i, "fmeasureunitname");
      l.aux_name = c.optional_text(i, "FAuxName");
      l.price = c.number(i, "Fprice");
      l.quantity = c.number(i, "FQuantity");
      // Blank scales read as 0, matching the plain integer defaults of BillLine.
      l.price_scale = c.integer_blank_as_zero(i, "FPriceScale");
      l.qty_scale = c.integer_blank_as_zero(i, "FQtyScale");
      l.remain_quantity = c.number(i, "FRemainQuantity");
    }
    // Only an FBillType of exactly 1 marks a settlement line; any other value leaves the flag
    // false.
    l.settlement_line = c.integer(i, "FBillType") == 1;
    l.explanation = c.optional_text(i, "FExplanation");
    // A Null FClassTypeID reads as 0, so only an explicit kAdjustmentClass value marks an
    // exchange-adjustment row.
    l.class_type_id = c.integer_blank_as_zero(i, "FClassTypeID");
    lines.push_back(std::move(l));
  }
  return lines;
}

}  // namespace qomar::statements
