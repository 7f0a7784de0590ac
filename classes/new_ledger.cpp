/*
 * Implements each NewLedger method by handing the object's shared state and the checked options
 * dictionary to a report family's free function, and builds the table through which late-bound
 * callers reach these methods by name. Report methods pass prop through report_options first, so a
 * null dictionary raises the object-required error before any report code runs. The table's
 * wrappers convert the Variant arguments and replace an Empty prop with a new dictionary. After
 * the call they write the by-reference arguments back into the argument vector. GetUnCkeckInit
 * takes no descriptor and reads the data source that an earlier call stored in the shared state.
 */
#include "classes/new_ledger.h"

#include "aging/contact_age/contact_age.h"
#include "analysis/interest/interest.h"
#include "analysis/report_data/report_data.h"
#include "analysis/trend/trend_list.h"
#include "contracts/company_contact/company_contact.h"
#include "contracts/execution/contract_detail.h"
#include "contracts/execution/screen_contact.h"
#include "contracts/execution/screen_detail.h"
#include "contracts/execution/screen_quantity.h"
#include "group/contact_age/group_contact_age.h"
#include "group/general_ledger/group_gen_ldg.h"
#include "ledgers/adjust_rate/adjust_rate_list.h"
#include "ledgers/general/general_ledger.h"
#include "ledgers/initial/initial_ledger.h"
#include "ledgers/subsidiary/subsidiary_ledger.h"
#include "platform/object_context.h"
#include "statements/contact/contact_statement.h"
#include "statements/legacy/legacy_statement.h"

