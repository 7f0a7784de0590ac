/*
 * Runs the initial-balance ledger in both forms. Each public entry marks the object context
 * complete, opens the call through the report state and hands it to run_init_ldg. run_init_ldg
 * asks new_ledger_run or contract_run for an InitLdgRun: the statements that fill and read a #
 * work table, plus a function that turns the fetched rows into the returned recordset. It drops
 * the table, runs the fill statements in order on one connection, queries the select, drops the
 * table again and closes the connection.
 */
#include "ledgers/initial/initial_ledger.h"

#include <functional>
#include <optional>
#include <string>

#include "frame/caption.h"
#include "frame/currency_scale.h"
#include "frame/frame_errors.h"
#include "frame/query.h"
#include "frame/row_access.h"
#include "frame/temp_table.h"
#include "ledgers/initial/contract_options.h"
#include "ledgers/initial/contract_result.h"
#include "ledgers/initial/contract_sql.h"
#include "ledgers/initial/options.h"
#include "ledgers/initial/sql.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"

namespace qomar::ledgers {

namespace {

// What a form of the ledger sends, and how its rows become the result.
struct InitLdgRun {
  InitLdgStatements statements;
  // Captures per-form choices, such as whether a currency is chosen, so converting the rows needs
  // nothing else from the call.
  std::function<std::shared_ptr<Recordset>(const db::Rowset&)> result;
};

// The row access on the initial data `a`; the Contract form limits by
// department, employee and contact only.
frame::RowAccessRequest initial_row_access(InitLdgForm form) {
  frame::RowAccessColumns columns;
  columns.department = "FDepID";
  columns.employee = "FEmpID";
  columns.contact = "FComID";
  // Only the NewLedger form limits by currency. The Contract form clears that column, so no
  // currency condition is requested.
  if (form == InitLdgForm::kNewLedger) {
    columns.currency = "FCurrencyID";
  } else {
    columns.currency.clear();
  }
  return frame::MakeRowAccessRequest("a", columns);
}

// The decimal places of the local currency (currency 1), which must exist.
int32_t local_scale(db::Connection& cn) {
  const std::optional<int32_t> scale = frame::currency_scale(cn, 1, 0);
  // A missing local currency row raises an AutomationError with kNoCurrentRecord instead of
  // falling back to a default scale.
  if (!scale) {
    throw AutomationError(hresult::kNoCurrentRecord, std::string(frame::kLibrarySource),
                          "the local currency (t_Currency FCurrencyID 1) is missing");
  }
  return *scale;
}

InitLdgRun new_ledger_run(const frame::ReportCall& call, bool arp, const Dictionary& prop, InitLdgKind kind,
                          db::Connection& cn) {
  const InitLdgOptions o = read_init_ldg_options(prop, kind == InitLdgKind::Summary);
  const frame::RowAccessRequest request = initial_row_access(InitLdgForm::kNewLedger);
  // This form fetches row access for both kinds, whereas contract_run fetches it only for the
  // detail.
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(call.ds(), *request.tables, *request.links);
  InitLdgSqlParts parts;
  parts.arp = arp;
  // The local scale is read from the database, which is why this form, unlike contract_run, takes
  // the connection.
  parts.local_scale = local_scale(cn);
  parts.row_access_from = frame::RowAccessFrom(*access);
  parts.row_access_where = frame::RowAccessWhere(*access);
  parts.language = call.language;
  return {kind == InitLdgKind::Summary ? summary_statements(o, parts) : detail_statements(o, parts),
          [](const db::Rowset& rows) { return Recordset::from_rowset(rows); }};
}

InitLdgRun contract_run(const frame::ReportCall& call, bool arp, const Dictionary& prop, InitLdgKind kind) {
  const InitialOptions o = read_initial_options(prop);
  InitialSqlParts parts;
  parts.arp = arp;
  parts.language = call.language;
  // With a currency chosen, the plain total caption is used. Otherwise the longer caption for
  // totals over all currencies is used, because D then converts every amount into the local
  // currency.
  parts.total_caption = frame::GetCaption(o.currency_selected() ? "合计" : "合计(综合本位币)", call.language);
  if (kind == InitLdgKind::Summary) {
    const bool currency = o.currency_selected();
    // The flag is captured because the general work table has currency columns only when a
    // currency is chosen. Otherwise the typed recordset must leave FCurrencyName and FCurrencyID
    // out.
    return {contract_statements(kind, o, parts), [currency](const db::Rowset& rows) {
              if (currency) return gen_init_columns().typed_recordset(rows);
              return gen_init_columns().typed_recordset(rows, {"FCurrencyName", "FCurrencyID"});
            }};
  }
  const frame::RowAccessRequest request = initial_row_access(InitLdgForm::kContract);
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(call.ds(), *request.tables, *request.links);
  parts.access_from = frame::RowAccessFrom(*access);
  parts.access_where = frame::RowAccessWhere(*access);
  return {contract_statements(kind, o, parts),
          [](const db::Rowset& rows) { return sub_init_columns().typed_recordset(rows); }};
}

}  // namespace

std::shared_ptr<Recordset> GetGenInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetGenInitLdg", arp);
  return run_init_ldg(call, arp, prop, InitLdgKind::Summary, InitLdgForm::kNewLedger);
}

std::shared_ptr<Recordset> GetSubInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetSubInitLdg", arp);
  return run_init_ldg(call, arp, prop, InitLdgKind::Detail, InitLdgForm::kNewLedger);
}

std::shared_ptr<Recordset> GetContractGenInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                 const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetGenInitLdg", arp);
  return run_init_ldg(call, arp, prop, InitLdgKind::Summary, InitLdgForm::kContract);
}

std::shared_ptr<Recordset> GetContractSubInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                 const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetSubInitLdg", arp);
  return run_init_ldg(call, arp, prop, InitLdgKind::Detail, InitLdgForm::kContract);
}

std::shared_ptr<Recordset> run_init_ldg(const frame::ReportCall& call, bool arp, const Dictionary& prop,
                                        InitLdgKind kind, InitLdgForm form) {
  // Every statement runs on this one connection, as the # work table requires, since such a
  // temporary table is visible only to the session that created it.
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  const InitLdgRun run = form == InitLdgForm::kNewLedger ? new_ledger_run(call, arp, prop, kind, *cn)
                                                         : contract_run(call, arp, prop, kind);
  const InitLdgStatements& s = run.statements;
  // Dropping first ensures the SELECT INTO in the first fill statement does not meet an existing
  // table of the same name.
  frame::DropTempTable(*cn, s.work_table);
  for (const std::string& statement : s.fill) cn->execute(statement);
  const db::Rowset rows = frame::query_rows(*cn, s.select);
  // The rows are already fetched, so the table is dropped and the connection closed before the
  // rows are converted.
  frame::DropTempTable(*cn, s.work_table);
  cn->close();
  return run.result(rows);
}

}  // namespace qomar::ledgers
