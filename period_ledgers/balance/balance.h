// CRPDataLdg.GetSMSGenLdg: the closing balance per contact and currency at
// one period, on the machinery of the period general ledger.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::period_ledgers {

// Every error is raised with the source "QomArLedger.NewContract.GetSMSGenLdg":
// a refused access with the caption "无汇总表权限！", an invalid "FEndPeriod"
// with "查询期间非法！", an unknown "FCurrencyName" with "查询币种名称非法！".
std::shared_ptr<Recordset> GetSMSGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                        const Dictionary& prop);

}  // namespace qomar::period_ledgers
