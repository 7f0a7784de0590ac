/*
 * Builds the contact aging report: it turns the suite's age groups and the caller's not-due groups
 * into one BucketScheme, then hands the call to the customer, document or stock runner chosen in
 * the options. GetContactAge opens the call through the report frame first. run_contact_age can
 * also be called directly for a call that has already been opened.
 */
#include "aging/contact_age/contact_age.h"

#include "aging/common/buckets.h"
#include "aging/contact_age/options.h"
#include "aging/customer/customer_age.h"
#include "aging/document/document_age.h"
#include "aging/stock/stock_age.h"
#include "frame/suite_components.h"
#include "platform/object_context.h"

namespace qomar::aging {

namespace {

// The age groups of the scheme: the branch's own in a normal call, the
// group's in group mode, so every branch of a consolidation uses one set of
// buckets.
std::vector<int32_t> age_groups(const frame::ReportCall& call, const ContactAgeOptions& o) {
  // In group mode the group's data source descriptor replaces the call's props string, so GetList2
  // reads the consolidation's groups instead of the branch's own.
  std::string descriptor = o.group_mode ? o.group_dsn : call.parse().PropsString();
  std::shared_ptr<Recordset> groups = frame::create_component<frame::AgeGroup>()->GetList2(descriptor);
  return BucketScheme::max_days(groups, "age groups");
}

}  // namespace

std::shared_ptr<Recordset> GetContactAge(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const std::shared_ptr<Recordset>& rsUnage, const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetContactAge", arp);
  return run_contact_age(call, arp, rsUnage, prop);
}

std::shared_ptr<Recordset> run_contact_age(const frame::ReportCall& call, bool arp,
                                           const std::shared_ptr<Recordset>& rsUnage, const Dictionary& prop) {
  const ContactAgeOptions o = read_contact_age_options(prop);
  // The scheme takes two lists: the age groups from GetList2 and the not-due groups the caller
  // passed in rsUnage. Both are read through the same max_days helper, each with its own label.
  const BucketScheme scheme(age_groups(call, o), BucketScheme::max_days(rsUnage, "rsUnage"));
  switch (o.layout) {
    case ContactAgeLayout::Customer: return run_customer_age(call, arp, o, scheme);
    case ContactAgeLayout::Document: return run_document_age(call, arp, o, scheme);
    case ContactAgeLayout::Stock: return run_stock_age(call, arp, o, scheme);
  }
  // Reached only when layout holds a value outside the three enumerators; the caller then gets no
  // recordset.
  return nullptr;
}

}  // namespace qomar::aging
