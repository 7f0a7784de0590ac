/*
 * Runs the exchange-adjustment list for one call. It votes the object context complete, opens the
 * report call, reads the options and the side's current year from the system profile, runs the
 * built statement on an uncommitted connection and returns the first rowset as a Recordset.
 */
#include "ledgers/adjust_rate/adjust_rate_list.h"

#include "frame/profile.h"
#include "ledgers/adjust_rate/sql.h"
#include "platform/object_context.h"

namespace qomar::ledgers {

std::shared_ptr<Recordset> GetAdjustRate(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetAdjustRate", arp);
  const AdjustRateOptions options = read_adjust_rate_options(prop);
  const std::string_view year_key = frame::current_year_key(arp);
  // The year key depends on the side, and the value is read under the ARP profile section.
  const int32_t current_year = frame::ReadSysProfile(call.ds(), year_key, "ARP").to_long(year_key);

  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  std::vector<db::Result> results = cn->execute(adjust_rate_sql(options, arp, current_year));
  cn->close();
  return Recordset::from_rowset(db::first_rowset(std::move(results)));
}

}  // namespace qomar::ledgers
