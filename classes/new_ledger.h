// qomarLedger.NewLedger: the receivable/payable ledgers, statements, aging
// and analysis reports.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "classes/public_class.h"
#include "platform/recordset.h"

namespace qomar::classes {

class NewLedger : public PublicClass<NewLedger> {
 public:
  static constexpr std::string_view kClassName = "NewLedger";
  static constexpr std::string_view kProgId = "qomarLedger.NewLedger";
  static const MethodTable<NewLedger>& method_table();

  // Returns when the descriptor's user may run the object; the security
  // component's refusal passes unchanged. The result is always Nothing.
  std::shared_ptr<Object> ChkArapRight(const std::string& sdsn, int32_t lObjectType, int32_t lObjectID,
                                       int32_t lAccessType);

  // The general ledger (ledgers/general_ledger.h); Nothing in group mode.
  std::shared_ptr<Recordset> GetGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);

  // The exchange-adjustment list of the current year (ledgers/adjust_rate_list.h).
  std::shared_ptr<Recordset> GetAdjustRate(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
};

}  // namespace qomar::classes
