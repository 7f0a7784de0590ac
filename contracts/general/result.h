// The rows of the contract general ledger's result, read back from the
// ledger table, the total rows per period, and the result's columns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/result_table.h"
#include "platform/db/value.h"

namespace qomar::contracts {

struct ContractGenLdgRow {
  std::string son_company;
  int32_t year = 0;
  int32_t period = 0;
  int32_t item = 0;  // FCustomer: contact, department or employee id
  std::string period_text;
  std::string number;
  std::string name;
  std::string explanation;
  frame::MoneyPair opening;  // FBegAmount
  frame::MoneyPair debit;    // FMustRPAmount
  frame::MoneyPair credit;   // FRPAmount
  frame::MoneyPair ytd_debit;
  frame::MoneyPair ytd_credit;
  frame::MoneyPair ending;
  std::optional<bool> disp_rp_amt_for;
  std::optional<Currency> disp_amt_for;
  std::optional<Currency> disp_end_bal;
  int32_t sum_sort = 0;
  int32_t amount_decimal = 0;

  friend bool operator==(const ContractGenLdgRow&, const ContractGenLdgRow&) = default;
};

// The rows of the ledger table as read; Null amounts count as 0. The marks
// are set as the result shows them on data rows.
std::vector<ContractGenLdgRow> read_ledger_rows(const db::Rowset& rowset);

// Whether at least two different contact numbers occur.
bool has_two_numbers(const std::vector<ContractGenLdgRow>& rows);

// One total row per period text, in period order, summed over all rows of
// that period; only the first is named `total_caption`.
std::vector<ContractGenLdgRow> period_totals(const std::vector<ContractGenLdgRow>& rows, const std::string& son_company,
                                             const std::string& total_caption, int32_t scale);

const frame::ResultTable<ContractGenLdgRow>& contract_gen_ldg_columns();

}  // namespace qomar::contracts
