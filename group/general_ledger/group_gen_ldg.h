// NewLedger.GetGroupGenLdg and Contract.GetGroupGenLdg: the receivable or
// payable general ledger of a group, over the accounting databases of its
// branches. Each branch's NewLedger.GetGenLdg appends its rows, tagged with
// the branch's name, to the work table tmpArGroupGenLdg in the group's
// database; the result is the table's content, or with item class 10 one
// line per branch and period row.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::group {

// `sdsn` names the group's database, `prop` the options of the branch
// ledgers and "SonCompanyInfo" (the branches). The run holds the work table
// in a transaction of its own (group/consolidation/work_table.h). Missing
// branches, and another consolidation holding the lock past the wait
// allowed, are the error 0x800440BE; any other error, a branch's included,
// rolls the run back and passes unchanged. `prop` is left with the keys the
// caller gave it.
std::shared_ptr<Recordset> GetGroupGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                          const std::shared_ptr<Dictionary>& prop);

}  // namespace qomar::group
