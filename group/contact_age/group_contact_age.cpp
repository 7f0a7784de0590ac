/*
 * Runs a group contact aging. It checks that branches were given, claims the work table on the
 * group connection, runs GetContactAge once per branch in group mode, then reads the table back
 * before dropping it and committing. The table's columns are fixed before any branch runs, from
 * the group's aging scheme and the not-due groups. If anything throws after the claim,
 * ClaimedWorkTable's destructor rolls back and GroupModeOptions restores prop.
 */
#include "group/contact_age/group_contact_age.h"

#include <cassert>

#include "frame/options.h"
#include "frame/query.h"
#include "frame/suite_components.h"
#include "group/consolidation/branch_reports.h"
#include "group/consolidation/messages.h"
#include "group/consolidation/work_table.h"
#include "group/contact_age/sql.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"

namespace qomar::group {

namespace {

constexpr std::string_view kSource = "qomarLedger.NewLeder.GetGroupContactAge";

// The two captions differ by a single character, and the caller chooses which one appears in the
// refusal.
std::string busy_caption(GroupAgeCaller caller) {
  return caller == GroupAgeCaller::NewLedger ? "1.其它用户正在读取集团帐龄分析表，请稍后再操作"
                                             : "1.其它用户正在读取集团账龄分析表，请稍后再操作";
}

// The table's shape: the layout, the group's age groups (every branch ages
// into these) and the caller's not-due groups.
GroupAgeShape table_shape(std::string sdsn, const Recordset* rsUnage, const Dictionary& prop) {
  // Checked before the transaction begins, so a missing argument raises without touching the group
  // database.
  if (!rsUnage) {
    throw AutomationError(hresult::kObjectRequired, std::string(kSource),
                          "object required: the not-due groups \"rsUnage\" are Nothing");
  }
  std::shared_ptr<Recordset> scheme = frame::create_component<frame::AgeGroup>()->GetList2(sdsn);
  if (!scheme) {
    throw AutomationError(hresult::kObjectRequired, std::string(kSource),
                          "object required: the aging scheme of the group's database is Nothing");
  }
  GroupAgeShape shape;
  shape.by_customer = frame::option_bool(prop, "bAnaByCustomer", true);
  // The first scheme row takes no column, so a scheme of 5 rows gives FAge2 to FAge5.
  shape.age_groups = static_cast<std::size_t>(scheme->record_count());
  shape.not_due_groups = static_cast<std::size_t>(rsUnage->record_count());
  return shape;
}

}  // namespace

std::shared_ptr<Recordset> GetGroupContactAge(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                              std::shared_ptr<Recordset>& rsUnage,
                                              const std::shared_ptr<Dictionary>& prop, GroupAgeCaller caller,
                                              std::shared_ptr<db::Connection> group_connection) {
  assert(prop);
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call_unchecked(sdsn);
  const std::string branch_info = frame::option_text(*prop, "SonCompanyInfo");
  if (branch_info.empty()) {
    throw AutomationError(kGroupConsolidationError, std::string(kSource), missing_branches_message(call.language));
  }
  const std::vector<std::string> entries = split_branch_entries(branch_info);

  // NewLedger passes null and gets the call's own connection. clsBillAgaAna's connection may
  // already be inside a transaction, which ClaimedWorkTable turns into a savepoint.
  std::shared_ptr<db::Connection> cn = group_connection
                                           ? std::move(group_connection)
                                           : std::shared_ptr<db::Connection>(call.ds().UnCommittedConnection());
  ClaimedWorkTable table(*cn, std::string(kGroupAgeTable),
                         create_group_age_table(table_shape(sdsn, rsUnage.get(), *prop)), kSource,
                         work_table_busy_message(call.language, busy_caption(caller),
                                                 "2.或者是上次操作意外退出，那么请到数据库删除表tmpArGroupAgeLdg"));
  {
    // Scoped to the branch loop, so prop gets its keys back as the caller had them before the rows
    // are read and the table is finished.
    GroupModeOptions keys(*prop, cn, sdsn);
    for_each_branch(entries, keys, kSource, [&](const Branch& branch) {
      // rsUnage goes in at index 2 and is read back after each run. Each branch therefore gets
      // what the previous one handed back, and the caller's rsUnage ends up as the last branch's.
      std::vector<Variant> args{Variant(branch.descriptor), Variant(arp), Variant(rsUnage), Variant(prop)};
      run_branch_report("GetContactAge", args);
      // What the branch hands back is what the next branch gets.
      rsUnage = args[2].to_recordset("rsUnage");
    });
  }

  // The rows are read before finish, because finish drops the table.
  std::shared_ptr<Recordset> result = Recordset::from_rowset(frame::query_rows(*cn, group_age_rows()));
  table.finish();
  return result;
}

}  // namespace qomar::group
