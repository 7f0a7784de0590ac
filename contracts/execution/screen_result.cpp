/*
 * Pairs each column name of the two contract screens with a member of ScreenDetailRow or
 * ScreenContactRow. Each function builds its table once and returns it by reference.
 */
#include "contracts/execution/screen_result.h"

namespace qomar::contracts {

const frame::ResultTable<ScreenDetailRow>& screen_detail_columns() {
  using frame::column;
  using R = ScreenDetailRow;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. C++ makes this local static initialization run once even if first calls overlap.
  static const frame::ResultTable<ScreenDetailRow> table = {
      column("FNumber", &R::number),
      column("FName", &R::name),
      column("FContractType", &R::contract_type),
      column("FContractName", &R::contract_name),
      column("FContractNo", &R::contract_no),
      column("FCurrencyName", &R::currency_name),
      column("FTotalAmountFor", &R::total),
      column("FAmountDecimal", &R::amount_decimal),
      column("FPhaseName", &R::phase_name),
      column("FBillNumber", &R::bill_number),
      column("FDate", &R::date),
      column("FAmountOrder", &R::order),
      column("FNAmountOrder", &R::open_order),
      column("FAmountInOut", &R::in_out),
      column("FNAmountInOut", &R::open_in_out),
      column("FAmountTicket", &R::ticket),
      column("FNAmountTicket", &R::open_ticket),
      column("FAmountAccept", &R::accept),
      column("FNAmountAccept", &R::open_accept),
      column("FCCurrID", &R::contract_currency),
      column("FDCurrID", &R::document_currency),
      column("FTypeID", &R::phase),
      column("FConRate", &R::contract_rate),
      column("FBillRate", &R::bill_rate),
      column("FSumTypeID", &R::sum_type),
  };
  // Column order here is the table's order. FTypeID fills phase in this table, but type in the
  // contract table.
  return table;
}

// The contract screen's table has no phase, bill, date, currency-id or rate columns. Each per-cent
// column sits beside the amount it belongs to, and FTypeID fills type rather than phase.
const frame::ResultTable<ScreenContactRow>& screen_contact_columns() {
  using frame::column;
  using R = ScreenContactRow;
  static const frame::ResultTable<ScreenContactRow> table = {
      column("FNumber", &R::number),
      column("FName", &R::name),
      column("FContractType", &R::contract_type),
      column("FContractName", &R::contract_name),
      column("FContractNo", &R::contract_no),
      column("FCurrencyName", &R::currency_name),
      column("FTotalAmountFor", &R::total),
      column("FAmountDecimal", &R::amount_decimal),
      column("FAmountOrder", &R::order),
      column("FAmountInOut", &R::in_out),
      column("FAmountTicket", &R::ticket),
      column("FAmountTicketPer", &R::ticket_per),
      column("FNAmountTicket", &R::open_ticket),
      column("FNAmountTicketPer", &R::open_ticket_per),
      column("FAmountAccept", &R::accept),
      column("FAmountAcceptPer", &R::accept_per),
      column("FNAmountAccept", &R::open_accept),
      column("FNAmountAcceptPer", &R::open_accept_per),
      column("FTypeID", &R::type),
  };
  return table;
}

}  // namespace qomar::contracts
