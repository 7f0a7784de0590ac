/*
 * Implements clsBillAgaAna's two aging methods by forwarding to the aging and group code with the
 * object's state. method_table maps each method name to a call that turns the late-bound Variant
 * arguments into typed ones, runs the method and writes the by-reference arguments back into
 * `args` for the caller.
 */
#include "classes/cls_bill_aga_ana.h"

#include "aging/bill/bill_age.h"
#include "group/contact_age/group_contact_age.h"

namespace qomar::classes {

std::shared_ptr<Recordset> clsBillAgaAna::GetContactAge(const std::string& sdsn, bool arp,
                                                        std::shared_ptr<Dictionary>& prop) {
  return aging::GetBillContactAge(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> clsBillAgaAna::GetGroupContactAge(const std::string& sdsn, bool arp,
                                                             std::shared_ptr<Recordset>& rsUnage,
                                                             std::shared_ptr<Dictionary>& prop,
                                                             const std::shared_ptr<ConnectionObject>& cnn) {
  // Its result is discarded; group::GetGroupContactAge receives `prop` itself.
  report_options(prop);
  // A missing connection object and one without an open connection both raise the same
  // object-required error.
  if (!cnn || !cnn->connection()) {
    throw AutomationError(hresult::kObjectRequired, std::string(frame::kLibrarySource),
                          "object required: the connection \"cnn\" to the group's database is Nothing");
  }
  return group::GetGroupContactAge(state(), sdsn, arp, rsUnage, prop, group::GroupAgeCaller::BillAgaAna,
                                   cnn->connection());
}

const MethodTable<clsBillAgaAna>& clsBillAgaAna::method_table() {
  static const MethodTable<clsBillAgaAna> table = [] {
    MethodTable<clsBillAgaAna> methods;
    add_report_method(methods, "GetContactAge", &clsBillAgaAna::GetContactAge, "Recordset");
    methods.add(
        {"GetGroupContactAge",
         {{"sdsn", "String"},
          {"arp", "Boolean"},
          {"rsUnage", "Recordset", true},
          {"prop", "Dictionary", true},
          {"cnn", "Connection", true}},
         "Recordset"},
        [](clsBillAgaAna& self, std::vector<Variant>& args) {
          std::shared_ptr<Recordset> unage = args[2].to_recordset("rsUnage");
          // An omitted prop becomes a fresh empty dictionary.
          std::shared_ptr<Dictionary> prop = args[3].is_empty() ? Dictionary::create() : args[3].to_dictionary("prop");
          std::shared_ptr<ConnectionObject> cnn;
          // cnn stays null unless a non-Nothing object was passed, and GetGroupContactAge then
          // raises.
          if (args[4].is_object() && !args[4].is_nothing()) cnn = args[4].to_object_as<ConnectionObject>("cnn");
          Variant result(self.GetGroupContactAge(args[0].to_string("sdsn"), args[1].to_bool("arp"), unage, prop, cnn));
          // The write-back happens after the call, so a recordset or dictionary the method
          // replaced is what the caller sees.
          args[2] = Variant(unage);
          args[3] = Variant(prop);
          return result;
        });
    return methods;
  }();
  return table;
}

}  // namespace qomar::classes
