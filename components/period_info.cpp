/*
 * Finds the accounting period that contains a date in t_PeriodDate and returns its year, writing
 * the period number through the by-reference argument. The date enters the SQL as a literal built
 * by sql_date, not as a parameter.
 */
#include "components/period_info.h"

#include "components/component_database.h"
#include "frame/sql_literals.h"

namespace qomar::components {

int32_t PeriodInfo::GetPeriod(const std::string& sdsn, Date& date, int32_t& period) {
  const std::string day = frame::sql_date(date);
  auto connection = open_descriptor_database(sdsn);
  // Both bounds are inclusive, so a day equal to FEndDate still belongs to that period. If
  // overlapping periods enclose the day, the order by makes the earliest year, then the earliest
  // period, win.
  const db::Rowset rows = query_rows(*connection, "select FYear, FPeriod from t_PeriodDate where FStartDate <= " + day +
                                                      " and FEndDate >= " + day + " order by FYear, FPeriod");
  if (rows.rows.empty()) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kProgId),
                          "no accounting period contains " + date.to_string());
  }
  const auto& row = rows.rows.front();
  // period is assigned before the year is converted, so if converting FYear throws, the period has
  // already changed.
  period = Variant::from_db(row[1]).to_long("FPeriod");
  return Variant::from_db(row[0]).to_long("FYear");
}

const MethodTable<PeriodInfo>& PeriodInfo::method_table() {
  static const MethodTable<PeriodInfo> table = MethodTable<PeriodInfo>().add(
      {"GetPeriod", {{"sdsn", "String"}, {"dDate", "Date", true}, {"lPeriod", "Long", true}}, "Long"},
      [](PeriodInfo& self, std::vector<Variant>& args) {
        Date date = args[1].to_date("dDate");
        // An omitted lPeriod starts at 0. GetPeriod never reads the incoming value; it only
        // overwrites it.
        int32_t period = args[2].is_empty() ? 0 : args[2].to_long("lPeriod");
        const int32_t year = self.GetPeriod(args[0].to_string("sdsn"), date, period);
        // The date and period are written back so by-reference callers see them, while the year is
        // the return value.
        args[1] = date;
        args[2] = period;
        return Variant(year);
      });
  return table;
}

Variant PeriodInfo::invoke(std::string_view method, std::vector<Variant>& args) {
  return method_table().invoke(*this, kProgId, method, args);
}

}  // namespace qomar::components
