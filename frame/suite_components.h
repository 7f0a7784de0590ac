// The suite's sibling components as the frame and the reports call them.
//
// Each component is created by its ProgID from the Registry (through the
// object context where the caller works in the transaction server), and the
// caller casts the created object to one of these interfaces. A component
// implements one interface and also `invoke`, so that callers working by name
// reach it as well. Every call passes the whole connection descriptor
// (`CParse::PropsString`) where a descriptor is named. A component refuses or
// fails by raising an AutomationError, which reaches the report unchanged
// unless the caller says it is caught.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation_error.h"
#include "platform/automation_object.h"
#include "platform/date.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"
#include "platform/object_context.h"
#include "platform/recordset.h"
#include "platform/variant.h"

namespace qomar::frame {

// QOMBase.SecurityInfo: the user's rights to run reports.
class SecurityInfo : public AutomationObject {
 public:
  static constexpr std::string_view kProgId = "QOMBase.SecurityInfo";

  // Returns when the user named by the descriptor may run the object
  // (`object_type`, `object_id`) with `access_type`; raises to refuse.
  virtual void AccessCheck(const std::string& sdsn, int32_t& object_type, int32_t& object_id, int32_t& access_type,
                           bool flag, const std::string& source) = 0;
  virtual int16_t GetCurrentUserID(const std::string& sdsn) = 0;
  virtual bool IsAdministrator(const std::string& sdsn) = 0;
};

// QOMBase.DataAccess: row-level access rules.
class DataAccess : public AutomationObject {
 public:
  static constexpr std::string_view kProgId = "QOMBase.DataAccess";

  // True when row access applies to the user.
  virtual bool IsUsed(const std::string& sdsn, int16_t user_id) = 0;
  // The user's row-access information for `tables` (a Vector of Dictionary
  // entries with "Table"): an object that GetAccessDataSQL accepts.
  virtual Variant GetRowAccessInfo2(const std::string& sdsn, int16_t user_id, Vector& tables) = 0;
  // For `links` (a Vector of Dictionary entries with "DataTable",
  // "DataTableAs", "DataCol", "BillTableAs", "BillCol"): a Dictionary with
  // "From" (joins that can follow a FROM list) and "Where" (a condition).
  virtual std::shared_ptr<Dictionary> GetAccessDataSQL(Vector& links, Variant& row_access_info) = 0;
};

// qomarSystem.SystemProfile: the suite settings.
class SystemProfile : public AutomationObject {
 public:
  static constexpr std::string_view kProgId = "qomarSystem.SystemProfile";

  // The settings rows matching `filter` (a condition on the settings table,
  // such as " FKey like 'FItemClassAR%' "), with at least an `FKey` field.
  virtual std::shared_ptr<Recordset> GetList(const std::string& sdsn, const std::string& filter) = 0;
  // The value of a setting as text.
  virtual std::string GetSysProfile(const std::string& sdsn, const std::string& category, const std::string& key,
                                    int32_t flag) = 0;
};

// QomPeriod.clsPeriodInfo: the accounting calendar.
class PeriodInfo : public AutomationObject {
 public:
  static constexpr std::string_view kProgId = "QomPeriod.clsPeriodInfo";

  // The accounting year that contains `date`; `period` is set to its period.
  virtual int32_t GetPeriod(const std::string& sdsn, Date& date, int32_t& period) = 0;
};

// QOMRESLOADER.Loader: caption translations.
class ResourceLoader : public AutomationObject {
 public:
  static constexpr std::string_view kProgId = "QOMRESLOADER.Loader";

  virtual void SetResFileBaseName(const std::string& base_name) = 0;
  virtual void SetLanguageID(const std::string& language) = 0;
  // The caption in the set language for a Chinese caption.
  virtual std::string LoadString(const std::string& key) = 0;
  virtual void Unload() = 0;
};

// WTErrorHandle.CheckADOError: which database errors count as errors.
class CheckADOError : public AutomationObject {
 public:
  static constexpr std::string_view kProgId = "WTErrorHandle.CheckADOError";

  // True for an error, false for a warning or an informational message.
  virtual bool IsError(db::ErrorInfo& error) = 0;
};

// qomarAna.RPAgeGroup: aging schemes.
class AgeGroup : public AutomationObject {
 public:
  static constexpr std::string_view kProgId = "qomarAna.RPAgeGroup";

  // The age groups of the default scheme, in the order they are tried, each
  // with an integer `FMaxDay`; the first stands for amounts not overdue.
  virtual std::shared_ptr<Recordset> GetList2(std::string& sdsn) = 0;
  // `kind` 0: the age groups, 1: the not-due groups, of the named scheme.
  virtual std::shared_ptr<Recordset> GetList2(const std::string& sdsn, int16_t kind, const std::string& scheme) = 0;
};

// QomArAdjustRate.clsAdjustRateInfo: exchange-adjustment settings.
class AdjustRateInfo : public AutomationObject {
 public:
  static constexpr std::string_view kProgId = "QomArAdjustRate.clsAdjustRateInfo";

  // True when exchange adjustments are booked against accounts.
  virtual bool GetIsCheckAccount(const std::string& sdsn) = 0;
};

// Error of a created component that does not offer the interface asked for.
inline constexpr int32_t kNoInterface = static_cast<int32_t>(0x80004002);

// A new instance of the component `Interface`, created through the object
// context of the calling thread. An unregistered ProgID raises the platform's
// invalid-class-string error; a registered object of another kind raises
// kNoInterface.
template <class Interface>
std::shared_ptr<Interface> create_component() {
  std::shared_ptr<AutomationObject> object = ObjectContext::current().create_instance(Interface::kProgId);
  auto component = std::dynamic_pointer_cast<Interface>(object);
  if (!component) {
    throw AutomationError(kNoInterface, std::string(Interface::kProgId),
                          std::string(Interface::kProgId) + " created an object without the expected interface");
  }
  return component;
}

}  // namespace qomar::frame
