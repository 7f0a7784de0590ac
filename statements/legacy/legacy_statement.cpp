/*
 * Runs the older contact statement: GetContactStmt_Old opens the call frame, and
 * run_legacy_statement does the work. The shared rights, company and department/employee
 * conditions are built once. They are handed to both the legacy SQL builder and the contact
 * statement's builder; the latter supplies receipt pairing and the opening balances. On one
 * uncommitted connection the code sets up pairing where it applies, fills a temporary table of
 * checks before the period, and reads the openings and the statement lines. write_legacy_statement
 * then appends the rows.
 */
#include "statements/legacy/legacy_statement.h"

#include <map>
#include <optional>

#include "frame/query.h"
#include "frame/rights_filter.h"
#include "frame/rowset_columns.h"
#include "frame/scope_filters.h"
#include "frame/temp_table.h"
#include "platform/object_context.h"
#include "statements/contact/lines.h"
#include "statements/contact/options.h"
#include "statements/contact/pairing.h"
#include "statements/contact/result.h"
#include "statements/contact/sql.h"
#include "statements/legacy/sql.h"
#include "statements/legacy/walk.h"

namespace qomar::statements {

namespace {

// The checks of each document before the period; connection-local, so calls
// running at once never share it.
constexpr const char* kChecksBeforeStart = "#tmpArContStm";

// The opening balance of every contact, computed as the contact statement's
// opening rows under the same data rights, company and department/employee
// conditions as the documents.
std::map<int32_t, frame::MoneyPair> opening_balances(db::Connection& cn, const ContactStmtSql& sql) {
  // Reads one row per contact. If FCustomer repeats, the last pair read is kept.
  const db::Rowset rows = frame::query_rows(cn, sql.opening_balance());
  const frame::RowsetColumns c(rows);
  std::map<int32_t, frame::MoneyPair> openings;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    openings[c.integer(i, "FCustomer")] = c.money_pair(i, "FRemainAmount", "FRemainAmountFor");
  }
  return openings;
}

}  // namespace

std::shared_ptr<Recordset> GetContactStmt_Old(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                              const Dictionary& prop, bool bShowDetail) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetContactStmt_Old", arp);
  return run_legacy_statement(call, arp, prop, bShowDetail);
}

std::shared_ptr<Recordset> run_legacy_statement(const frame::ReportCall& call, bool arp, const Dictionary& prop,
                                                bool show_detail) {
  const frame::CDataSource& ds = call.ds();
  const ContactStmtOptions o = read_contact_stmt_options(prop, false);

  LegacyStmtParts parts;
  parts.arp = arp;
  parts.show_detail = show_detail;
  // The contact, department and employee rights conditions are appended one after another, each
  // written against alias c.
  parts.rights = frame::BuildRightsFilter(ds, frame::kRightsContact, "c", false) +
                 frame::BuildRightsFilter(ds, frame::kRightsDepartment, "c", false) +
                 frame::BuildRightsFilter(ds, frame::kRightsEmployee, "c", false);
  parts.company = frame::BuildCompanyFilter(ds, o.region, o.trade, "c", false, "", "", false, true);
  // Department and employee filters are prepared only when querying by manager; otherwise
  // document_query compares the ids directly.
  if (o.query_by_manager) {
    parts.dept_emp = frame::BuildDeptEmpFilter("", o.department_id, o.employee_id, "", "FCustomer", "", "", "", "");
    parts.dept_emp_c = frame::BuildDeptEmpFilter("c", o.department_id, o.employee_id, "", "FCustomer", "", "", "", "");
  }
  parts.pairing_table = ReceiptPairing::kTable;
  const LegacyStmtSql sql(o, parts);

  // The pairing statements and the opening rows are those of the contact
  // statement, over this statement's documents and conditions.
  ContactStmtParts contact_parts;
  contact_parts.arp = arp;
  contact_parts.access_where = parts.rights;
  contact_parts.company = parts.company;
  contact_parts.dept_emp = parts.dept_emp;
  contact_parts.dept_emp_c = parts.dept_emp_c;
  contact_parts.pairing_table = parts.pairing_table;
  const ContactStmtSql contact_sql(o, contact_parts);

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  std::optional<ReceiptPairing> pairing;
  // Pairing is tried only when checks are excluded and receive bills included. It tests the
  // contact statement's pairing over this statement's unpaired document query.
  if (!o.include_check && o.include_receive_bill) {
    pairing.emplace(*cn, contact_sql, contact_sql.pairing_test_over(sql.document_query(false)));
  }
  // paired switches the statement SQL to the paired columns, join, filter and ordering.
  const bool paired = pairing && pairing->in_force();

  // Dropped before and after use; the created batch also drops the table first if it exists.
  frame::DropTempTable(*cn, kChecksBeforeStart);
  cn->execute(sql.checks_before_start(kChecksBeforeStart));
  LegacyWalk walk;
  walk.arp = arp;
  walk.language = call.language;
  walk.show_detail = show_detail;
  walk.paired = paired;
  // Openings are read before the statement lines and travel with the walk.
  walk.openings = opening_balances(*cn, contact_sql);
  const std::vector<StatementLine> lines =
      read_statement_lines(frame::query_rows(*cn, sql.statement(paired)), show_detail);

  std::shared_ptr<Recordset> result = contact_stmt_columns().make_recordset({"FIsInit", "FBadAmount"});
  write_legacy_statement(lines, o, walk, *result);

  // reset destroys the pairing object while the connection is still open.
  pairing.reset();
  frame::DropTempTable(*cn, kChecksBeforeStart);
  cn->close();
  // Leaves the recordset on its first row when there is any.
  if (result->record_count() > 0) result->move_first();
  return result;
}

}  // namespace qomar::statements
