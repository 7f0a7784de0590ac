/*
 * Implements clsStmt's currency list and bill statement by forwarding each to the statements code
 * with the object's state. method_table registers both for late-bound calls.
 */
#include "classes/cls_stmt.h"

#include "statements/bill/bill_statement.h"
#include "statements/currencies/currency_list.h"

namespace qomar::classes {

std::shared_ptr<Recordset> clsStmt::GetCur(const std::string& sdsn) { return statements::GetCur(state(), sdsn); }

std::shared_ptr<Recordset> clsStmt::GetContactStmt(const std::string& sdsn, bool arp,
                                                   std::shared_ptr<Dictionary>& prop) {
  return statements::GetBillStmt(state(), sdsn, arp, report_options(prop));
}

const MethodTable<clsStmt>& clsStmt::method_table() {
  static const MethodTable<clsStmt> table = [] {
    MethodTable<clsStmt> methods;
    // GetCur takes only `sdsn`, not the (sdsn, arp, prop) shape, so it is registered by hand
    // rather than through add_report_method.
    methods.add({"GetCur", {{"sdsn", "String"}}, "Recordset"}, [](clsStmt& self, std::vector<Variant>& args) {
      return Variant(self.GetCur(args[0].to_string("sdsn")));
    });
    add_report_method(methods, "GetContactStmt", &clsStmt::GetContactStmt, "Recordset");
    return methods;
  }();
  return table;
}

}  // namespace qomar::classes
