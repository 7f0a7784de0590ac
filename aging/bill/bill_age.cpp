/*
 * Runs the bill aging report and turns its failures into an abort. GetBillContactAge opens the
 * call through the frame and delegates to run_bill_age. It catches any database, automation or
 * standard exception, records it as an abort on the current ObjectContext and answers null.
 * run_bill_age reads the options, fetches the bucket scheme, builds the row-access SQL fragments
 * and picks a connection; in the at-date mode it also fills #tempArCheck first. It then either
 * reads the whole customer rowset at once or streams the document rowset in chunks through
 * BillDocumentRows into a RowDelivery, and finally drops the temp table and closes the connection.
 */
#include "aging/bill/bill_age.h"

#include <optional>

#include "aging/bill/options.h"
#include "aging/bill/result.h"
#include "aging/bill/rows.h"
#include "aging/bill/sql.h"
#include "aging/common/output.h"
#include "frame/caption.h"
#include "frame/currency_scale.h"
#include "frame/query.h"
#include "frame/row_access.h"
#include "frame/sql_literals.h"
#include "frame/suite_components.h"
#include "frame/temp_table.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/object_context.h"

namespace qomar::aging {

namespace {

// A group run takes its descriptor from the group's sDsn, and any other run from the call's parsed
// properties string. GetList2 is asked with 0 for the age groups and 1 for the not-due groups of
// the named scheme. BucketScheme::max_days turns each list into day limits, and the text argument
// names the list in its errors.
BucketScheme bucket_scheme(const frame::ReportCall& call, const BillAgeOptions& o) {
  const std::string descriptor = o.group_mode ? o.group_dsn : call.parse().PropsString();
  auto groups = frame::create_component<frame::AgeGroup>();
  std::vector<int32_t> age = BucketScheme::max_days(groups->GetList2(descriptor, 0, o.scheme), "age groups");
  std::vector<int32_t> not_due = BucketScheme::max_days(groups->GetList2(descriptor, 1, o.scheme), "not-due groups");
  return BucketScheme(std::move(age), std::move(not_due));
}

// Only a group run gets a target. It holds a raw pointer to the connection owned by the options,
// so the options must outlive it; in run_bill_age the `o` it reads from lives until the function
// returns.
std::optional<GroupTarget> group_target(const BillAgeOptions& o) {
  if (!o.group_mode) return std::nullopt;
  return GroupTarget{o.group_connection.get(), o.son_company_name};
}

}  // namespace

std::shared_ptr<Recordset> GetBillContactAge(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop) {
  // begin_call runs before the try, so anything it throws goes to the caller instead of becoming
  // an abort.
  const frame::ReportCall call = state.begin_call(sdsn, "clsBillAgaAna.GetContactAge", arp);
  // The report's contract: any failure from here on answers Nothing.
  try {
    std::shared_ptr<Recordset> result = run_bill_age(call, arp, prop);
    // Marked complete only after the whole result has been built.
    ObjectContext::current().set_complete();
    return result;
  } catch (const db::DbError& error) {
    ObjectContext::current().set_abort(AutomationError::from_db_error(error));
  } catch (const AutomationError& error) {
    ObjectContext::current().set_abort(error);
  } catch (const std::exception& error) {
    ObjectContext::current().set_abort(
        AutomationError(hresult::kUnspecifiedFailure, "clsBillAgaAna.GetContactAge", error.what()));
  }
  // Reached only through a catch, with the abort already recorded.
  return nullptr;
}

std::shared_ptr<Recordset> run_bill_age(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  // A missing required option throws here, before any connection is opened.
  const BillAgeOptions o = read_bill_age_options(prop);
  const BucketScheme scheme = bucket_scheme(call, o);
  frame::RowAccessRequest request = frame::MakeRowAccessRequest("c");
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(call.ds(), *request.tables, *request.links);
  // The row-access FROM and WHERE fragments for alias c travel with the localized caption that
  // untagged contacts fall back to.
  const BillSqlParts parts{frame::RowAccessFrom(*access), frame::RowAccessWhere(*access),
                           frame::GetCaption("其它", call.language)};

  // The current document layout reads committed data; the others read uncommitted.
  std::unique_ptr<db::Connection> cn =
      (o.current_balance && !o.by_customer) ? call.ds().Connection() : call.ds().UnCommittedConnection();
  // Takes the currency scale of the chosen currency on this connection and falls back to 0
  // decimals when none comes back. The context keeps cn.get(), so cn must stay open while rows are
  // built.
  BillRowContext context{o,       arp, scheme, call.language, frame::currency_scale(*cn, o.currency_id, 0).value_or(0),
                         cn.get()};
  if (!o.current_balance) {
    // The at-date mode drops #tempArCheck first, so the settlement statements start from an empty
    // slot on this connection.
    frame::DropTempTable(*cn, "#tempArCheck");
    for (const std::string& statement : bill_settled_sql(o)) cn->execute(statement);
  }
  const std::optional<GroupTarget> group = group_target(o);
  std::shared_ptr<Recordset> result;
  if (o.by_customer) {
    const db::Rowset rowset =
        frame::query_rows(*cn, o.current_balance ? bill_customer_current_sql(call.ds(), o, arp, parts)
                                                 : bill_customer_at_date_sql(call.ds(), o, arp, parts));
    const AgingTable<BillCustomerRow> table(bill_customer_columns(!o.current_balance), scheme.column_names());
    // The customer layout converts and delivers the complete rowset in one step.
    result = deliver_rows(table, bill_customer_rows(rowset, context), group ? &*group : nullptr);
  } else {
    // A row per document: at a million documents the statement's rowset
    // would outweigh the rows made of it, so it is read a chunk at a time,
    // and each row goes into the result once it is final.
    const AgingTable<BillDocumentRow> table(bill_document_columns(!o.current_balance), scheme.column_names());
    RowDelivery<BillDocumentRow> delivery(table, group ? &*group : nullptr);
    BillDocumentRows rows(context, [&delivery](const BillDocumentRow& row) { delivery.add(row); });
    cn->query_chunks(o.current_balance ? bill_document_current_sql(call.ds(), o, arp, parts)
                                       : bill_document_at_date_sql(call.ds(), o, arp, parts),
                     [&](const db::Rowset& chunk) { rows.add(chunk); });
    // Runs after query_chunks so that any rows still held by BillDocumentRows reach the delivery
    // before delivery.finish builds the result.
    std::move(rows).finish();
    result = delivery.finish();
  }
  // In the at-date mode the temp table is dropped again once both layouts are done with it.
  if (!o.current_balance) frame::DropTempTable(*cn, "#tempArCheck");
  cn->close();
  return result;
}

}  // namespace qomar::aging
