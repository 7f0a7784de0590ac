// The few words documents write themselves (not captions of the reports), in
// the three caption languages.
#pragma once

#include <string>
#include <string_view>

namespace qomar::outputs {

enum class Word {
  RunAt,  // "Run at"
  Page,   // "Page %1 of %2"
  Yes,
  No,
  AllCurrencies,
  Side,  // receivable or payable
  Receivable,
  Payable,
  NotDueGroups,     // the not-due groups of an aging
  NotDue,           // "not due"
  DueToday,         // "due today"
  Days,             // "%1 days"
  DaysOrMore,       // "over %1 days"
  Overdue,          // a chart's caption
  EndBalance,       // a chart's caption
  AgingChart,       // a chart's caption
  Period,           // a chart's axis
  Amount,           // a chart's axis
  Contact,          // the contact a statement is sent to
  To,               // between the ends of a range
  Company,          // the company that sends a statement
  OpenAmountAging,  // the aging at the end of a statement sent to a contact
};

// The word in "chs", "cht" or "en" (letter case ignored); Simplified Chinese otherwise.
std::string_view word(Word w, std::string_view language);
inline std::string word_text(Word w, std::string_view language) { return std::string(word(w, language)); }

}  // namespace qomar::outputs
