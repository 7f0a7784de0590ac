/*
 * Runs the two company-contact reports. Each entry point marks the object context complete and
 * opens a report call. run_comp_contact then reads the options, builds the contract filter with
 * the region and trade condition, picks the amount or quantity statement and returns its rows as a
 * recordset.
 */
#include "contracts/company_contact/company_contact.h"

#include "contracts/company_contact/options.h"
#include "contracts/company_contact/sql.h"
#include "frame/query.h"
#include "frame/scope_filters.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

enum class ContactReport { kAmounts, kQuantities };

std::shared_ptr<Recordset> run_comp_contact(const frame::ReportCall& call, bool arp, const Dictionary& prop,
                                            ContactReport report) {
  const CompContactOptions o = read_comp_contact_options(prop);
  // Both statements share this one filter; only the report kind changes which statement is built.
  const std::string filter = contract_filter(
      o, arp, frame::BuildCompanyFilter(call.ds(), o.region, o.trade, "t1", false, "", "", false, true));
  const std::string sql = report == ContactReport::kAmounts ? comp_contact_statement(o, arp, filter)
                                                            : comp_contact_quantity_statement(o, arp, filter);
  // Reads through the data source's uncommitted connection; close runs only after the recordset is
  // built, so if query_rows throws, close is skipped and the unique_ptr alone releases the
  // connection.
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  std::shared_ptr<Recordset> result = Recordset::from_rowset(frame::query_rows(*cn, sql));
  cn->close();
  return result;
}

}  // namespace

std::shared_ptr<Recordset> GetCompContact(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                          const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetCompContact", arp);
  return run_comp_contact(call, arp, prop, ContactReport::kAmounts);
}

std::shared_ptr<Recordset> GetCompContactQuy(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetCompContactQuy", arp);
  return run_comp_contact(call, arp, prop, ContactReport::kQuantities);
}

}  // namespace qomar::contracts
