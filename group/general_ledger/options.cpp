/*
 * Reads the group general ledger's branch info and item class from the caller's Dictionary into
 * GroupGenLdgOptions.
 */
#include "group/general_ledger/options.h"

#include "frame/options.h"

namespace qomar::group {

GroupGenLdgOptions read_group_gen_ldg_options(const Dictionary& prop) {
  GroupGenLdgOptions o;
  o.branch_info = frame::option_text(prop, "SonCompanyInfo");
  o.item_class_id = frame::option_long(prop, "FItemClassID", 1);
  return o;
}

}  // namespace qomar::group
