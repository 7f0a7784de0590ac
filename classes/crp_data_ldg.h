// qomarLedger.CRPDataLdg: the period ledgers, computed from documents period by period.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "classes/public_class.h"
#include "platform/recordset.h"

namespace qomar::classes {

class CRPDataLdg : public PublicClass<CRPDataLdg> {
 public:
  static constexpr std::string_view kClassName = "CRPDataLdg";
  static constexpr std::string_view kProgId = "qomarLedger.CRPDataLdg";
  static const MethodTable<CRPDataLdg>& method_table();

  // The period general ledger (period_ledgers/general/general_ledger.h).
  std::shared_ptr<Recordset> GetGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  // The closing balance per contact and currency at one period (same header).
  std::shared_ptr<Recordset> GetSMSGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  // The period subsidiary ledger (period_ledgers/subsidiary/subsidiary_ledger.h).
  std::shared_ptr<Recordset> GetSubLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
};

}  // namespace qomar::classes
