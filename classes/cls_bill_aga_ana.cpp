#include "classes/cls_bill_aga_ana.h"

namespace qomar::classes {

const MethodTable<clsBillAgaAna>& clsBillAgaAna::method_table() {
  static const MethodTable<clsBillAgaAna> table;
  return table;
}

}  // namespace qomar::classes
