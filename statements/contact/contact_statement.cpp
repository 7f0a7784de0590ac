/*
 * Runs the contact statement for one call: it reads the options, builds the query parts and
 * ContactStmtSql, and uses one uncommitted connection for the rest. On that connection it builds
 * two per-document check-sum temp tables, optionally a receipt pairing, then runs the statement
 * query. The rows become StatementLine values, which are written into a fresh recordset. The
 * statement SQL joins the two temp tables by these same names, so both must exist before the
 * statement query runs.
 */
#include "statements/contact/contact_statement.h"

#include <optional>

#include "frame/query.h"
#include "frame/row_access.h"
#include "frame/scope_filters.h"
#include "frame/temp_table.h"
#include "platform/object_context.h"
#include "statements/contact/lines.h"
#include "statements/contact/options.h"
#include "statements/contact/pairing.h"
#include "statements/contact/result.h"
#include "statements/contact/sql.h"
#include "statements/contact/walk.h"

namespace qomar::statements {

namespace {

// Checks dated through DateTo; document rows take their open amount from this table.
constexpr const char* kChecksToEnd = "#tmpArContStmbak";
// Checks dated before DateFrom; the opening-balance rows subtract these.
constexpr const char* kChecksBeforeStart = "#tmpArContStm";

}  // namespace

std::shared_ptr<Recordset> GetContactStmt(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                          const Dictionary& prop, bool bShowDetail) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetContactStmt", arp);
  return run_contact_statement(call, arp, prop, bShowDetail);
}

std::shared_ptr<Recordset> run_contact_statement(const frame::ReportCall& call, bool arp, const Dictionary& prop,
                                                 bool show_detail) {
  const frame::CDataSource& ds = call.ds();
  frame::RowAccessRequest request = frame::MakeRowAccessRequest("c");
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(ds, *request.tables, *request.links);
  const ContactStmtOptions o = read_contact_stmt_options(prop);

  ContactStmtParts parts;
  parts.arp = arp;
  parts.show_detail = show_detail;
  parts.access_from = frame::RowAccessFrom(*access);
  parts.access_where = frame::RowAccessWhere(*access);
  parts.company = frame::BuildCompanyFilter(ds, o.region, o.trade, "c", false, "", "", false, true);
  if (o.query_by_manager) {
    parts.dept_emp = frame::BuildDeptEmpFilter("", o.department_id, o.employee_id, "", "FCustomer", "", "", "", "");
    parts.dept_emp_c = frame::BuildDeptEmpFilter("c", o.department_id, o.employee_id, "", "FCustomer", "", "", "", "");
  }
  parts.pairing_table = ReceiptPairing::kTable;
  const ContactStmtSql sql(o, parts);

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  frame::DropTempTable(*cn, kChecksToEnd);
  cn->execute(sql.check_sum_table(o.date_to, kChecksToEnd, false));

  // Declared after the connection, so on an exception it is destroyed, and its table dropped,
  // while the connection is still open.
  std::optional<ReceiptPairing> pairing;
  if (o.pairing_wanted()) pairing.emplace(*cn, sql, sql.pairing_test());
  const bool paired = pairing && pairing->in_force();
  // Pairing rows are shown only without bIncludeCheck; with checks included the paired amounts are
  // still used, but the sort columns become constants.
  const bool shown = paired && !o.include_check;

  frame::DropTempTable(*cn, kChecksBeforeStart);
  cn->execute(sql.check_sum_table(o.date_from, kChecksBeforeStart, true));
  const std::vector<StatementLine> lines =
      read_statement_lines(frame::query_rows(*cn, sql.statement(paired, shown)), show_detail);

  const frame::ResultTable<ContactStmtRow>& columns = contact_stmt_columns();
  std::shared_ptr<Recordset> result = columns.make_recordset();
  write_contact_statement(lines, o, {arp, call.language, show_detail, shown}, *result);

  // The pairing table goes first, while the connection that the pairing holds is still open.
  pairing.reset();
  frame::DropTempTable(*cn, kChecksBeforeStart);
  frame::DropTempTable(*cn, kChecksToEnd);
  cn->close();
  // Positioned on the first row only when there is one; an empty result is returned as it is.
  if (result->record_count() > 0) result->move_first();
  return result;
}

}  // namespace qomar::statements
