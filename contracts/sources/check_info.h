// Settlement lines as ledger movements: the check entries of settlements of
// documents against each other, gathered in the connection's #tempCheckInfo
// and read back per document through a SELECT the caller places in its own
// statement. A settled settlement bill (kinds 5, 6) counts as due, a settled
// invoice or bill (kinds 1 to 4) as settled; the ending balance moves by the
// settled amount the opposite way.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace qomar::contracts {

struct CheckInfoSource {
  bool receivable = true;
  std::string filter;        // SQL text written after the FROM (a contact filter or source filter)
  std::string access_from;   // row access joins, "" when none
  std::string access_where;  // " and (...)" of the row access, "" when none
  bool department_columns = false;
  std::string alias = "K";
  std::string account_from;    // "sAcctFrom"
  std::string account_to;      // "sAcctTo"
  std::string number_caption;  // "核销序号:", localised
};

// Fills #tempCheckInfo (dropping it first) and returns the SELECT over it.
std::string build_check_info_sql(db::Connection& cn, const CheckInfoSource& s);

// The statement that fills #tempCheckInfo (for tests of the text).
std::string check_info_fill_sql(const CheckInfoSource& s);
// The SELECT over #tempCheckInfo.
std::string check_info_select_sql(const CheckInfoSource& s);

}  // namespace qomar::contracts
