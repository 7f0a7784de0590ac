/*
 * Implements CRPDataLdg's period ledgers by forwarding each of its three report methods to the
 * period_ledgers code. Each passes the object's state, the descriptor, the receivable/payable flag
 * and the options that report_options returns for `prop`.
 */
#include "classes/crp_data_ldg.h"

#include "period_ledgers/balance/balance.h"
#include "period_ledgers/general/general_ledger.h"
#include "period_ledgers/subsidiary/subsidiary_ledger.h"

namespace qomar::classes {

std::shared_ptr<Recordset> CRPDataLdg::GetGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop) {
  return period_ledgers::GetGenLdg(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> CRPDataLdg::GetSMSGenLdg(const std::string& sdsn, bool arp,
                                                    std::shared_ptr<Dictionary>& prop) {
  return period_ledgers::GetSMSGenLdg(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> CRPDataLdg::GetSubLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop) {
  return period_ledgers::GetSubLdg(state(), sdsn, arp, report_options(prop));
}

const MethodTable<CRPDataLdg>& CRPDataLdg::method_table() {
  // The table is a function-local static, built by the lambda on the first call. C++ makes that
  // initialization run once even under concurrent calls.
  static const MethodTable<CRPDataLdg> table = [] {
    MethodTable<CRPDataLdg> methods;
    add_report_method(methods, "GetGenLdg", &CRPDataLdg::GetGenLdg, "Recordset");
    add_report_method(methods, "GetSMSGenLdg", &CRPDataLdg::GetSMSGenLdg, "Recordset");
    add_report_method(methods, "GetSubLdg", &CRPDataLdg::GetSubLdg, "Recordset");
    return methods;
  }();
  return table;
}

}  // namespace qomar::classes
