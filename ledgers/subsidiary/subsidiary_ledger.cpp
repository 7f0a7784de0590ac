/*
 * Implements the two entry points. GetSubLdg casts the complete vote, opens the report call
 * through the object's state and hands over to run_subsidiary_ledger. That function reads the
 * options and settings, reads the documents once on an uncommitted connection, works out the
 * ledger start from them, and walks them into the result recordset on the same connection.
 * GetUnCkeckInit packs its loose arguments into a ContactScope, sums the unchecked documents on a
 * fresh connection of the given data source, and returns the sums through its four reference
 * parameters.
 */
#include "ledgers/subsidiary/subsidiary_ledger.h"

#include <vector>

#include "frame/caption.h"
#include "frame/frame_errors.h"
#include "frame/query.h"
#include "ledgers/subsidiary/balance.h"
#include "ledgers/subsidiary/documents.h"
#include "ledgers/subsidiary/opening.h"
#include "ledgers/subsidiary/options.h"
#include "ledgers/subsidiary/settings.h"
#include "ledgers/subsidiary/sql.h"
#include "ledgers/subsidiary/walk.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"

namespace qomar::ledgers {

std::shared_ptr<Recordset> GetSubLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetSubLdg", arp);
  return run_subsidiary_ledger(call, arp, prop);
}

std::shared_ptr<Recordset> run_subsidiary_ledger(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  const SubLdgOptions o = read_sub_ldg_options(prop);
  SubLdgSettings settings = read_sub_ldg_settings(ds, o, arp);
  const SubLdgCaptions captions{frame::GetCaption("期初余额", call.language),
                                frame::GetCaption("本期合计", call.language),
                                frame::GetCaption("本年累计", call.language)};

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  // read_ic_start fills the IC start year and period of settings.parts only when estimates are
  // asked for. It must run before the next line, because SubLdgSql keeps its own copy of the
  // parts.
  if (o.include_est) read_ic_start(*cn, settings.parts);
  const SubLdgSql sql(o, settings.parts);
  const std::vector<SubLdgDocument> documents =
      read_sub_ldg_documents(frame::query_rows(*cn, sql.document_query()), o.with_currency_name());
  // The start gives the opening balance, the year-to-date sums and the index of the first document
  // to list, all taken from `documents`.
  const LedgerStart start = ledger_start(*cn, sql, o, settings, documents);
  // The applied amounts start empty and are set by the walk for each document. The walk also runs
  // its own queries through the raw connection pointer, so `cn` must stay open until write_ledger
  // returns.
  const DocumentRowContext context{arp, o.bill_type, call.language, {}, cn.get()};
  std::shared_ptr<Recordset> result = write_ledger(sql, o, settings, captions, context, documents, start);
  // The connection is closed only after the walk, since the walk still queries applications
  // through it.
  cn->close();
  return result;
}

void GetUnCkeckInit(const std::shared_ptr<frame::CDataSource>& data_source, Currency& mMustAmount,
                    Currency& mMustAmountFor, Currency& mRPAmount, Currency& mRPAmountFor, int32_t iBillType,
                    int32_t CustomerID, int32_t DepartmentID, const std::string& DepartmentNumber, int32_t EmployeeID,
                    int32_t CurrencyID, int32_t iYear, int32_t iPeriod, bool arp, bool bFlag, bool bQueryByManager) {
  if (!data_source) {
    throw AutomationError(
        hresult::kObjectRequired, std::string(frame::kLibrarySource),
        "NewLedger.GetUnCkeckInit needs the data source of an earlier report call on the same object");
  }
  // Only the contact, side, kind, department, employee and currency are set. periods_per_year and
  // current keep their defaults, and the year and period go to sum_unchecked directly.
  ContactScope scope;
  scope.arp = arp;
  scope.bill_type = iBillType;
  scope.customer_id = CustomerID;
  scope.dept_emp = {DepartmentID, DepartmentNumber, EmployeeID, bQueryByManager};
  scope.currency_id = CurrencyID;
  std::unique_ptr<db::Connection> cn = data_source->UnCommittedConnection();
  const ChargesAndSettlements sums = sum_unchecked(*cn, scope, iYear, iPeriod, bFlag);
  cn->close();
  // Local-currency sums go into the plain amounts, transaction-currency sums into the ...For
  // amounts.
  mMustAmount = sums.charges.local;
  mMustAmountFor = sums.charges.foreign;
  mRPAmount = sums.settlements.local;
  mRPAmountFor = sums.settlements.foreign;
}

}  // namespace qomar::ledgers
