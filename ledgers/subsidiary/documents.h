// The documents of the subsidiary ledger as its query gives them, and the
// result row each becomes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/period_index.h"
#include "ledgers/subsidiary/result.h"
#include "platform/date.h"
#include "platform/db/connection.h"

namespace qomar::ledgers {

// One row of the document query.
struct SubLdgDocument {
  frame::MoneyPair amount;
  frame::MoneyPair remain;
  bool ic_import = false;
  int32_t status = 0;
  std::optional<std::string> contract_no;
  int32_t type = 0;
  int32_t id = 0;
  std::optional<Date> date;
  std::optional<Date> finc_date;
  std::optional<std::string> number;
  frame::YearPeriod period;
  int32_t pre = 0;
  int32_t invoice_id = 0;
  std::optional<std::string> currency_name;
  int32_t rp_bill_id = 0;
  int32_t bill_id = 0;
  int32_t is_bad = 0;
  std::optional<std::string> voucher_name;
  std::optional<std::string> voucher_no;
  frame::MoneyPair discount;
  std::optional<std::string> explanation;
  std::string ics;
  std::optional<std::string> sub_bill_type;

  bool checked() const { return (status & 1) == 1; }
  bool bad_debt_recovery() const { return is_bad == 1; }
};

std::vector<SubLdgDocument> read_sub_ldg_documents(const db::Rowset& rowset, bool with_currency_name);

// The charges and settlements a document adds to the opening balance when it
// lies before the date range ("bDate").
struct PreDateAmounts {
  frame::MoneyPair charges;
  frame::MoneyPair settlements;
};
PreDateAmounts pre_date_amounts(const SubLdgDocument& d, int16_t bill_type);

// What the row of a document needs beyond the document itself.
struct DocumentRowContext {
  bool arp = true;
  int16_t bill_type = 2;
  std::string language;
  frame::MoneyPair applied;      // applications of an advance or refund ("BillType" 1)
  db::Connection* cn = nullptr;  // for the side of an offset (type 9)
};

SubLdgRow document_row(const SubLdgDocument& d, const DocumentRowContext& context);

}  // namespace qomar::ledgers