namespace qomar::classes {

std::shared_ptr<Object> NewLedger::ChkArapRight(const std::string& sdsn, int32_t lObjectType, int32_t lObjectID,
                                                int32_t lAccessType) {
  // The context is marked complete before the data source is made, so this step has already
  // happened even when the access check below throws.
  ObjectContext::current().set_complete();
  // Parsing the descriptor stores the data source in the shared state, where a later
  // GetUnCkeckInit on this same object finds it.
  state().InitDataSource(sdsn);
  // A refusal from CheckAccess propagates out as thrown; the string passed last names this method
  // to it.
  frame::CheckAccess(*state().data_source(), lObjectType, lObjectID, lAccessType, "qomarLedger.NewLedger.ChkArapRight");
  // Success is signalled only by returning without an exception; the null pointer is what a
  // late-bound caller receives as Nothing.
  return nullptr;
}

std::shared_ptr<Recordset> NewLedger::GetGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop) {
  // report_options dereferences prop and throws the object-required error when it is null, so the
  // ledger function always receives a real dictionary.
  return ledgers::GetGenLdg(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetGroupGenLdg(const std::string& sdsn, bool arp,
                                                     std::shared_ptr<Dictionary>& prop) {
  // Called only for its null check: the group function takes the shared_ptr itself rather than the
  // Dictionary reference the other families get.
  report_options(prop);
  return group::GetGroupGenLdg(state(), sdsn, arp, prop);
}

std::shared_ptr<Recordset> NewLedger::GetGroupContactAge(const std::string& sdsn, bool arp,
                                                         std::shared_ptr<Recordset>& rsUnage,
                                                         std::shared_ptr<Dictionary>& prop) {
  report_options(prop);
  // GroupAgeCaller::NewLedger tells the group aging code which public class is calling it; rsUnage
  // and prop go by reference, so any replacement made there reaches the caller.
  return group::GetGroupContactAge(state(), sdsn, arp, rsUnage, prop, group::GroupAgeCaller::NewLedger, nullptr);
}

std::shared_ptr<Recordset> NewLedger::GetAdjustRate(const std::string& sdsn, bool arp,
                                                    std::shared_ptr<Dictionary>& prop) {
  return ledgers::GetAdjustRate(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetGenInitLdg(const std::string& sdsn, bool arp,
                                                    std::shared_ptr<Dictionary>& prop) {
  return ledgers::GetGenInitLdg(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetSubInitLdg(const std::string& sdsn, bool arp,
                                                    std::shared_ptr<Dictionary>& prop) {
  return ledgers::GetSubInitLdg(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetSubLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop) {
  return ledgers::GetSubLdg(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetContactStmt(const std::string& sdsn, bool arp,
                                                     std::shared_ptr<Dictionary>& prop, bool& bShowDetail) {
  // bShowDetail is passed through by reference, so the wrapper in add_statement_method writes back
  // whatever value the statement function leaves in it.
  return statements::GetContactStmt(state(), sdsn, arp, report_options(prop), bShowDetail);
}

std::shared_ptr<Recordset> NewLedger::GetContactStmt_Old(const std::string& sdsn, bool arp,
                                                         std::shared_ptr<Dictionary>& prop, bool& bShowDetail) {
  return statements::GetContactStmt_Old(state(), sdsn, arp, report_options(prop), bShowDetail);
}

std::shared_ptr<Recordset> NewLedger::GetTrendList(const std::string& sdsn, bool arp,
                                                   std::shared_ptr<Dictionary>& prop) {
  return analysis::GetTrendList(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetCompContact(const std::string& sdsn, bool arp,
                                                     std::shared_ptr<Dictionary>& prop) {
  return contracts::GetCompContact(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetCompContactQuy(const std::string& sdsn, bool arp,
                                                        std::shared_ptr<Dictionary>& prop) {
  return contracts::GetCompContactQuy(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetARInt(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop) {
  return analysis::GetARInt(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetContractDetail(const std::string& sdsn, bool arp,
                                                        std::shared_ptr<Dictionary>& prop) {
  return contracts::GetContractDetail(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetContractDetailForGUI(const std::string& sdsn, bool arp,
                                                              std::shared_ptr<Dictionary>& prop) {
  return contracts::GetContractDetailForGUI(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetCompContactForGUI(const std::string& sdsn, bool arp,
                                                           std::shared_ptr<Dictionary>& prop) {
  return contracts::GetCompContactForGUI(state(), sdsn, arp, report_options(prop));
}

std::shared_ptr<Recordset> NewLedger::GetCompContactQuyForGUI(const std::string& sdsn, bool arp,
                                                              std::shared_ptr<Dictionary>& prop) {
  return contracts::GetCompContactQuyForGUI(state(), sdsn, arp, report_options(prop));
}

Variant NewLedger::GetDataForReport(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop) {
  return analysis::GetDataForReport(state(), sdsn, arp, report_options(prop));
}

Variant NewLedger::GetDataForReport2(const std::string& sdsn, const Variant& Params) {
  // Unlike the other report methods there is no prop here, so no options check happens; Params
  // goes through unchanged.
  return analysis::GetDataForReport2(state(), sdsn, Params);
}

std::shared_ptr<Recordset> NewLedger::GetContactAge(const std::string& sdsn, bool arp,
                                                    std::shared_ptr<Recordset>& rsUnage,
                                                    std::shared_ptr<Dictionary>& prop) {
  // rsUnage is passed by reference so the aging function can replace it; add_aging_method copies
  // the resulting recordset back to the late-bound caller.
  return aging::GetContactAge(state(), sdsn, arp, rsUnage, report_options(prop));
}

void NewLedger::GetUnCkeckInit(Currency& mMustAmount, Currency& mMustAmountFor, Currency& mRPAmount,
                               Currency& mRPAmountFor, int32_t iBillType, int32_t CustomerID, int32_t DepartmentID,
                               const std::string& DepartmentNumber, int32_t EmployeeID, int32_t CurrencyID,
                               int32_t iYear, int32_t iPeriod, bool arp, bool bFlag, bool bQueryByManager) {
  // No InitDataSource happens here, so the call uses whatever data source the previous report call
  // on this object created; the four Currency references are filled in by the ledger function.
  ledgers::GetUnCkeckInit(state().data_source(), mMustAmount, mMustAmountFor, mRPAmount, mRPAmountFor, iBillType,
                          CustomerID, DepartmentID, DepartmentNumber, EmployeeID, CurrencyID, iYear, iPeriod, arp,
                          bFlag, bQueryByManager);
}

namespace {

// Registers a statement method: sdsn, arp, prop and the optional in/out
// bShowDetail (default False).
void add_statement_method(MethodTable<NewLedger>& methods, std::string name,
                          std::shared_ptr<Recordset> (NewLedger::*method)(const std::string&, bool,
                                                                          std::shared_ptr<Dictionary>&, bool&)) {
  // Starting from the usual sdsn, arp, prop list gives the statement methods the same leading
  // arguments as every add_report_method entry.
  std::vector<ParamInfo> params = report_params();
  // Marked by-reference and optional with a default of false, so a caller that omits it still
  // gives to_bool a value to read at args[3].
  params.push_back({"bShowDetail", "Boolean", true, true, Variant(false)});
  methods.add({std::move(name), std::move(params), "Object"}, [method](NewLedger& self, std::vector<Variant>& args) {
    // An Empty prop becomes a new dictionary, so a late-bound caller that leaves it out does not
    // hit the object-required error that a typed caller gets for null.
    std::shared_ptr<Dictionary> prop = args[2].is_empty() ? Dictionary::create() : args[2].to_dictionary("prop");
    bool show_detail = args[3].to_bool("bShowDetail");
    Variant result((self.*method)(args[0].to_string("sdsn"), args[1].to_bool("arp"), prop, show_detail));
    // Writing both values back after the call lets the caller see a dictionary the method replaced
    // or filled, and any change to the flag.
    args[2] = Variant(prop);
    args[3] = Variant(show_detail);
    return result;
  });
}

// Registers an aging method: sdsn, arp, the not-due groups rsUnage and prop,
// the last two written back.
void add_aging_method(MethodTable<NewLedger>& methods, std::string name,
                      std::shared_ptr<Recordset> (NewLedger::*method)(const std::string&, bool,
                                                                      std::shared_ptr<Recordset>&,
                                                                      std::shared_ptr<Dictionary>&)) {
  methods.add({std::move(name),
               {{"sdsn", "String"}, {"arp", "Boolean"}, {"rsUnage", "Recordset", true}, {"prop", "Dictionary", true}},
               "Recordset"},
              [method](NewLedger& self, std::vector<Variant>& args) {
                // rsUnage has no default; whatever to_recordset yields is what the aging method
                // receives by reference and may replace.
                std::shared_ptr<Recordset> unage = args[2].to_recordset("rsUnage");
                std::shared_ptr<Dictionary> prop =
                    args[3].is_empty() ? Dictionary::create() : args[3].to_dictionary("prop");
                Variant result((self.*method)(args[0].to_string("sdsn"), args[1].to_bool("arp"), unage, prop));
                // Both by-reference arguments are copied back in parameter order, matching the
                // by-reference flags on rsUnage and prop in the table entry above.
                args[2] = Variant(unage);
                args[3] = Variant(prop);
                return result;
              });
}

}  // namespace

// The table is built once on first use; C++ initialises the function-local static thread-safely.
// register_public_class reads its method list, and invoke looks methods up in it on each
// late-bound call.
const MethodTable<NewLedger>& NewLedger::method_table() {
  static const MethodTable<NewLedger> table = [] {
    MethodTable<NewLedger> methods;
    // ChkArapRight has its own four-argument shape, so it is added directly rather than through a
    // helper; its null result is wrapped in a Variant.
    methods.add({"ChkArapRight",
                 {{"sdsn", "String"}, {"lObjectType", "Long"}, {"lObjectID", "Long"}, {"lAccessType", "Long"}},
                 "Object"},
                [](NewLedger& self, std::vector<Variant>& args) {
                  return Variant(self.ChkArapRight(args[0].to_string("sdsn"), args[1].to_long("lObjectType"),
                                                   args[2].to_long("lObjectID"), args[3].to_long("lAccessType")));
                });
    add_report_method(methods, "GetGenLdg", &NewLedger::GetGenLdg, "Recordset");
    // The returns string is what late-bound callers see, which is why GetAdjustRate is listed as
    // Object even though its member returns a Recordset pointer.
    add_report_method(methods, "GetAdjustRate", &NewLedger::GetAdjustRate, "Object");
    add_report_method(methods, "GetSubLdg", &NewLedger::GetSubLdg, "Recordset");
    add_report_method(methods, "GetGenInitLdg", &NewLedger::GetGenInitLdg, "Recordset");
    add_report_method(methods, "GetSubInitLdg", &NewLedger::GetSubInitLdg, "Recordset");
    // The statement helper appends the optional in/out bShowDetail to the usual three parameters.
    add_statement_method(methods, "GetContactStmt", &NewLedger::GetContactStmt);
    add_statement_method(methods, "GetContactStmt_Old", &NewLedger::GetContactStmt_Old);
    add_report_method(methods, "GetTrendList", &NewLedger::GetTrendList, "Recordset");
    add_report_method(methods, "GetCompContact", &NewLedger::GetCompContact, "Recordset");
    add_report_method(methods, "GetCompContactQuy", &NewLedger::GetCompContactQuy, "Recordset");
    add_report_method(methods, "GetARInt", &NewLedger::GetARInt, "Recordset");
    add_report_method(methods, "GetContractDetail", &NewLedger::GetContractDetail, "Recordset");
    add_report_method(methods, "GetContractDetailForGUI", &NewLedger::GetContractDetailForGUI, "Recordset");
    add_report_method(methods, "GetCompContactForGUI", &NewLedger::GetCompContactForGUI, "Recordset");
    add_report_method(methods, "GetCompContactQuyForGUI", &NewLedger::GetCompContactQuyForGUI, "Recordset");
    // Result is deduced as Variant here; the wrapper builds a Variant from whatever the member
    // returns, so a Variant result fits as well as a Recordset pointer.
    add_report_method(methods, "GetDataForReport", &NewLedger::GetDataForReport, "Variant");
    // With no prop to default or write back, Params is handed over as args[1] without any
    // conversion.
    methods.add({"GetDataForReport2", {{"sdsn", "String"}, {"Params", "Variant"}}, "Variant"},
                [](NewLedger& self, std::vector<Variant>& args) {
                  return self.GetDataForReport2(args[0].to_string("sdsn"), args[1]);
                });
    // The aging helper lists rsUnage before prop, so both aging methods take four arguments with
    // the dictionary last.
    add_aging_method(methods, "GetContactAge", &NewLedger::GetContactAge);
    add_report_method(methods, "GetGroupGenLdg", &NewLedger::GetGroupGenLdg, "Recordset");
    add_aging_method(methods, "GetGroupContactAge", &NewLedger::GetGroupContactAge);
    // The shared helper registers GetUnCkeckInit and writes the four amounts back into args[0] to
    // args[3] after the call.
    add_unchecked_init_method(methods);
    return methods;
  }();
  // Returned by reference; the static table lives until the process ends.
  return table;
}

}  // namespace qomar::classes
