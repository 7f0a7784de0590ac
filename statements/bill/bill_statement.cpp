/*
 * Runs the bill statement. Row access and the contact filters are gathered into BillStmtParts, and
 * BillStmtSql builds four temporary tables on the connection from UnCommittedConnection(). The
 * resulting document stream is read into lines, which are walked into statement rows and written
 * into a recordset. The steps keep a fixed order: the sums of checks up to DateTo and the main
 * document table come first, then the optional item-line trimming and settlement ids, then the
 * sums before DateFrom, and only then the stream query that reads them all.
 */
#include "statements/bill/bill_statement.h"

#include "frame/caption.h"
#include "frame/query.h"
#include "frame/row_access.h"
#include "frame/rowset_columns.h"
#include "frame/scope_filters.h"
#include "frame/sql_literals.h"
#include "frame/temp_table.h"
#include "platform/object_context.h"
#include "statements/bill/options.h"
#include "statements/bill/result.h"
#include "statements/bill/sql.h"
#include "statements/bill/stream.h"
#include "statements/bill/walk.h"

namespace qomar::statements {

namespace {

constexpr const char* kChecksToEnd = "#tmpArContStmbak";
constexpr const char* kChecksBeforeStart = "#tmpArContStm";
constexpr const char* kDocuments = "#tempStmtMain";
constexpr const char* kCheckIds = "#tmpArContStmCheckID";
// The currency condition left out of the check sums before the period.
constexpr int32_t kAnyCurrency = -1000;

// Gives the currency ids above 0 in ascending order. With chkShowAllCur they decide which
// per-currency column pairs the recordset gets and the walk fills.
std::vector<int32_t> currency_list(db::Connection& cn) {
  const db::Rowset rows = frame::query_rows(cn, "select * from t_currency  where FCurrencyID>0 order by FCurrencyID");
  const frame::RowsetColumns c(rows);
  std::vector<int32_t> ids;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) ids.push_back(c.integer(i, "FCurrencyID"));
  return ids;
}

// The decimal places of the amounts: those of the chosen currency, else of
// the local currency.
int32_t amount_scale(db::Connection& cn, int32_t currency_id) {
  // A currency id below 1 is looked up as currency 1, and a missing row or a null FScale gives 0
  // decimal places. For example, currency 0 reads currency 1's FScale.
  const std::optional<Variant> scale = frame::query_first_value(
      cn, "select FScale from t_currency where FCurrencyID=" + frame::sql_int(currency_id < 1 ? 1 : currency_id));
  return (scale && !scale->is_null()) ? scale->to_long("FScale") : 0;
}

}  // namespace

std::shared_ptr<Recordset> GetBillStmt(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                       const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "clsStmt.GetContactStmt", arp);
  return run_bill_statement(call, arp, prop);
}

std::shared_ptr<Recordset> run_bill_statement(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  frame::RowAccessRequest request = frame::MakeRowAccessRequest("c");
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(ds, *request.tables, *request.links);
  const BillStmtOptions o = read_bill_stmt_options(prop);

  BillStmtParts parts;
  parts.arp = arp;
  parts.access_from = frame::RowAccessFrom(*access);
  parts.access_where = frame::RowAccessWhere(*access);
  parts.company = frame::BuildCompanyFilter(ds, o.region, o.trade, "c", false, o.region, o.trade, false, true);
  if (o.by_manager) {
    parts.dept_emp_c = frame::BuildDeptEmpFilter("c", 0, 0, "", "FCustomer", o.department_from, o.department_to,
                                                 o.employee_from, o.employee_to);
  }
  parts.adjust_caption = frame::GetCaption("期末调汇", call.language);
  const BillStmtSql sql(o, parts);

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  // Dropping the tables first means the creates below never meet a table of the same name on this
  // connection.
  for (const char* table : {kChecksToEnd, kDocuments, kCheckIds, kChecksBeforeStart}) frame::DropTempTable(*cn, table);
  cn->execute(sql.check_sum_table(o.date_to, kChecksToEnd, false, o.currency_id));
  cn->execute(sql.main_table());
  if (o.show_detail && o.has_item_bound()) cn->execute(BillStmtSql::drop_rows_without_item_line());
  if (o.builds_settlement_lines()) cn->execute(sql.check_id_table());
  // The sums before DateFrom filter by the chosen currency only in remaining mode; otherwise
  // kAnyCurrency is passed. For example, currency 2 without optBill or MultiRpt 2 passes -1000.
  cn->execute(
      sql.check_sum_table(o.date_from, kChecksBeforeStart, true, o.remaining_mode ? o.currency_id : kAnyCurrency));
  const std::vector<BillLine> lines = read_bill_lines(frame::query_rows(*cn, sql.stream()), o.show_detail);

  BillWalk walk;
  walk.arp = arp;
  walk.language = call.language;
  walk.scale = amount_scale(*cn, o.currency_id);
  if (o.show_all_currencies) walk.currencies = currency_list(*cn);
  const std::vector<BillStmtRow> rows = build_bill_statement(lines, o, walk);
  std::shared_ptr<Recordset> result = make_bill_stmt_recordset(walk.currencies);
  for (const BillStmtRow& row : rows) write_bill_stmt_row(*result, row, walk.currencies);

  for (const char* table : {kDocuments, kChecksBeforeStart, kChecksToEnd, kCheckIds}) frame::DropTempTable(*cn, table);
  cn->close();
  // Leaves the cursor on the last record; an empty recordset is returned without moving.
  if (result->record_count() > 0) result->move_last();
  return result;
}

}  // namespace qomar::statements
