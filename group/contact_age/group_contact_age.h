// NewLedger.GetGroupContactAge and clsBillAgaAna.GetGroupContactAge: the
// contact aging of a group, over the accounting databases of its branches.
// Each branch's NewLedger.GetContactAge ages its open amounts into the buckets
// of the group's aging scheme and appends its rows, tagged with the branch's
// name, to the work table tmpArGroupAgeLdg in the group's database; the
// result is the table's content.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::group {

// Which class runs the consolidation: their refusal messages differ by one
// character, and clsBillAgaAna works on the caller's connection.
enum class GroupAgeCaller { NewLedger, BillAgaAna };

// `sdsn` names the group's database, `rsUnage` the not-due groups, `prop`
// the options of the branch reports and "SonCompanyInfo" (the branches).
// `group_connection` is the caller's connection to the group database
// (clsBillAgaAna) or null for a connection of the call's own (NewLedger).
// The run holds the work table in a transaction on that connection, or in a
// savepoint of the caller's transaction there (work_table.h). Missing
// branches, and another consolidation holding the lock past the wait
// allowed, are the error 0x800440BE; any other error rolls the run back and
// passes unchanged. `prop` is left with the keys the caller gave it.
std::shared_ptr<Recordset> GetGroupContactAge(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                              std::shared_ptr<Recordset>& rsUnage,
                                              const std::shared_ptr<Dictionary>& prop, GroupAgeCaller caller,
                                              std::shared_ptr<db::Connection> group_connection);

}  // namespace qomar::group
