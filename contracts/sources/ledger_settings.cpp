/*
 * Reads three suite switches through a system-profile component for the data source the call
 * names. Each switch is true only when the stored text equals the compared value, and the ARP key
 * is prefixed FAR or FAP by side.
 */
#include "contracts/sources/ledger_settings.h"

#include "frame/suite_components.h"

namespace qomar::contracts {

LedgerSettings read_ledger_settings(const frame::ReportCall& call, bool arp) {
  auto profile = frame::create_component<frame::SystemProfile>();
  const std::string sdsn = call.parse().PropsString();
  LedgerSettings s;
  s.is_com = profile->GetSysProfile(sdsn, "IC", "MakeZanGuVoucher", 0) == "0";
  s.roll_back_by_bill = profile->GetSysProfile(sdsn, "IC", "ZanGuDiffMethod", 0) == "1";
  s.pre_need_voucher =
      profile->GetSysProfile(sdsn, "ARP", std::string(arp ? "FAR" : "FAP") + "PreNeedVoucher", 0) == "1";
  return s;
}

}  // namespace qomar::contracts
