// NewLedger.GetCompContactQuyForGUI: per contract line, the documents of
// each selected phase (orders, deliveries or goods received, invoices,
// settlements) with quantity in the line's unit and amount in the
// contract's currency, an empty row for each selected phase a line lacks,
// and with "bSumByContractNo" a subtotal per line with the open quantities.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frame/report_call.h"
#include "frame/result_table.h"
#include "platform/currency.h"
#include "platform/date.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::contracts {

// The whole call: the frame (complete vote, data source, access check), then
// the screen. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetCompContactQuyForGUI(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                   const Dictionary& prop);

// The screen for a call that has passed the frame.
std::shared_ptr<Recordset> run_contract_quantity_screen(const frame::ReportCall& call, bool arp,
                                                        const Dictionary& prop);

// A row of the result: the amounts in money, the quantities as numbers.
struct ScreenQuantityRow {
  std::string number;
  std::string name;
  std::string item_number;
  std::string item_name;
  std::string contract_no;
  std::string entry;  // the contract line's position
  std::string phase_name;
  std::optional<std::string> bill_number;
  std::optional<Date> date;
  std::optional<double> total_quantity;
  std::optional<Currency> total;
  std::optional<double> order_quantity;
  std::optional<Currency> order;
  std::optional<double> in_out_quantity;
  std::optional<Currency> in_out;
  std::optional<double> ticket_quantity;
  std::optional<Currency> ticket;
  std::optional<double> accept_quantity;
  std::optional<Currency> accept;
  std::optional<double> open_order_quantity;
  std::optional<double> open_in_out_quantity;
  std::optional<double> open_ticket_quantity;
  std::optional<double> open_accept_quantity;
  std::optional<Currency> open_order;
  std::optional<Currency> open_in_out;
  std::optional<Currency> open_ticket;
  std::optional<Currency> open_accept;
  int32_t phase = 0;

  friend bool operator==(const ScreenQuantityRow&, const ScreenQuantityRow&) = default;
};
const frame::ResultTable<ScreenQuantityRow>& screen_quantity_columns();

}  // namespace qomar::contracts
