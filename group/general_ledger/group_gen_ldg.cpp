/*
 * Runs a group general ledger. It reads the options, claims tmpArGroupGenLdg in a transaction on
 * the call's connection, runs GetGenLdg once per branch in group mode, then selects the rows and
 * finishes the table. With item class 10 the select sums each branch's period rows into lines
 * labelled with translated captions. A throw after the claim rolls everything back through
 * ClaimedWorkTable's destructor.
 */
#include "group/general_ledger/group_gen_ldg.h"

#include <cassert>

#include "frame/caption.h"
#include "frame/query.h"
#include "group/consolidation/branch_reports.h"
#include "group/consolidation/messages.h"
#include "group/consolidation/work_table.h"
#include "group/general_ledger/options.h"
#include "group/general_ledger/sql.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"

namespace qomar::group {

namespace {

// The source of the consolidation's own errors, as callers know it.
constexpr std::string_view kSource = "qomarLedger.NewLeder.GetGroupGenLdg";

}  // namespace

std::shared_ptr<Recordset> GetGroupGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                          const std::shared_ptr<Dictionary>& prop) {
  assert(prop);
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call_unchecked(sdsn);
  const GroupGenLdgOptions o = read_group_gen_ldg_options(*prop);
  if (o.branch_info.empty()) {
    throw AutomationError(kGroupConsolidationError, std::string(kSource), missing_branches_message(call.language));
  }
  const std::vector<std::string> entries = split_branch_entries(o.branch_info);

  std::shared_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  ClaimedWorkTable table(*cn, std::string(kGroupGenLdgTable), create_group_gen_ldg_table(), kSource,
                         work_table_busy_message(call.language, "1.其它用户正在读取集团汇总表，请稍后再操作",
                                                 "2.或者是上次操作意外退出，那么请到数据库删除表tmpArGroupGenLdg"));
  {
    // No descriptor is passed, so no sDsn key is written for the branch ledgers.
    GroupModeOptions keys(*prop, cn, std::nullopt);
    for_each_branch(entries, keys, kSource, [&](const Branch& branch) {
      // Unlike the aging, no argument is read back after a branch runs.
      std::vector<Variant> args{Variant(branch.descriptor), Variant(arp), Variant(prop)};
      run_branch_report("GetGenLdg", args);
    });
  }

  std::string select(group_gen_ldg_rows());
  // Item class 10 replaces the plain select. The three labels are passed in the caller's language.
  if (o.item_class_id == GroupGenLdgOptions::kBranchLines) {
    select = group_gen_ldg_branch_lines({frame::GetCaption("期初余额", call.language),
                                         frame::GetCaption("本期合计", call.language),
                                         frame::GetCaption("本年累计", call.language)});
  }
  // The rows are read before finish, because finish drops the table.
  std::shared_ptr<Recordset> result = Recordset::from_rowset(frame::query_rows(*cn, select));
  table.finish();
  return result;
}

}  // namespace qomar::group
