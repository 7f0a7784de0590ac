#include "classes/contract.h"

#include "frame/row_access.h"

namespace qomar::classes {

void Contract::AccessData(const std::string& strAlias, std::shared_ptr<Dictionary>& dictRightAccess) {
  frame::AccessData(state().data_source(), strAlias, dictRightAccess);
}

const MethodTable<Contract>& Contract::method_table() {
  static const MethodTable<Contract> table = [] {
    MethodTable<Contract> methods;
    methods.add({"AccessData", {{"strAlias", "String"}, {"dictRightAccess", "Dictionary", true}}, ""},
                [](Contract& self, std::vector<Variant>& args) {
                  std::shared_ptr<Dictionary> access;
                  if (args[1].is_object() && !args[1].is_nothing()) access = args[1].to_dictionary("dictRightAccess");
                  self.AccessData(args[0].to_string("strAlias"), access);
                  args[1] = Variant(access);
                  return Variant();
                });
    return methods;
  }();
  return table;
}

}  // namespace qomar::classes
