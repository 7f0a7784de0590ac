/*
 * Runs a contact-aging layout's open-documents statement, either directly for the current balance
 * or after the settled amounts up to DateTo have been gathered into #tempArCheck for the at-date
 * statement to read; group_target hands layouts their group table in group mode.
 */
#include "aging/common/open_documents.h"

#include "aging/common/contact_filter.h"
#include "frame/query.h"
#include "frame/sql_literals.h"
#include "frame/temp_table.h"

namespace qomar::aging {

std::string settled_at_date_sql(const ContactAgeOptions& o) {
  const ContactScope& s = o.scope;
  std::string filters;
  if (s.item_class_id > 0) filters += " and c.FItemClassID=" + frame::sql_int(s.item_class_id);
  filters += dept_emp_condition(s);
  if (s.currency_id > 0) filters += " and c.FCurrencyID=" + frame::sql_int(s.currency_id);
  // Only item class, department and employee, and currency narrow the settlements; in due mode the
  // first part takes what check details settled per plan date, the second the settlements of
  // documents with no t_RP_RPDetail line, dated by the document.
  if (o.date_mode == AgeDateMode::Due) {
    // Plan lines are settled through the check details; a document without
    // plan lines through its settlements, on its own date.
    return " select * into #tempArCheck from ("
           " select d.FContactID,d.FARDate, sum(d.FBegAmount-d.FRemainAmount) as FCheckAmount,"
           " sum(d.FBegAmountFor-d.FRemainAmountFor) as FCheckAmountFor "
           " from t_rp_checkdetail d  join t_rp_contact c on d.fcontactid=c.fid "
           " where  d.FCheckDate<=" +
           frame::sql_date(o.date_to) + filters +
           " group by d.FContactID,d.FARDate "
           " union all select d.FContactID,c.FDate FARDate, sum(d.FCheckAmount) as FCheckAmount,"
           " sum(d.FCheckAmountFor) as FCheckAmountFor "
           " from t_rp_newcheckinfo d  join t_rp_contact c on d.fcontactid=c.fid "
           " where  d.FCheckDate<=" +
           frame::sql_date(o.date_to) + filters +
           " and not exists(select 1 from t_RP_RPDetail e where e.FOrgID=c.FID)"
           " group by d.FContactID,c.FDate ) x";
  }
  return " select FContactID,sum(FCheckAmount) as FCheckAmount, sum(FCheckAmountFor) as FCheckAmountFor "
         "into #tempArCheck  from t_rp_newcheckinfo c  where  FCheckDate<=" +
         frame::sql_date(o.date_to) + filters + " group by c.FContactID ";
}

db::Rowset query_open_documents(db::Connection& cn, const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp,
                                OpenDocumentsSql now, OpenDocumentsSql at_date) {
  if (o.current_balance) return frame::query_rows(cn, now(ds, o, arp));
  // Dropped first so select into finds no table left on this connection, and again once the rows
  // are read.
  frame::DropTempTable(cn, "#tempArCheck");
  cn.execute(settled_at_date_sql(o));
  db::Rowset rowset = frame::query_rows(cn, at_date(ds, o, arp));
  frame::DropTempTable(cn, "#tempArCheck");
  return rowset;
}

// The connection is taken by get(), so the target only borrows it from o.
std::optional<GroupTarget> group_target(const ContactAgeOptions& o) {
  if (!o.group_mode) return std::nullopt;
  return GroupTarget{o.group_connection.get(), o.son_company_name};
}

}  // namespace qomar::aging
