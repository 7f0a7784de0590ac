#include "classes/crp_data_ldg.h"

namespace qomar::classes {

const MethodTable<CRPDataLdg>& CRPDataLdg::method_table() {
  static const MethodTable<CRPDataLdg> table;
  return table;
}

}  // namespace qomar::classes
