/*
 * Implements qomarLedger.Contract, whose report methods forward to the contracts, ledgers and
 * group code with the object's state and the options `prop`. AccessData and GetUnCkeckInit take no
 * descriptor and work on the data source that an earlier report call left in that state, so a
 * report call must come first. method_table maps each name to a late-bound call, converting
 * Variant arguments and writing by-reference ones back.
 */
#include "classes/contract.h"

#include "contracts/execution/detail.h"
#include "contracts/execution/lines.h"
#include "contracts/execution/sum.h"
#include "contracts/general/general_ledger.h"
#include "contracts/sources/on_sale.h"
#include "contracts/subsidiary/subsidiary_ledger.h"
#include "frame/row_access.h"
#include "group/general_ledger/group_gen_ldg.h"
#include "ledgers/initial/initial_ledger.h"
#include "ledgers/subsidiary/subsidiary_ledger.h"

namespace qomar::classes {

void Contract::AccessData(const std::string& strAlias, std::shared_ptr<Dictionary>& dictRightAccess) {
  // The data source is the one stored by this object's last report call.
  frame::AccessData(state().data_source(), strAlias, dictRightAccess);
}

// Each report method passes the options through report_options before the contract code sees them.
std::shared_ptr<Recordset> Contract::GetGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop) {
  return contracts::GetGenLdg(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> Contract::GetSubLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop) {
  return contracts::GetSubLdg(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> Contract::GetContractExeDetail(const std::string& sdsn, bool arp,
                                                          std::shared_ptr<Dictionary>& prop) {
  return contracts::GetContractExeDetail(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> Contract::GetContractExeSum(const std::string& sdsn, bool arp,
                                                       std::shared_ptr<Dictionary>& prop) {
  return contracts::GetContractExeSum(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> Contract::GetContractReport(const std::string& sdsn, bool arp,
                                                       std::shared_ptr<Dictionary>& prop) {
  return contracts::GetContractReport(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> Contract::GetGenInitLdg(const std::string& sdsn, bool arp,
                                                   std::shared_ptr<Dictionary>& prop) {
  // The two init ledgers come from the ledgers code's contract variants, not from the contracts
  // code.
  return ledgers::GetContractGenInitLdg(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> Contract::GetSubInitLdg(const std::string& sdsn, bool arp,
                                                   std::shared_ptr<Dictionary>& prop) {
  return ledgers::GetContractSubInitLdg(state(), sdsn, arp, report_options(prop));
}

// The same sums as the ledger's own; the department and employee filter of
// both is the frame's.
void Contract::GetUnCkeckInit(Currency& mMustAmount, Currency& mMustAmountFor, Currency& mRPAmount,
                              Currency& mRPAmountFor, int32_t iBillType, int32_t CustomerID, int32_t DepartmentID,
                              const std::string& DepartmentNumber, int32_t EmployeeID, int32_t CurrencyID,
                              int32_t iYear, int32_t iPeriod, bool arp, bool bFlag, bool bQueryByManager) {
  // Without an earlier report call there is no data source to read, so this raises object-required
  // instead of querying.
  if (!state().data_source()) {
    throw AutomationError(hresult::kObjectRequired, std::string(frame::kLibrarySource),
                          "Contract.GetUnCkeckInit needs the data source of an earlier report call on the same object");
  }
  ledgers::GetUnCkeckInit(state().data_source(), mMustAmount, mMustAmountFor, mRPAmount, mRPAmountFor, iBillType,
                          CustomerID, DepartmentID, DepartmentNumber, EmployeeID, CurrencyID, iYear, iPeriod, arp,
                          bFlag, bQueryByManager);
}

std::string Contract::GetOnSaleForGenLdg(const std::string& /*sdsn*/, bool arp, std::shared_ptr<Dictionary>& prop,
                                         const std::string& sFilter, const std::string& /*strLanguage*/,
                                         std::shared_ptr<ConnectionObject>& /*cnn*/) {
  // Only `arp`, the options and `sFilter` reach the query builder.
  return contracts::GetOnSaleForGenLdg(arp, report_options(prop), sFilter);
}

std::shared_ptr<Recordset> Contract::GetGroupGenLdg(const std::string& sdsn, bool arp,
                                                    std::shared_ptr<Dictionary>& prop) {
  // As in clsBillAgaAna, the result is discarded and the group code receives `prop` itself.
  report_options(prop);
  return group::GetGroupGenLdg(state(), sdsn, arp, prop);
}

const MethodTable<Contract>& Contract::method_table() {
  static const MethodTable<Contract> table = [] {
    MethodTable<Contract> methods;
    methods.add({"AccessData", {{"strAlias", "String"}, {"dictRightAccess", "Dictionary", true}}, ""},
                [](Contract& self, std::vector<Variant>& args) {
                  std::shared_ptr<Dictionary> access;
                  // dictRightAccess is optional. Missing or Nothing leaves `access` null for
                  // frame::AccessData.
                  if (args[1].is_object() && !args[1].is_nothing()) access = args[1].to_dictionary("dictRightAccess");
                  self.AccessData(args[0].to_string("strAlias"), access);
                  // The dictionary is written back so the by-reference parameter carries the
                  // result to the caller.
                  args[1] = Variant(access);
                  return Variant();
                });
    add_report_method(methods, "GetGenLdg", &Contract::GetGenLdg, "Recordset");
    add_report_method(methods, "GetSubLdg", &Contract::GetSubLdg, "Recordset");
    add_report_method(methods, "GetContractExeDetail", &Contract::GetContractExeDetail, "Recordset");
    add_report_method(methods, "GetContractExeSum", &Contract::GetContractExeSum, "Recordset");
    add_report_method(methods, "GetContractReport", &Contract::GetContractReport, "Recordset");
    add_report_method(methods, "GetGenInitLdg", &Contract::GetGenInitLdg, "Recordset");
    add_report_method(methods, "GetSubInitLdg", &Contract::GetSubInitLdg, "Recordset");
    add_unchecked_init_method(methods);
    methods.add(
        {"GetOnSaleForGenLdg",
         {{"sdsn", "String"},
          {"arp", "Boolean"},
          {"prop", "Dictionary", true},
          {"sFilter", "String"},
          {"strLanguage", "String"},
          {"cnn", "Connection", true}},
         "String"},
        [](Contract& self, std::vector<Variant>& args) {
          // Unlike clsBillAgaAna's entry, `args[2]` is not reassigned afterwards.
          std::shared_ptr<Dictionary> prop = args[2].is_empty() ? Dictionary::create() : args[2].to_dictionary("prop");
          std::shared_ptr<ConnectionObject> cnn;
          if (args[5].is_object() && !args[5].is_nothing()) {
            // An object of another class becomes null here rather than raising an error. The
            // method ignores cnn either way.
            cnn = std::dynamic_pointer_cast<ConnectionObject>(args[5].to_object("cnn"));
          }
          return Variant(self.GetOnSaleForGenLdg(args[0].to_string("sdsn"), args[1].to_bool("arp"), prop,
                                                 args[3].to_string("sFilter"), args[4].to_string("strLanguage"), cnn));
        });
    add_report_method(methods, "GetGroupGenLdg", &Contract::GetGroupGenLdg, "Recordset");
    return methods;
  }();
  return table;
}

}  // namespace qomar::classes
