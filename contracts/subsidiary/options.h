// The options of Contract.GetSubLdg, read once with their types.
#pragma once

#include <cstdint>
#include <string>

#include "frame/period_index.h"
#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::contracts {

enum class SubRangeMode { kPeriod, kDocumentDate, kPostingDate };

// "cmbBillType0": which documents the ledger lists.
enum class SubBillType {
  kInvoices = 0,
  kBills = 1,
  kSettlements = 2,
  kReversedPrepayments = 3,
  kPrepayments = 4,
  kAll = 5
};

struct ContractSubLdgOptions {
  int32_t item_class = 0;  // "FItemClassID"
  SubRangeMode mode = SubRangeMode::kPeriod;
  Date date_from;  // date modes
  Date date_to;
  frame::YearPeriod start;  // period mode
  frame::YearPeriod end;
  std::string item_from;  // "sItemNoStart": also the contact of the opening lookups
  std::string item_to;
  int32_t currency_id = 0;
  SubBillType bill_type = SubBillType::kInvoices;
  int32_t sub_bill_type = 0;  // "SubBillType"
  bool on_sale = false;
  bool stock_unbilled = false;  // "chkStockUnBill": estimates (all documents, local currency)
  bool expense = false;         // "chkExpense": processing costs (payable, all documents, local currency)
  bool include_unchecked = false;
  bool hide_occ_zero = false;
  bool hide_balance_zero = false;
  bool by_manager = false;  // "chkManager"
  std::string department_from;
  std::string department_to;
  std::string employee_from;
  std::string employee_to;
  std::string account_from;
  std::string account_to;

  bool account_given() const { return !account_from.empty() || !account_to.empty(); }
};

// Reads the options. "cmbBillType0" must be 0 to 5; the period range is
// required in period mode and the date range in the date modes.
ContractSubLdgOptions read_contract_sub_ldg_options(const Dictionary& prop);

}  // namespace qomar::contracts
