/*
 * Builds the recordset with the ledger's columns and appends one record per SubLdgRow.
 * make_sub_ldg_recordset must come first, because write_sub_ldg_row sets fields by name and writes
 * FCurrencyName only when that column exists. Optional values that are empty leave their field
 * unset on the new record.
 */
#include "ledgers/subsidiary_ledger_result.h"

namespace qomar::ledgers {

std::shared_ptr<Recordset> make_sub_ldg_recordset(bool with_currency_name) {
  auto rs = Recordset::create();
  rs->append_field("FDate", FieldType::Date);
  rs->append_field("FFincDate", FieldType::Date);
  for (const char* name : {"FBillType", "FNumber", "FSubBillType", "FExplanation", "FContractNo"}) {
    rs->append_field(name, FieldType::Text, 255);
  }
  for (const char* name : {"FMustRPAmount", "FMustRPAmountFor", "FRPAmount", "FRPAmountFor", "FDiscountAmount",
                           "FDiscountAmountFor", "FEndBalance", "FEndBalanceFor"}) {
    rs->append_field(name, FieldType::Currency);
  }
  rs->append_field("FBillID", FieldType::Integer);
  rs->append_field("FType", FieldType::Integer);
  rs->append_field("FPre", FieldType::Integer);
  rs->append_field("FImport", FieldType::Boolean);
  rs->append_field("FVoucherNo", FieldType::Text, 80);
  // FCurrencyName is the only optional column and comes before FICs. write_sub_ldg_row never sets
  // FICs.
  if (with_currency_name) rs->append_field("FCurrencyName", FieldType::Text, 255);
  rs->append_field("FICs", FieldType::Text, 20);
  // Opened only after every field has been appended.
  rs->open();
  return rs;
}

namespace {

template <class T>
void set_if(Recordset& rs, std::string_view field, const std::optional<T>& value) {
  if (value) rs.set_value(field, Variant(*value));
}

}  // namespace

// The explanation and the six amount columns are always written; the other values only when
// present.
void write_sub_ldg_row(Recordset& rs, const SubLdgRow& row) {
  rs.add_new();
  set_if(rs, "FDate", row.date);
  set_if(rs, "FFincDate", row.finc_date);
  set_if(rs, "FBillType", row.bill_type);
  set_if(rs, "FNumber", row.number);
  set_if(rs, "FSubBillType", row.sub_bill_type);
  rs.set_value("FExplanation", row.explanation);
  set_if(rs, "FContractNo", row.contract_no);
  rs.set_value("FMustRPAmount", row.charges.local);
  rs.set_value("FMustRPAmountFor", row.charges.foreign);
  rs.set_value("FRPAmount", row.settlements.local);
  rs.set_value("FRPAmountFor", row.settlements.foreign);
  rs.set_value("FDiscountAmount", row.discount.local);
  rs.set_value("FDiscountAmountFor", row.discount.foreign);
  // Both balance columns are written together or not at all.
  if (row.balance) {
    rs.set_value("FEndBalance", row.balance->local);
    rs.set_value("FEndBalanceFor", row.balance->foreign);
  }
  set_if(rs, "FBillID", row.bill_id);
  set_if(rs, "FType", row.type);
  set_if(rs, "FPre", row.pre);
  set_if(rs, "FImport", row.imported);
  set_if(rs, "FVoucherNo", row.voucher_no);
  // The has_field check lets a row carrying a currency name go into a recordset built without that
  // column.
  if (row.currency_name && rs.has_field("FCurrencyName")) rs.set_value("FCurrencyName", *row.currency_name);
  rs.update();
}

}  // namespace qomar::ledgers
