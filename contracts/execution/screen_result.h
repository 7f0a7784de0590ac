// The rows of the contract screens as their work tables give them back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/result_table.h"
#include "platform/currency.h"
#include "platform/date.h"

namespace qomar::contracts {

// GetContractDetailForGUI: a document of a phase, an empty phase row, a
// contract's subtotal (FTypeID 5) or the grand total (FSumTypeID 1).
struct ScreenDetailRow {
  std::string number;
  std::string name;
  std::string contract_type;
  std::string contract_name;
  std::string contract_no;
  std::string currency_name;
  std::optional<Currency> total;
  int32_t amount_decimal = 0;
  std::string phase_name;
  std::optional<std::string> bill_number;
  std::optional<Date> date;
  std::optional<Currency> order;
  std::optional<Currency> open_order;
  std::optional<Currency> in_out;
  std::optional<Currency> open_in_out;
  std::optional<Currency> ticket;
  std::optional<Currency> open_ticket;
  std::optional<Currency> accept;
  std::optional<Currency> open_accept;
  int32_t contract_currency = 0;
  int32_t document_currency = 0;
  int32_t phase = 0;
  double contract_rate = 1;
  double bill_rate = 1;
  int32_t sum_type = 0;

  friend bool operator==(const ScreenDetailRow&, const ScreenDetailRow&) = default;
};
const frame::ResultTable<ScreenDetailRow>& screen_detail_columns();

// GetCompContactForGUI: one row per contract (FTypeID 0) and the total row
// (FTypeID 1); per cents are ×100.
struct ScreenContactRow {
  std::string number;
  std::string name;
  std::string contract_type;
  std::string contract_name;
  std::string contract_no;
  std::string currency_name;
  std::optional<Currency> total;
  int32_t amount_decimal = 0;
  std::optional<Currency> order;
  std::optional<Currency> in_out;
  std::optional<Currency> ticket;
  std::optional<double> ticket_per;
  std::optional<Currency> open_ticket;
  std::optional<double> open_ticket_per;
  std::optional<Currency> accept;
  std::optional<double> accept_per;
  std::optional<Currency> open_accept;
  std::optional<double> open_accept_per;
  int32_t type = 0;

  friend bool operator==(const ScreenContactRow&, const ScreenContactRow&) = default;
};
const frame::ResultTable<ScreenContactRow>& screen_contact_columns();

}  // namespace qomar::contracts
