#include "aging/catalog.h"

namespace qomar::aging {

using frame::ColumnKind;

std::vector<frame::ColumnDescription> age_bucket_column_descriptions() {
  // Age group 1 (not overdue) has no column of its own: its amounts are
  // spread over the not-due groups and the amounts due on the report date.
  return {
      {"FAge#", {"账龄组%1", "帳齡組%1", "Age group %1"}, ColumnKind::LocalMoney},
      {"FAge#For", {"账龄组%1(原币)", "帳齡組%1(原幣)", "Age group %1 (document currency)"}, ColumnKind::DocumentMoney},
      {"FUnAge#", {"未到期组%1", "未到期組%1", "Not due group %1"}, ColumnKind::LocalMoney},
      {"FUnAge#For",
       {"未到期组%1(原币)", "未到期組%1(原幣)", "Not due group %1 (document currency)"},
       ColumnKind::DocumentMoney},
      {"FAgeToday", {"当日到期", "當日到期", "Due on the report date"}, ColumnKind::LocalMoney},
      {"FAgeTodayFor",
       {"当日到期(原币)", "當日到期(原幣)", "Due on the report date (document currency)"},
       ColumnKind::DocumentMoney},
  };
}

std::vector<const frame::ReportDescription*> aging_descriptions() {
  return {&contact_age_description(), &bill_age_description()};
}

}  // namespace qomar::aging
