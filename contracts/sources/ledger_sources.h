// Movement sources of the contract general ledger beside the contact
// movements: invoices of goods sent out booked before the start (kind 60),
// estimated receipts matched by hook relations (kind 80) and the stock-bill
// and processing-cost sources chosen by a source code. Each returns a SELECT
// the caller places in its own statement; the grouped item is selected as
// FCustomer.
#pragma once

#include <cstdint>
#include <string>

#include "contracts/filter/contact_filter.h"
#include "frame/period_index.h"
#include "platform/db/connection.h"

namespace qomar::contracts {

// The column a source selects as FCustomer over alias `b`: the contact, or
// the grouped department or employee.
std::string grouped_item_column(GroupBy group_by, const char* contact_column = "b.FCustomer");

// Sale (purchase) invoices of goods sent out before the start as kind 60.
std::string sale_invoice_sql(bool receivable, const std::string& filter, GroupBy group_by, frame::YearPeriod start,
                             bool include_unchecked, int32_t periods_per_year);

struct StockHookOptions {
  GroupBy group_by = GroupBy::kContact;
  bool roll_back_by_bill = false;  // "IsRollBackByBill"
  frame::YearPeriod end;
  int32_t periods_per_year = 12;
};

// Fills #tempGenA, #tempGenB and #tempGenc (dropping them first) and returns
// the SELECT of estimated purchase receipts not yet matched by an invoice;
// the caller appends its contact filter.
std::string build_stock_hook_sql(db::Connection& cn, const StockHookOptions& o);

// What the numbered sources read from the ledger's options.
struct SourceOptions {
  bool receivable = true;
  bool include_unchecked = false;  // "chkUnCheck"
  std::string account_from;
  std::string account_to;
  bool is_com = false;             // "MakeZanGuVoucher" is 0
  bool roll_back_by_bill = false;  // "ZanGuDiffMethod" is 1
  frame::YearPeriod start;         // the computed, clamped start of the report
  frame::YearPeriod end;
  std::string contact_from;  // the contact bounds of the source
  std::string contact_to;
  std::string opening_caption;   // "期初余额", localised
  std::string delivery_caption;  // "销售出库单" or "委外加工入库单", localised
  int32_t periods_per_year = 12;
  bool account_given() const { return !account_from.empty() || !account_to.empty(); }
};

// Stock bills not yet invoiced in the range: sales deliveries (receivable)
// or outsourced receipts (payable) with their unhooked remaining amount.
std::string stock_unbilled_sql(const SourceOptions& o);
// The calendar's first period and the day before it starts ("yyyy-mm-dd"):
// before the first period the period before the start is made up.
struct CalendarStart {
  frame::YearPeriod period;
  std::string day_before;
};
CalendarStart read_calendar_start(db::Connection& cn);

// The same remaining amounts before the start, one opening row per contact
// at the period before the start.
std::string stock_unbilled_opening_sql(const SourceOptions& o, bool with_period, const CalendarStart& calendar);
// Outsourced processing costs before the start (code 21) or in the range (22).
std::string processing_cost_sql(const SourceOptions& o, bool in_range);

}  // namespace qomar::contracts
