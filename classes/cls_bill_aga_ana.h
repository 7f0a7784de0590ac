// qomarLedger.clsBillAgaAna: bill aging by contact, also for group consolidation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "classes/public_class.h"
#include "platform/connection_object.h"
#include "platform/recordset.h"

namespace qomar::classes {

class clsBillAgaAna : public PublicClass<clsBillAgaAna> {
 public:
  static constexpr std::string_view kClassName = "clsBillAgaAna";
  static constexpr std::string_view kProgId = "qomarLedger.clsBillAgaAna";
  static const MethodTable<clsBillAgaAna>& method_table();

  // The bill aging by customer or by document (aging/bill/bill_age.h);
  // Nothing in group mode or after any error.
  std::shared_ptr<Recordset> GetContactAge(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);

  // The contact aging of a group over its branches' databases, on the
  // caller's connection `cnn` to the group's database
  // (group/contact_age/group_contact_age.h).
  std::shared_ptr<Recordset> GetGroupContactAge(const std::string& sdsn, bool arp, std::shared_ptr<Recordset>& rsUnage,
                                                std::shared_ptr<Dictionary>& prop,
                                                const std::shared_ptr<ConnectionObject>& cnn);
};

}  // namespace qomar::classes
