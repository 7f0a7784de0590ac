#include "classes/new_ledger.h"

#include "ledgers/adjust_rate_list.h"
#include "ledgers/general_ledger.h"
#include "platform/object_context.h"

namespace qomar::classes {

std::shared_ptr<Object> NewLedger::ChkArapRight(const std::string& sdsn, int32_t lObjectType, int32_t lObjectID,
                                                int32_t lAccessType) {
  ObjectContext::current().set_complete();
  state().InitDataSource(sdsn);
  frame::CheckAccess(*state().data_source(), lObjectType, lObjectID, lAccessType,
                     "qomarLedger.NewLedger.ChkArapRight");
  return nullptr;
}

std::shared_ptr<Recordset> NewLedger::GetGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop) {
  return ledgers::GetGenLdg(state(), sdsn, arp, *prop);
}

std::shared_ptr<Recordset> NewLedger::GetAdjustRate(const std::string& sdsn, bool arp,
                                                    std::shared_ptr<Dictionary>& prop) {
  return ledgers::GetAdjustRate(state(), sdsn, arp, *prop);
}

const MethodTable<NewLedger>& NewLedger::method_table() {
  static const MethodTable<NewLedger> table = [] {
    MethodTable<NewLedger> methods;
    methods.add({"ChkArapRight",
                 {{"sdsn", "String"}, {"lObjectType", "Long"}, {"lObjectID", "Long"}, {"lAccessType", "Long"}},
                 "Object"},
                [](NewLedger& self, std::vector<Variant>& args) {
                  return Variant(self.ChkArapRight(args[0].to_string("sdsn"), args[1].to_long("lObjectType"),
                                                   args[2].to_long("lObjectID"), args[3].to_long("lAccessType")));
                });
    add_report_method(methods, "GetGenLdg", &NewLedger::GetGenLdg, "Recordset");
    add_report_method(methods, "GetAdjustRate", &NewLedger::GetAdjustRate, "Object");
    return methods;
  }();
  return table;
}

}  // namespace qomar::classes
