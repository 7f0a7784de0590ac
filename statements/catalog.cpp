/*
 * Builds the option descriptions that every statement shares and the list of the family's report
 * descriptions. amount_range_option_descriptions builds four new entries on each call, so each
 * report can splice them into its own option list, as contact_stmt_option_descriptions does.
 * statement_descriptions gathers the addresses that the four getters return.
 */
#include "statements/catalog.h"

namespace qomar::statements {

using frame::OptionType;

// CurrencyID and both money bounds have no default_value. A value of 0 means no filter, because
// amount_bound_conditions skips zero bounds.
std::vector<frame::OptionDescription> amount_range_option_descriptions() {
  return {
      {.key = "CurrencyID",
       .type = OptionType::Long,
       .caption = {"币别", "幣別", "Currency"},
       .meaning = "one currency (id) when above 0; the amount range then tests document-currency amounts"},
      {.key = "bBillAmount",
       .type = OptionType::Boolean,
       .default_value = "True",
       .caption = {"按单据金额", "按單據金額", "Range on document amount"},
       .meaning = "the amount range tests the document amount (True) or its remaining amount"},
      {.key = "AmountFrom",
       .type = OptionType::Money,
       .caption = {"金额从", "金額從", "Amount from"},
       .meaning = "lowest amount when not 0"},
      {.key = "AmountTo",
       .type = OptionType::Money,
       .caption = {"金额至", "金額至", "Amount to"},
       .meaning = "highest amount when not 0"},
  };
}

std::vector<const frame::ReportDescription*> statement_descriptions() {
  return {&contact_stmt_description(), &legacy_stmt_description(), &bill_stmt_description(),
          &currency_list_description()};
}

}  // namespace qomar::statements
