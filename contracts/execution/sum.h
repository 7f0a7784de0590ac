// Contract.GetContractExeSum: one row per contract with the amounts of its
// four execution phases, what is still to invoice and to receive (pay), the
// shares of the contract total, and a total row.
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

struct ExeSumRow {
  std::optional<std::string> number;
  std::optional<std::string> name;
  std::optional<std::string> contract_type;
  std::optional<std::string> contract_name;
  std::optional<std::string> contract_no;
  std::optional<Date> date;
  std::optional<std::string> dept_no;
  std::optional<std::string> dept_name;
  std::optional<std::string> emp_no;
  std::optional<std::string> emp_name;
  std::optional<std::string> currency_name;
  std::optional<Currency> total;
  int32_t amount_decimal = 0;
  // Each phase's amount, its share of the total, what is still open and its
  // share; the order and delivery phases keep only their amounts (the others
  // stay Null).
  std::optional<Currency> ordered;
  std::optional<double> ordered_share;
  std::optional<Currency> open_ordered;
  std::optional<double> open_ordered_share;
  std::optional<Currency> delivered;
  std::optional<double> delivered_share;
  std::optional<Currency> open_delivered;
  std::optional<double> open_delivered_share;
  std::optional<Currency> invoiced;
  std::optional<double> invoiced_share;  // a fraction of the total, not money
  std::optional<Currency> open_invoiced;
  std::optional<double> open_invoiced_share;
  std::optional<Currency> received;
  std::optional<double> received_share;
  std::optional<Currency> open_received;
  std::optional<double> open_received_share;
  int32_t contract_currency_id = 0;
  int32_t document_currency_id = 0;
  double contract_rate = 1;  // rates, not money
  double document_rate = 1;
  int32_t type_id = 0;
  int32_t sum_sort = 0;
  int32_t entry_id = 0;

  friend bool operator==(const ExeSumRow&, const ExeSumRow&) = default;
};

const frame::ResultTable<ExeSumRow>& exe_sum_columns();

// The whole call: the frame, then the screen. Database errors pass to the
// caller unchanged.
std::shared_ptr<Recordset> GetContractExeSum(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop);

// The screen for a call that has passed the frame.
std::shared_ptr<Recordset> run_contract_exe_sum(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::contracts
