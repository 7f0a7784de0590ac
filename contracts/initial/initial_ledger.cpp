/*
 * Serves the general and subsidiary initial-data ledger calls. Each call marks the object context
 * complete, opens the report call, reads the options and localized captions, and works on one
 * uncommitted connection. It drops the temp table, runs its create and totals statements, and
 * reads the result through result_of into a typed recordset. It then drops the temp table again
 * and closes the connection. The subsidiary call also splices row-access FROM and WHERE text,
 * built on department, employee and contact columns, into its statements.
 */
#include "contracts/initial/initial_ledger.h"

#include <vector>

#include "contracts/initial/options.h"
#include "contracts/initial/result.h"
#include "contracts/initial/sql.h"
#include "frame/caption.h"
#include "frame/query.h"
#include "frame/row_access.h"
#include "frame/temp_table.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

// All captions are localized to the call's language. The total caption depends on whether a
// currency is selected.
InitialSqlParts sql_parts(const frame::ReportCall& call, bool arp, const InitialOptions& o) {
  const std::string& lang = call.language;
  InitialSqlParts p;
  p.arp = arp;
  p.total_caption = frame::GetCaption(o.currency_selected() ? "合计" : "合计(综合本位币)", lang);
  p.sales_invoice = frame::GetCaption("销售普通发票", lang);
  p.sales_vat_invoice = frame::GetCaption("销售增值税发票", lang);
  p.purchase_invoice = frame::GetCaption("采购普通发票", lang);
  p.purchase_vat_invoice = frame::GetCaption("采购增值税发票", lang);
  p.advance_received = frame::GetCaption("预收单", lang);
  p.advance_paid = frame::GetCaption("预付单", lang);
  p.other_receivable = frame::GetCaption("其他应收单", lang);
  p.other_payable = frame::GetCaption("其他应付单", lang);
  return p;
}

// The rows of `sql` written into a recordset of `table`, so every column
// keeps its declared type (amounts as Currency) whatever the query gives.
template <class Row>
std::shared_ptr<Recordset> result_of(db::Connection& cn, const std::string& sql, const frame::ResultTable<Row>& table,
                                     std::initializer_list<std::string_view> omit) {
  // The raw rows are copied into a recordset built from the table's columns, leaving out the
  // omitted ones.
  std::shared_ptr<Recordset> read = Recordset::from_rowset(frame::query_rows(cn, sql));
  std::shared_ptr<Recordset> result = table.make_recordset(omit);
  for (const Row& row : table.read(*read)) table.write(*result, row);
  // A non-empty result is positioned on its first row; an empty one is returned as is.
  if (result->record_count() > 0) result->move_first();
  return result;
}

}  // namespace

std::shared_ptr<Recordset> GetGenInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetGenInitLdg", arp);
  const InitialOptions o = read_initial_options(prop);
  const InitialSqlParts parts = sql_parts(call, arp, o);

  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  // Creating a temp table that already exists on the connection fails, so any leftover table is
  // dropped first.
  frame::DropTempTable(*cn, "#tempInitGenTable");
  cn->execute(general_table_sql(o, parts));
  cn->execute(general_total_sql(o, parts));
  // Without a selected currency, the currency name and id columns are left out of the result.
  std::shared_ptr<Recordset> result =
      o.currency_selected()
          ? result_of(*cn, general_result_sql(o), gen_init_columns(), {})
          : result_of(*cn, general_result_sql(o), gen_init_columns(), {"FCurrencyName", "FCurrencyID"});
  frame::DropTempTable(*cn, "#tempInitGenTable");
  cn->close();
  return result;
}

std::shared_ptr<Recordset> GetSubInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetSubInitLdg", arp);
  const InitialOptions o = read_initial_options(prop);
  InitialSqlParts parts = sql_parts(call, arp, o);
  frame::RowAccessColumns columns;
  columns.department = "FDepID";
  columns.employee = "FEmpID";
  columns.contact = "FComID";
  columns.currency.clear();  // the initial data is limited by department, employee and contact only
  // The access conditions are written against alias a and against the department, employee and
  // contact column names set above.
  const frame::RowAccessRequest request = frame::MakeRowAccessRequest("a", columns);
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(call.ds(), *request.tables, *request.links);
  parts.access_from = frame::RowAccessFrom(*access);
  parts.access_where = frame::RowAccessWhere(*access);

  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  frame::DropTempTable(*cn, "#tempInitSubTable");
  cn->execute(subsidiary_table_sql(o, parts));
  cn->execute(subsidiary_totals_sql(o, parts));
  std::shared_ptr<Recordset> result = result_of(*cn, subsidiary_result_sql(o), sub_init_columns(), {});
  frame::DropTempTable(*cn, "#tempInitSubTable");
  cn->close();
  return result;
}

}  // namespace qomar::contracts
