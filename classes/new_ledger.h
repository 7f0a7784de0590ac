// qomarLedger.NewLedger: the receivable/payable ledgers, statements, aging
// and analysis reports.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "classes/public_class.h"
#include "platform/currency.h"
#include "platform/recordset.h"

namespace qomar::classes {

class NewLedger : public PublicClass<NewLedger> {
 public:
  static constexpr std::string_view kClassName = "NewLedger";
  static constexpr std::string_view kProgId = "qomarLedger.NewLedger";
  static const MethodTable<NewLedger>& method_table();

  // Returns when the descriptor's user may run the object; the security
  // component's refusal passes unchanged. The result is always Nothing.
  std::shared_ptr<Object> ChkArapRight(const std::string& sdsn, int32_t lObjectType, int32_t lObjectID,
                                       int32_t lAccessType);

  // The general ledger (ledgers/general/general_ledger.h); Nothing in group mode.
  std::shared_ptr<Recordset> GetGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);

  // The general ledger and the aging of a group over its branches' databases (group/).
  std::shared_ptr<Recordset> GetGroupGenLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetGroupContactAge(const std::string& sdsn, bool arp, std::shared_ptr<Recordset>& rsUnage,
                                                std::shared_ptr<Dictionary>& prop);

  // The exchange-adjustment list of the current year (ledgers/adjust_rate/adjust_rate_list.h).
  std::shared_ptr<Recordset> GetAdjustRate(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);

  // The initial-balance ledgers, per contact and per document (ledgers/initial/initial_ledger.h).
  std::shared_ptr<Recordset> GetGenInitLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetSubInitLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);

  // The aging by customer, document or product (aging/contact_age/contact_age.h);
  // Nothing in group mode.
  std::shared_ptr<Recordset> GetContactAge(const std::string& sdsn, bool arp, std::shared_ptr<Recordset>& rsUnage,
                                           std::shared_ptr<Dictionary>& prop);

  // The subsidiary ledger of one contact (ledgers/subsidiary/subsidiary_ledger.h).
  std::shared_ptr<Recordset> GetSubLdg(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);

  // The contact statements (statements/contact/contact_statement.h).
  // `bShowDetail` splits invoices into their item lines; the method only reads it.
  std::shared_ptr<Recordset> GetContactStmt(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop,
                                            bool& bShowDetail);
  std::shared_ptr<Recordset> GetContactStmt_Old(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop,
                                                bool& bShowDetail);
  // Analysis reports (analysis/): trend analysis.
  std::shared_ptr<Recordset> GetTrendList(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  // Company contact: contracts against invoiced and received amounts or quantities.
  std::shared_ptr<Recordset> GetCompContact(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetCompContactQuy(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  // Interest on open receivables (payables) up to a date.
  std::shared_ptr<Recordset> GetARInt(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  // Contract detail and the contract screens built on it.
  std::shared_ptr<Recordset> GetContractDetail(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetContractDetailForGUI(const std::string& sdsn, bool arp,
                                                     std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetCompContactForGUI(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  std::shared_ptr<Recordset> GetCompContactQuyForGUI(const std::string& sdsn, bool arp,
                                                     std::shared_ptr<Dictionary>& prop);
  // Report data extracts: one figure, or a batch of questions (a Vector of rows).
  Variant GetDataForReport(const std::string& sdsn, bool arp, std::shared_ptr<Dictionary>& prop);
  Variant GetDataForReport2(const std::string& sdsn, const Variant& Params);

  // The unchecked documents of a contact before a period, summed into the
  // four amounts, on the data source of this object's last report call; the
  // object-required error when there was none.
  void GetUnCkeckInit(Currency& mMustAmount, Currency& mMustAmountFor, Currency& mRPAmount, Currency& mRPAmountFor,
                      int32_t iBillType, int32_t CustomerID, int32_t DepartmentID, const std::string& DepartmentNumber,
                      int32_t EmployeeID, int32_t CurrencyID, int32_t iYear, int32_t iPeriod, bool arp, bool bFlag,
                      bool bQueryByManager = false);
};

}  // namespace qomar::classes
