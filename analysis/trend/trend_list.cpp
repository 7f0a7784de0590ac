/*
 * Serves NewLedger.GetTrendList: it opens the report call, reads the options, fetches the
 * row-access rules and, unless the contact-type analysis is asked for, builds the statement and
 * runs it on an uncommitted connection. GetTrendList wraps run_trend_list so the object context is
 * marked complete on success and aborted on any exception, which is then rethrown unchanged.
 */
#include "analysis/trend/trend_list.h"

#include "analysis/trend/options.h"
#include "analysis/trend/sql.h"
#include "frame/caption.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/row_access.h"
#include "platform/object_context.h"

namespace qomar::analysis {

std::shared_ptr<Recordset> GetTrendList(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                        const Dictionary& prop) {
  try {
    // Opening the call comes first, so a failure there is also marked as abort below.
    const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetTrendList", arp);
    std::shared_ptr<Recordset> result = run_trend_list(call, arp, prop);
    // Marked complete only after the result exists, so a failure in building or running the query
    // goes to the abort path instead.
    ObjectContext::current().set_complete();
    return result;
  } catch (...) {
    ObjectContext::current().set_abort();
    throw;
  }
}

std::shared_ptr<Recordset> run_trend_list(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const TrendOptions o = read_trend_options(prop);
  const frame::RowAccessRequest request = frame::MakeRowAccessRequest("c");
  // Fetched before the contact-type early return, so a failing access lookup throws even for that
  // analysis.
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(call.ds(), *request.tables, *request.links);

  // The contact-type analysis answers an empty recordset of one column and
  // sends nothing to the database.
  if (o.object == kTrendContactType) {
    auto empty = Recordset::create();
    empty->append_field("FField1", FieldType::Text, 255);
    empty->open();
    return empty;
  }

  TrendSqlParts parts;
  parts.arp = arp;
  // The period count of the data source feeds the period index used by the period slice's range
  // conditions.
  parts.periods_per_year = frame::GetMaxPeriod(call.ds());
  parts.row_access_from = frame::RowAccessFrom(*access);
  parts.row_access_where = frame::RowAccessWhere(*access);
  parts.caption_other = frame::GetCaption("其它", call.language);
  parts.caption_total = frame::GetCaption("合计", call.language);

  // The query runs on the data source's uncommitted connection, which is closed once the rows are
  // in the recordset.
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  std::shared_ptr<Recordset> result = Recordset::from_rowset(frame::query_rows(*cn, trend_statement(o, parts)));
  cn->close();
  return result;
}

}  // namespace qomar::analysis
