// qomarLedger.Contract: contract ledgers and execution reports.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "classes/public_class.h"
#include "platform/connection_object.h"
#include "platform/currency.h"
#include "platform/recordset.h"

namespace qomar::classes {

class Contract : public PublicClass<Contract> {
 public:
  static constexpr std::string_view kClassName = "Contract";
  static constexpr std::string_view kProgId = "qomarLedger.Contract";
  static const MethodTable<Contract>& method_table();

  std::shared_ptr<Recordset> GetGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetSubLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetContractExeDetail(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetContractExeSum(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetContractReport(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetGenInitLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetSubInitLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  // NewLedger.GetUnCkeckInit on the data source of this object's last report call.
  void GetUnCkeckInit(Currency& mMustAmount, Currency& mMustAmountFor, Currency& mRPAmount, Currency& mRPAmountFor,
                      int32_t iBillType, int32_t CustomerID, int32_t DepartmentID, const std::string& DepartmentNumber,
                      int32_t EmployeeID, int32_t CurrencyID, int32_t iYear, int32_t iPeriod, bool arp, bool bFlag,
                      bool bQueryByManager = false);

  // The SELECT of goods sent out and not yet invoiced (kind 999) behind the
  // caller's contact filter `sFilter`. It runs no SQL: `sdsn`,
  // `strLanguage` and `cnn` are taken for the callers' sake and not used.
  std::string GetOnSaleForGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop,
                                 const std::string& sFilter, const std::string& strLanguage,
                                 std::shared_ptr<ConnectionObject>& cnn);

  // The row access of the standard links over `strAlias`, with the data
  // source of this object's last report call, written into
  // `dictRightAccess` ("NeedAccess", "From", "Where"). Raises when the object
  // has made no report call yet.
  void AccessData(const std::string& strAlias, std::shared_ptr<Dictionary>& dictRightAccess);

  // The general ledger of a group over its branches' databases, each branch
  // run by NewLedger.GetGenLdg (group/general_ledger/group_gen_ldg.h).
  std::shared_ptr<Recordset> GetGroupGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
};

}  // namespace qomar::classes
