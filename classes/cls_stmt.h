// qomarLedger.clsStmt: the currency list and the bill statement.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "classes/public_class.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::classes {

class clsStmt : public PublicClass<clsStmt> {
 public:
  static constexpr std::string_view kClassName = "clsStmt";
  static constexpr std::string_view kProgId = "qomarLedger.clsStmt";
  static const MethodTable<clsStmt>& method_table();

  // Every column of every currency whose id is above 0, ordered by id. No
  // access check.
  std::shared_ptr<Recordset> GetCur(const std::string& sdsn);

  // The bill statement (statements/bill/bill_statement.h).
  std::shared_ptr<Recordset> GetContactStmt(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
};

}  // namespace qomar::classes
