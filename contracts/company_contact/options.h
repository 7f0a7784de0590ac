// The options of the company-contact reports, read once with their types.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dictionary.h"

namespace qomar::contracts {

// "SortKey" of GetCompContact: the ordering, or none for any other value.
enum class ContactSort { kNone, kNumber, kName, kContract };

struct CompContactOptions {
  std::string customer_from;  // "CustomerNumberFrom", applied when not blank
  std::string customer_to;
  int32_t department_id = 0;  // applied when not 0
  int32_t employee_id = 0;
  int32_t currency_id = 0;
  std::string contract_from;  // "FContractNoFrom", applied when not ""
  std::string contract_to;
  std::string contract_name;
  int32_t item_class_id = 0;       // applied when above 0
  std::string region;              // "FtxtDistrinct"
  std::string trade;               // "FtxtTrade"
  bool include_unchecked = false;  // "FchkCheck"
  ContactSort sort = ContactSort::kNone;
  bool descending = false;  // "SortOrder" "Down"
};

// Reads every option; an id that is not a whole number fails naming it.
CompContactOptions read_comp_contact_options(const Dictionary& prop);

}  // namespace qomar::contracts
