/*
 * Builds the exchange-adjustment list statement. The inner query t0 sums the amounts in
 * t_rp_contact for the side (Frp 1 when arp, else 0) and for the current year, per contact,
 * department, employee, currency and bill type. Only bill types 985 to 988 are kept. Each option
 * that is not 0 adds an equality or a lower or upper period bound. The outer query then adds the
 * names from t_item and t_Currency and applies the contact number bounds.
 */
#include "ledgers/adjust_rate/sql.h"

#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::ledgers {

std::string adjust_rate_sql(const AdjustRateOptions& o, bool arp, int32_t current_year) {
  using frame::sql_escape;
  using frame::sql_int;
  std::string sql =
      "select t1.Fname Fcustomer,isnull(t2.Fname,'') FDepartment,isnull(t3.Fname,'') FEmployee,t4.Fname FCurrency,"
      "t0.FAmountD,t0.FAmountC from ";
  sql += " (select Fcustomer,Fdepartment,Femployee,FcurrencyID,";
  // Grouping by FBillType gives each group a single type, so one side is filled and the other is
  // NULL: a group of type 985 summing 120 gives FAmountD 120 and FAmountC NULL.
  sql += "case FBillType when 988 then sum(FAmount) when 985 then sum(FAmount) End FAmountD,";
  sql += "case FBillType when 986 then sum(FAmount) when 987 then sum(FAmount) End FAmountC ";
  sql += " from t_rp_contact where Frp=";
  sql += arp ? "1" : "0";
  sql += " and Fyear=" + sql_int(current_year);
  if (o.period_from != 0) sql += " and Fperiod>=" + sql_int(o.period_from);
  if (o.period_to != 0) sql += " and Fperiod <= " + sql_int(o.period_to);
  if (o.department_id != 0) sql += " and Fdepartment=" + sql_int(o.department_id);
  if (o.employee_id != 0) sql += " and Femployee=" + sql_int(o.employee_id);
  if (o.currency_id != 0) sql += " and Fcurrencyid=" + sql_int(o.currency_id);
  if (o.item_class_id != 0) sql += " and FItemclassid=" + sql_int(o.item_class_id);
  sql += " and (Fbilltype=985 or Fbilltype=986 or Fbilltype=987 or Fbilltype=988 ) ";
  // Department and employee are outer-joined: an adjustment without them
  // (id 0, no item) is listed with empty names instead of being dropped.
  sql +=
      " group by Fcustomer,Fdepartment,Femployee,FcurrencyID,FBillType) t0"
      " left join t_item t2 on t0.Fdepartment=t2.FitemID"
      " left join t_item t3 on t0.Femployee=t3.FitemID"
      ",t_item t1, t_Currency t4 ";
  // Contact and currency are inner-joined, so an adjustment whose contact or currency has no
  // record is left out.
  sql += " where t0.Fcustomer=t1.FitemID and t0.Fcurrencyid=t4.FcurrencyID";
  // A bound that trims to blank adds no condition; a bound that is not blank is escaped untrimmed
  // and compared as text against FNumber.
  if (!trim(o.customer_number_from).empty()) {
    sql += " and t1.FNumber>='" + sql_escape(o.customer_number_from) + "' ";
  }
  if (!trim(o.customer_number_to).empty()) {
    sql += " and t1.FNumber<='" + sql_escape(o.customer_number_to) + "' ";
  }
  return sql;
}

}  // namespace qomar::ledgers
