// What the five public classes share: the state kept between calls (the parsed
// descriptor and the data source of the last call) and the late-bound entry.
//
// A public class derives from PublicClass<Self>, declares each method as a
// typed C++ member, and lists the methods callable by name in a static
// `method_table()`. Adding a report method of the usual shape
// (sdsn, arp, prop) takes one member and one table line:
//
//   // new_ledger.h
//   std::shared_ptr<Recordset> GetGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
//   // new_ledger.cpp
//   std::shared_ptr<Recordset> NewLedger::GetGenLdg(const std::string& sdsn, bool arp,
//                                                   std::shared_ptr<Dictionary>& prop) {
//     return ledgers::GetGenLdg(state(), sdsn, arp, report_options(prop));
//   }
//   ... method_table():  add_report_method(table, "GetGenLdg", &NewLedger::GetGenLdg, "Recordset");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame_errors.h"
#include "frame/report_call.h"
#include "platform/automation_error.h"
#include "platform/automation_object.h"
#include "platform/currency.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"

namespace qomar::classes {

// An object whose methods without a descriptor (NewLedger.GetUnCkeckInit)
// read the data source an earlier call of the same object made. A caller that
// makes no such earlier call (the command line) gives the object its
// descriptor directly.
class DescriptorHolder {
 public:
  virtual ~DescriptorHolder() = default;
  // Parses `sdsn` and makes the object's data source, as a report call does first.
  virtual void init_data_source(std::string_view sdsn) = 0;
};

template <class Self>
class PublicClass : public AutomationObject, public DescriptorHolder {
 public:
  void init_data_source(std::string_view sdsn) override { state_.InitDataSource(sdsn); }

  std::string type_name() const override { return std::string(Self::kClassName); }

  // Calls a method of `Self::method_table()` by name. By-reference arguments
  // are written back into `args`. A database error reaches a late-bound
  // caller as the automation error the database client raises; every other
  // error passes unchanged.
  Variant invoke(std::string_view method, std::vector<Variant>& args) override {
    try {
      return Self::method_table().invoke(static_cast<Self&>(*this), Self::kClassName, method, args);
    } catch (const db::DbError& error) {
      throw AutomationError::from_db_error(error);
    }
  }

  // The parsed descriptor and data source of the last call.
  frame::ReportObjectState& state() { return state_; }

 private:
  frame::ReportObjectState state_;
};

// The options of a report method called through the typed interface. A null
// `prop` raises the object-required error, as Nothing does for a late-bound
// caller.
inline Dictionary& report_options(const std::shared_ptr<Dictionary>& prop) {
  if (!prop) {
    throw AutomationError(hresult::kObjectRequired, std::string(frame::kLibrarySource),
                          "object required: the options dictionary \"prop\" is Nothing");
  }
  return *prop;
}

// The parameters of the usual report method: sdsn, arp, prop.
inline std::vector<ParamInfo> report_params() {
  return {{"sdsn", "String"}, {"arp", "Boolean"}, {"prop", "Dictionary", true}};
}

// Registers `method` (sdsn, arp, prop) for late-bound calls under `name`.
// `returns` names the result ("Recordset", "Object", "Variant"); `prop` is
// written back, so a method that replaces it hands the new one to the caller.
template <class Self, class Result>
void add_report_method(MethodTable<Self>& table, std::string name,
                       Result (Self::*method)(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop),
                       std::string returns) {
  table.add({std::move(name), report_params(), std::move(returns)}, [method](Self& self, std::vector<Variant>& args) {
    std::shared_ptr<Dictionary> prop = args[2].is_empty() ? Dictionary::create() : args[2].to_dictionary("prop");
    Variant result((self.*method)(args[0].to_string("sdsn"), args[1].to_bool("arp"), prop));
    args[2] = Variant(prop);
    return result;
  });
}

// Registers `Self::GetUnCkeckInit`, the unaudited initial amounts of one
// contact: four Currency amounts written back, then the contact, department,
// employee, currency, year and period it reads them for.
template <class Self>
void add_unchecked_init_method(MethodTable<Self>& table) {
  table.add({"GetUnCkeckInit",
             {{"mMustAmount", "Currency", true},
              {"mMustAmountFor", "Currency", true},
              {"mRPAmount", "Currency", true},
              {"mRPAmountFor", "Currency", true},
              {"iBillType", "Long"},
              {"CustomerID", "Long"},
              {"DepartmentID", "Long"},
              {"DepartmentNumber", "String"},
              {"EmployeeID", "Long"},
              {"CurrencyID", "Long"},
              {"iYear", "Long"},
              {"iPeriod", "Long"},
              {"arp", "Boolean"},
              {"bFlag", "Boolean"},
              {"bQueryByManager", "Boolean", false, true, Variant(false)}},
             ""},
            [](Self& self, std::vector<Variant>& args) {
              Currency amounts[4] = {args[0].to_currency("mMustAmount"), args[1].to_currency("mMustAmountFor"),
                                     args[2].to_currency("mRPAmount"), args[3].to_currency("mRPAmountFor")};
              self.GetUnCkeckInit(amounts[0], amounts[1], amounts[2], amounts[3], args[4].to_long("iBillType"),
                                  args[5].to_long("CustomerID"), args[6].to_long("DepartmentID"),
                                  args[7].to_string("DepartmentNumber"), args[8].to_long("EmployeeID"),
                                  args[9].to_long("CurrencyID"), args[10].to_long("iYear"), args[11].to_long("iPeriod"),
                                  args[12].to_bool("arp"), args[13].to_bool("bFlag"),
                                  args[14].to_bool("bQueryByManager"));
              for (int i = 0; i < 4; ++i) args[i] = Variant(amounts[i]);
              return Variant();
            });
}

}  // namespace qomar::classes
