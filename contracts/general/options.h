// The options of Contract.GetGenLdg, read once with their types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "contracts/filter/contact_filter.h"
#include "frame/period_index.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"

namespace qomar::contracts {

struct ContractGenLdgOptions {
  frame::YearPeriod start;  // as asked; the ledger raises it to the module's first period
  frame::YearPeriod end;
  std::string contact_from;  // "CustomerNumberFrom"
  std::string contact_to;
  std::string department_from;  // "sDeptNoStart"
  std::string department_to;
  std::string employee_from;  // "sEmpNoStart"
  std::string employee_to;
  std::string trade_from;  // "txtTrade0"
  std::string trade_to;
  std::string region_from;  // "txtDistrinct0"
  std::string region_to;
  int32_t currency_id = 0;         // below 1: all currencies
  int32_t item_class = 0;          // "FItemClassID"
  bool include_unchecked = false;  // "chkUnCheck"
  bool stock_unbilled = false;     // "chkStockUnBill"
  bool hide_occ_zero = false;
  bool hide_balance_zero = false;
  bool by_manager = false;                           // "bQueryByManager"
  bool group_mode = false;                           // "bGetGroupLdg"
  std::shared_ptr<db::Connection> group_connection;  // "cnn", group mode only
  std::string son_company;                           // "SonCompanyName"
  std::string account_from;                          // "sAcctFrom"
  std::string account_to;
  bool on_sale = false;  // "chkOnSale"
  bool expense = false;  // "chkExpense"
  bool grouped = false;  // "chkGroupBy": the level grouping of the result
  GroupBy group_by = GroupBy::kContact;
  int32_t level_from = 0;  // "Level0"
  int32_t level_to = 0;    // "Level1"
  bool show_sum_only = false;

  bool account_given() const { return !account_from.empty() || !account_to.empty(); }
};

// Reads the options; the period range, "CurrencyID" and "FItemClassID" are
// required, and with "chkGroupBy" the level range "Level0".."Level1" must be
// whole numbers from 1 with Level0 <= Level1.
ContractGenLdgOptions read_contract_gen_ldg_options(const Dictionary& prop);

}  // namespace qomar::contracts
