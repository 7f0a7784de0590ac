#include "classes/cls_bill_aga_ana.h"

#include "aging/bill/bill_age.h"

namespace qomar::classes {

std::shared_ptr<Recordset> clsBillAgaAna::GetContactAge(const std::string& sdsn, bool arp,
                                                        std::shared_ptr<Dictionary>& prop) {
  return aging::GetBillContactAge(state(), sdsn, arp, report_options(prop));
}

const MethodTable<clsBillAgaAna>& clsBillAgaAna::method_table() {
  static const MethodTable<clsBillAgaAna> table = [] {
    MethodTable<clsBillAgaAna> methods;
    add_report_method(methods, "GetContactAge", &clsBillAgaAna::GetContactAge, "Recordset");
    return methods;
  }();
  return table;
}

}  // namespace qomar::classes
