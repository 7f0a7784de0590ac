// Contract.GetContractReport: the execution of each contract line: per line
// and shown phase the documents with their quantities (in the base unit) and
// amounts in the contract's currency, and a subtotal row per line.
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

struct ExeLineRow {
  std::optional<std::string> number;
  std::optional<std::string> name;
  std::optional<std::string> item_number;
  std::optional<std::string> item_name;
  std::optional<std::string> contract_no;
  std::optional<std::string> line;  // FEntryID: the contract line's index
  std::optional<std::string> phase_name;
  std::optional<std::string> bill_number;
  std::optional<double> total_quantity;  // quantities are not money
  std::optional<Currency> total;
  std::optional<double> ordered_quantity;
  std::optional<Currency> ordered;
  std::optional<double> delivered_quantity;
  std::optional<Currency> delivered;
  std::optional<double> invoiced_quantity;
  std::optional<Currency> invoiced;
  std::optional<double> received_quantity;
  std::optional<Currency> received;
  std::optional<double> open_invoiced_quantity;
  std::optional<Currency> open_invoiced;
  std::optional<Currency> open_received;
  int32_t new_check_id = 0;
  int32_t type_id = 0;
  int32_t sum_sort = 0;
  std::optional<std::string> contract_type;
  std::optional<std::string> contract_name;
  std::optional<std::string> currency_name;
  std::optional<std::string> model;
  std::optional<std::string> unit_name;
  std::optional<std::string> aux_name;
  std::optional<Date> date;  // the contract's
  std::optional<Date> bill_date;
  std::optional<std::string> explanation;
  std::optional<std::string> dept_no;
  std::optional<std::string> dept_name;
  std::optional<std::string> emp_no;
  std::optional<std::string> emp_name;
  int32_t quantity_decimal = 0;
  int32_t amount_decimal = 0;
  std::optional<double> open_ordered_quantity;
  std::optional<double> open_delivered_quantity;
  std::optional<double> open_received_quantity;

  friend bool operator==(const ExeLineRow&, const ExeLineRow&) = default;
};

const frame::ResultTable<ExeLineRow>& exe_line_columns();

// The whole call: the frame, then the screen. Database errors pass to the
// caller unchanged.
std::shared_ptr<Recordset> GetContractReport(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop);

// The screen for a call that has passed the frame.
std::shared_ptr<Recordset> run_contract_report(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::contracts
