/*
 * Converts the statement query's rowset into StatementLine values, one per row in row order,
 * reading each column by name. Columns that only some queries carry are read only when the rowset
 * has them.
 */
#include "statements/contact/lines.h"

#include "frame/rowset_columns.h"
#include "platform/text.h"

namespace qomar::statements {

namespace {

// Column names compare case-insensitively, so FBadAmount also matches fbadamount.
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
    // Without the column, bad_amount keeps its default value.
    if (with_bad_amount) l.bad_amount = c.money(i, "FBadAmount");
    l.is_bad = c.integer(i, "FIsBad");
    l.currency_id = c.integer(i, "FCurrencyID");
    l.type = c.integer(i, "FType");
    l.pre = c.integer(i, "FPre");
    l.is_init = c.integer(i, "FIsInit");
    l.ic_import = c.integer(i, "FICImport");
    l.date = c.optional_date(i, "FDate");
    l.finc_date = c.optional_date(i, "FFincDate");
    l.number = c.text(i, "FNumber");
    l.customer_number = c.text(i, "FCustomerNumber");
    l.name = c.text(i, "FName");
    l.customer = c.integer(i, "FCustomer");
    l.invoice_id = c.integer(i, "FInvoiceID");
    l.rp_bill_id = c.integer(i, "FRPBillID");
    l.bill_id = c.integer(i, "FBillID");
    if (with_beg_id) l.beg_id = c.integer(i, "FBegID");
    l.contract_no = c.optional_text(i, "FContractNo");
    l.explanation = c.optional_text(i, "FExplanation");
    // The opening and earlier-settlement rows select an empty FVchNumber, which reads as 0 here.
    l.voucher_number = c.integer_blank_as_zero(i, "FVchNumber");
    l.group_id = c.integer_blank_as_zero(i, "FGroupID");
    // Read only when the caller says the query carries the item columns; otherwise every item
    // field keeps its default.
    if (with_items) {
      const std::optional<Currency> local = c.optional_money(i, "FAmountIC");
      const std::optional<Currency> foreign = c.optional_money(i, "FAmountForIC");
      // Set when either amount is present, with the other read as zero: FAmountIC 50 with a Null
      // FAmountForIC gives {50, 0}. When both are Null it stays unset, and set_line_amounts then
      // falls back to the document's own amount.
      if (local || foreign) l.item_amount = frame::MoneyPair{local.value_or(Currency{}), foreign.value_or(Currency{})};
      l.item_remain = c.optional_money(i, "FRemainAmountIC");
      l.item_remain_for = c.optional_money(i, "FRemainAmountForIC");
      l.item_name = c.optional_text(i, "FInvName");
      l.model = c.optional_text(i, "Fmodel");
      l.unit_name = c.optional_text(i, "fmeasureunitname");
      l.price = c.number(i, "Fprice");
      l.quantity = c.number(i, "FQuantity");
      l.remain_quantity = c.number(i, "FRemainQuantity");
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

}  // namespace qomar::statements
