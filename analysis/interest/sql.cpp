/*
 * Builds the SQL text of the interest report: the document statement with all option filters, and
 * the two settlement reads used for the bases. Dates, integers and text pass through the frame
 * literal helpers before they are embedded.
 */
#include "analysis/interest/sql.h"

#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::analysis {

using frame::sql_date;
using frame::sql_escape;
using frame::sql_int;

std::string interest_documents_sql(const InterestOptions& o, const InterestSqlParts& parts) {
  const bool plan = o.from_plan();
  std::string s =
      " select c.FNumber,c.FType,c.FInterestRate,d.FName FCurrencyName, e.FNumber FCustomerNumber,"
      "e.FName FCustomerName,c.FID,c.FCustomer, y.FNumber FEmployeeNumber,y.FName FEmployeeName,";
  // In plan mode each plan line of t_rp_plan_AR/AP becomes a row carrying that line's date and
  // amounts.
  s += plan ? " f.FDate,f.FRemainAmount,f.FRemainAmountFor,f.FAmount,f.FAmountFor "
            : " c.FDate,c.FRemainAmount,c.FRemainAmountFor,c.FAmount,c.FAmountFor ";
  s += " FROM t_rp_contact c ";
  if (plan)
    s += parts.arp ? " INNER JOIN t_rp_plan_AR f ON c.FID = f.FOrgID "
                   : " INNER JOIN t_rp_plan_AP f ON c.FID = f.FOrgID ";
  s += " INNER JOIN t_currency d ON c.FCurrencyID = d.FCurrencyID  INNER JOIN t_item e ON c.FCustomer = e.FItemID "
       " LEFT JOIN t_item y ON c.FEmployee = y.FItemID  WHERE 1=1 ";
  // Unless settled documents are included, only rows with an open foreign amount are read.
  if (!o.include_check) s += plan ? " and f.FRemainAmountFor<>0 " : " and c.FRemainAmountFor<>0 ";
  // Rows dated after the end date are left out.
  s += (plan ? " and f.FDate<=" : " and c.FDate<=") + sql_date(o.date_to);
  // Documents without a positive rate are never read.
  s += " and c.FInterestRate>0 ";
  if (o.item_class_id > 0) s += " and c.FItemClassID=" + sql_int(o.item_class_id);
  if (o.department_id > 0) s += " and c.FDepartment=" + sql_int(o.department_id);
  if (o.employee_id > 0) s += " and c.FEmployee=" + sql_int(o.employee_id);
  s += parts.rights_conditions;
  if (o.currency_id > 0) s += " and c.FCurrencyID=" + sql_int(o.currency_id);
  // The bounds are tested for emptiness after trimming, but compared untrimmed.
  const bool from = !trim(o.customer_from).empty();
  const bool to = !trim(o.customer_to).empty();
  if (from || to) {
    s += " AND ";
    if (from) s += " e.FNumber >= '" + sql_escape(o.customer_from) + "'";
    if (from && to) s += " And ";
    if (to) s += " e.FNumber <= '" + sql_escape(o.customer_to) + "'";
  }
  s += parts.company_filter;
  // FRP selects receivables (1) or payables (0).
  s += " and c.FRP=" + std::string(parts.arp ? "1" : "0") + " and c.FInvoiceType<=2";
  // With unaudited documents included, rows with status bit 16 are excluded; otherwise status bit
  // 1 must be set.
  s += o.include_not_audit ? " and (c.FStatus & 16 )=0 " : " and (c.fstatus & 1)=1 ";
  // The document id keeps two documents of one number apart.
  s += plan ? " order by c.FCustomer,c.FNumber,c.FID, f.FDate " : " order by c.FCustomer,c.FNumber,c.FID, c.FDate ";
  return s;
}

// Settlements up to the end date, earliest first, as GetDocIntBase needs to accrue the balance in
// date order.
std::string document_settlements_sql(int32_t document_id, const Date& date_to) {
  return " select FCheckDate,FCheckAmount,FCheckAmountFor from t_rp_newcheckinfo  where FContactID=" +
         sql_int(document_id) + " and FCheckDate<=" + sql_date(date_to) + " order by FCheckDate ";
}

// GetPlanCheckBase reads FARDate, FCheckDate and the beginning and remaining amounts of these
// rows.
std::string plan_settlements_sql(int32_t document_id, const Date& date_to) {
  return " select * from t_rp_checkdetail where FCheckDate<=" + sql_date(date_to) +
         " and FContactID=" + sql_int(document_id) + " order by FARDate ";
}

}  // namespace qomar::analysis
