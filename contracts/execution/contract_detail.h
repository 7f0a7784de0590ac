// NewLedger.GetContractDetail: per contract, the register's documents that
// carry its number, one row per document with the amount invoiced and the
// amount received (paid) in the document currency; with
// "bSumByContractNo" a subtotal row follows each contract.
#pragma once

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

struct ContractDetailRow {
  std::optional<std::string> number;
  std::optional<std::string> name;
  std::optional<std::string> contract_type;
  std::optional<std::string> contract_name;
  std::optional<std::string> contract_no;
  std::optional<std::string> currency_name;
  std::optional<Currency> total;
  std::optional<std::string> bill_number;
  std::optional<Date> date;
  std::optional<Currency> invoiced;  // FAmountFor
  std::optional<Currency> received;  // FReceiveAmountFor

  friend bool operator==(const ContractDetailRow&, const ContractDetailRow&) = default;
};

// The columns of the result built with subtotals; the plain query has the
// same names in its own order.
const frame::ResultTable<ContractDetailRow>& contract_detail_columns();

// The whole call: the frame (complete vote, data source, access check), then
// the screen. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetContractDetail(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop);

// The screen for a call that has passed the frame.
std::shared_ptr<Recordset> run_contract_detail(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::contracts
