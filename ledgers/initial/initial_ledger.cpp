#include "ledgers/initial/initial_ledger.h"

#include <string>
#include <vector>

#include "frame/frame_errors.h"
#include "frame/query.h"
#include "frame/row_access.h"
#include "frame/temp_table.h"
#include "ledgers/initial/sql.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"

namespace qomar::ledgers {

namespace {

// The decimal places of the local currency (currency 1), which must exist.
int32_t local_scale(db::Connection& cn) {
  const std::optional<Variant> scale =
      frame::query_first_value(cn, "Select FScale from t_Currency Where FCurrencyID=1");
  if (!scale) {
    throw AutomationError(hresult::kNoCurrentRecord, std::string(frame::kLibrarySource),
                          "the local currency (t_Currency FCurrencyID 1) is missing");
  }
  return scale->is_null() ? 0 : scale->to_long("FScale");
}

InitLdgSqlParts sql_parts(const frame::ReportCall& call, bool arp, db::Connection& cn) {
  frame::RowAccessColumns columns;
  columns.department = "FDepID";
  columns.employee = "FEmpID";
  columns.contact = "FComID";
  columns.currency = "FCurrencyID";
  frame::RowAccessRequest request = frame::MakeRowAccessRequest("a", columns);
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(call.ds(), *request.tables, *request.links);

  InitLdgSqlParts parts;
  parts.arp = arp;
  parts.local_scale = local_scale(cn);
  parts.row_access_from = frame::RowAccessFrom(*access);
  parts.row_access_where = frame::RowAccessWhere(*access);
  parts.language = call.language;
  return parts;
}

// Fills the work table, reads the result and drops the table again.
std::shared_ptr<Recordset> run(db::Connection& cn, const InitLdgStatements& statements) {
  frame::DropTempTable(cn, statements.work_table);
  for (const std::string& statement : statements.fill) cn.execute(statement);
  std::shared_ptr<Recordset> result = Recordset::from_rowset(frame::query_rows(cn, statements.select));
  frame::DropTempTable(cn, statements.work_table);
  return result;
}

}  // namespace

std::shared_ptr<Recordset> GetGenInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetGenInitLdg", arp);
  const InitLdgOptions o = read_init_ldg_options(prop, true);
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  std::shared_ptr<Recordset> result = run(*cn, summary_statements(o, sql_parts(call, arp, *cn)));
  cn->close();
  return result;
}

std::shared_ptr<Recordset> GetSubInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetSubInitLdg", arp);
  const InitLdgOptions o = read_init_ldg_options(prop, false);
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  std::shared_ptr<Recordset> result = run(*cn, detail_statements(o, sql_parts(call, arp, *cn)));
  cn->close();
  return result;
}

}  // namespace qomar::ledgers
