// The options of the contract detail and the screens built on it, read once
// with their types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/company_contact/options.h"
#include "contracts/execution/phases.h"
#include "platform/dictionary.h"

namespace qomar::contracts {

struct ContractDetailOptions {
  bool sum_by_contract = false;  // "bSumByContractNo"
  std::string customer_from;
  std::string customer_to;
  int32_t department_id = 0;  // each applied when not 0
  int32_t employee_id = 0;
  int32_t task_id = 0;  // "TxtTask": documented as text, compared as a number
  int32_t resource_id = 0;
  int32_t order_id = 0;
  int32_t currency_id = 0;
  std::string contract_from;
  std::string contract_to;
  std::string contract_name;
  int32_t item_class_id = 0;
  std::string region;
  std::string trade;
  bool include_unchecked = false;  // "FchkCheck"
  std::vector<int32_t> phases;     // "ChkOrder" ... "ChkAccept", in phase order
  ContactSort sort = ContactSort::kNone;
  bool descending = false;
};

// Reads every option. "TxtTask", "TxtResource", "TxtOrder" and the ids that
// are not whole numbers fail naming the option.
ContractDetailOptions read_contract_detail_options(const Dictionary& prop);

// Raises the invalid-argument error when no phase is selected: the screens
// that list phases have nothing to list then.
void require_phase(const ContractDetailOptions& o, const std::string& language);

}  // namespace qomar::contracts
