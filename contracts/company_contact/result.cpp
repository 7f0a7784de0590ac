/*
 * Maps the two company-contact row structs onto the result column names, with one table per report
 * built once on first use. Each name must equal the alias its statement selects, in the same
 * order, so renaming an alias in sql.cpp needs the same change here and in the report
 * descriptions.
 */
#include "contracts/company_contact/result.h"

namespace qomar::contracts {

const frame::ResultTable<CompContactRow>& comp_contact_columns() {
  using frame::column;
  using R = CompContactRow;
  // Fnumber keeps the lower-case n the amounts statement selects.
  static const frame::ResultTable<CompContactRow> table = {
      column("Fnumber", &R::number),
      column("FName", &R::name),
      column("FContractName", &R::contract_name),
      column("FContractNo", &R::contract_no),
      column("FCurrencyName", &R::currency_name),
      column("FTamount", &R::total),
      column("FAmount", &R::invoiced),
      column("FRAmount", &R::received),
  };
  return table;
}

const frame::ResultTable<CompContactQuantityRow>& comp_contact_quantity_columns() {
  using frame::column;
  using R = CompContactQuantityRow;
  static const frame::ResultTable<CompContactQuantityRow> table = {
      column("FTypeName", &R::type_name),
      column("Fnumber", &R::number),
      column("FName", &R::name),
      column("FContractName", &R::contract_name),
      column("FContractNo", &R::contract_no),
      column("fdate", &R::date),
      column("FCurrencyName", &R::currency_name),
      column("FTamount", &R::total),
      column("FInvName", &R::product_name),
      column("FModel", &R::model),
      column("FAmount", &R::invoiced),
      column("FRAmount", &R::settled),
      column("FBillNo", &R::bill_no),
  };
  return table;
}

}  // namespace qomar::contracts
