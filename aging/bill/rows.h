// Building the rows of the bill aging from the statement's rows: customer
// rows (or document rows with customer subtotals), group subtotals, the
// total and the share row.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aging/bill/options.h"
#include "aging/bill/result.h"
#include "aging/common/buckets.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace qomar::aging {

struct BillRowContext {
  const BillAgeOptions& o;
  bool arp;
  const BucketScheme& scheme;
  std::string language;
  int32_t amount_decimal = 2;    // the scale of the report currency
  db::Connection* cn = nullptr;  // the exchange rate of the report currency (credit limits)
};

std::vector<BillCustomerRow> bill_customer_rows(const db::Rowset& rowset, const BillRowContext& context);
// The document layout's rows, made from the statement's rows as they arrive a
// chunk at a time (in customer and document order), so that the statement's
// rowset is never held whole. A row is handed to `deliver` once it is final:
// only the rows from the current document on are held.
class BillDocumentRows {
 public:
  BillDocumentRows(const BillRowContext& context, std::function<void(const BillDocumentRow&)> deliver);
  ~BillDocumentRows();
  void add(const db::Rowset& chunk);
  // Delivers the rows held and the subtotals, total and share row that close them.
  void finish() &&;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// The caption of a document kind in FName and whether FNumber shows the
// number (Chinese, before GetCaption).
struct BillKindCaption {
  std::string caption;
  bool shows_number = true;
};
BillKindCaption bill_kind_caption(bool arp, int32_t type, int32_t pre, bool initial);

}  // namespace qomar::aging
