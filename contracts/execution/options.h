// The options of the contract execution reports, read once with their types.
// The detail and line reports read "ItemNoStart" and the phase switches; the
// sum report reads the "str..." twins of the bounds and no phases.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::contracts {

enum class ExecutionReport { kDetail, kSum, kLines };

struct ExecutionOptions {
  bool sum_by_no = false;  // "SumByNo": also the subtotal and total rows
  std::string contact_from;
  std::string contact_to;
  std::string department_from;
  std::string department_to;
  std::string employee_from;
  std::string employee_to;
  int32_t task = 0;  // "sTask": a contract's task id, 0 for any
  int32_t resource = 0;
  int32_t order = 0;
  int32_t currency_id = 0;
  std::string contract_no_from;
  std::string contract_no_to;
  std::string contract_name;
  int32_t item_class = 0;  // above 0: the contacts' item class
  std::string region;      // "sDistrinct"
  std::string trade;       // "sTrade"
  std::optional<Date> date_from;
  std::optional<Date> date_to;
  std::vector<int32_t> phases;  // "bOrder" ... "bAccept": the phases shown, in phase order
  bool include_undue = false;   // "bIncludeUnDue": unchecked documents too
  std::string sort_key;         // "SortKey" (sum report)
  bool sort_down = false;       // "SortOrder" "Down"
};

// Reads the options of `report`. The task, resource and order ids must be
// whole numbers (blank counts as 0); the detail and line reports need at
// least one phase.
ExecutionOptions read_execution_options(const Dictionary& prop, ExecutionReport report);

}  // namespace qomar::contracts
