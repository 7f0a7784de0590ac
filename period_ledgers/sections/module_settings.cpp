#include "period_ledgers/sections/module_settings.h"

#include "frame/profile.h"
#include "frame/suite_components.h"

namespace qomar::period_ledgers {

ModuleSettings read_module_settings(const frame::CDataSource& ds, bool arp) {
  const char* voucher_key = arp ? "FARPreNeedVoucher" : "FAPPreNeedVoucher";
  ModuleSettings s;
  s.current = frame::ReadCurrentPeriod(ds, arp);
  s.use = frame::ReadUsePeriod(ds, arp);
  s.periods_per_year = frame::GetMaxPeriod(ds);
  s.advances_need_vouchers = frame::ReadSysProfile(ds, voucher_key, "ARP").to_string(voucher_key) == "1";
  return s;
}

bool estimates_by_hook_quantities(const frame::CDataSource& ds) {
  // Asked of the system-profile component as the contract ledgers ask it, so
  // that both read a missing setting alike: "" is not "0".
  auto profile = frame::create_component<frame::SystemProfile>();
  return profile->GetSysProfile(ds.ParseObject().PropsString(), "IC", "MakeZanGuVoucher", 0) == "0";
}

}  // namespace qomar::period_ledgers
