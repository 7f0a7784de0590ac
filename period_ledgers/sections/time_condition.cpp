/*
 * Builds the SQL fragments that hold a section's source documents, aliased b, and their estimate
 * voucher entries, aliased tz, to one phase. Each fragment starts with " and " and is appended to
 * a where clause. The period phase keeps the documents between the start and the end, by the
 * linear period key or by document or posting date. The opening phase chooses per section among
 * the balance table at one period, the stock estimates before the start and the documents before
 * the start. Most fragments end with a status test that keeps checked documents, or, when
 * unchecked ones are asked for, drops only bit 16.
 */
#include "period_ledgers/sections/time_condition.h"

#include "frame/sql_literals.h"
#include "period_ledgers/sections/sections.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_date;
using frame::sql_int;

using frame::kCrlf;
// The checked test: bit 1 set and bit 16 clear. It is used whenever unchecked documents are not
// asked for.
constexpr const char* kChecked = " and b.FStatus & 1 = 1 and b.FStatus & 16 = 0";

enum class OpeningMode { DocumentDate, PostingDate, Periods };

// Document dates win when both date flags are set; with neither flag the phase runs on periods.
OpeningMode opening_mode(const SectionContext& c) {
  if (c.by_date) return OpeningMode::DocumentDate;
  if (c.by_finc_date) return OpeningMode::PostingDate;
  return OpeningMode::Periods;
}

// The key of an estimate: its voucher entry's period, one earlier when the
// stock bill has no voucher or is dated before the IC start with an
// estimate tran type.
std::string estimate_key(const SectionContext& c, std::string_view voucher_column) {
  const std::string key = period_key(c, "tz.FYear", "tz.FPeriod");
  // A voucher column of -1 marks a stock bill without a voucher. Subtracting 1 from the linear key
  // names the period before, so such estimates, and early ones with tran type 4000 or 5, count one
  // period earlier.
  return "(case when " + std::string(voucher_column) + " = -1 or (b.FDate<" + sql_date(c.ic_start) +
         " and tz.FTranType in (4000,5)) then " + key + "-1 else " + key + " end)";
}

// " and (b.FDate<'DF'", " and (b.FFincDate<'DF'" or " and (b.FYear*M+b.FPeriod<S": before the start.
std::string before_start(const SectionContext& c, std::string_view lead) {
  // Each fragment opens with the caller's lead, so a lead of " and (" leaves a parenthesis for
  // opening_status or the unchecked tail to close.
  switch (opening_mode(c)) {
    case OpeningMode::DocumentDate: return std::string(lead) + "b.FDate<" + sql_date(c.date_from);
    case OpeningMode::PostingDate: return std::string(lead) + "b.FFincDate<" + sql_date(c.date_from);
    case OpeningMode::Periods: break;
  }
  // In periods mode the linear period key is compared with the start index.
  return std::string(lead) + period_key(c) + "<" + sql_int(c.start_index());
}

std::string opening_status(const SectionContext& c) {
  // Closes the parenthesis the lead opened. Without unchecked, only checked documents count.
  return c.unchecked ? " and b.FStatus & 16 = 0) " : " and b.FStatus & 1 = 1 and b.FStatus & 16 = 0) ";
}

// Documents that the balance table cannot hold: after the current period
// and before the start, or unchecked ones.
std::string outside_balances(const SectionContext& c) {
  const OpeningMode mode = opening_mode(c);
  std::string s;
  // Here the balance table stands at the current period, which comes before the start, so the
  // documents between must be added. These are the checked ones after the current period and
  // before the start, plus, with unchecked, the unchecked ones before the start. E.g. current 98
  // and start 100 add the checked documents from key 99 on.
  if (c.current_index() < c.start_index()) {
    s = " and ((" + period_key(c) + ">" + sql_int(c.current_index()) + kCrlf;
    s += before_start(c, " and ");
    s += kCrlf;
    s += kChecked;
    s += ")";
    if (c.unchecked) {
      s += kCrlf;
      s += before_start(c, " or (");
      s += kCrlf;
      s += " and b.FStatus = 0 and b.FStatus & 16 = 0) ";
    }
    s += kCrlf;
    s += ")";
    return s;
  }
  // The balance table reaches the start, so only the unchecked documents before it are added,
  // since the table cannot hold them.
  if (c.unchecked) {
    s = before_start(c, " and (");
    s += kCrlf;
    s += " and b.FStatus = 0 and b.FStatus & 16 = 0 ) ";
    return s;
  }
  // By periods with checked documents only, the balance table covers everything. 1=-1 matches no
  // row, so the section adds nothing.
  if (mode == OpeningMode::Periods) return std::string(kCrlf) + " and 1=-1";
  // By a date: the checked documents of the start period dated before the start date.
  s = " and (" + period_key(c) + ">=" + sql_int(c.start_index()) + kCrlf;
  // The date column is the one the opening mode picked, document date or posting date.
  s += mode == OpeningMode::DocumentDate ? " and b.FDate< " : " and b.FFincDate< ";
  s += sql_date(c.date_from);
  s += kCrlf;
  s += " and b.FStatus & 1 = 1 and b.FStatus & 16 = 0 ) ";
  return s;
}

}  // namespace

// Delegates to the frame's period index over the given columns, using this context's periods per
// year.
std::string period_key(const SectionContext& c, std::string_view year, std::string_view period) {
  return frame::period_index_sql(year, period, c.periods_per_year);
}

std::string period_time_condition(const SectionContext& c, bool estimate_period) {
  std::string s;
  // Both bounds are inclusive: periods start_index to end_index, or dates date_from to date_to.
  if (c.by_period) {
    // The estimate key reads the stock bill's FVchInterID, so -1 there counts the estimate a
    // period earlier.
    const std::string key = estimate_period ? estimate_key(c, "b.FVchInterID") : period_key(c);
    s = " and " + key + ">=" + sql_int(c.start_index());
    s += " and " + key + "<=" + sql_int(c.end_index());
  } else {
    // Every date mode other than document date uses the posting date.
    const char* column = c.by_date ? "b.FDate" : "b.FFincDate";
    s = std::string(" and ") + column + ">=" + sql_date(c.date_from);
    s += std::string(" and ") + column + "<=" + sql_date(c.date_to);
  }
  s += kCrlf;
  s += c.unchecked ? " and b.FStatus & 16 = 0 " : kChecked;
  return s;
}

std::string opening_time_condition(const SectionContext& c, int number) {
  // When neither receivable nor is_com is set, stock estimates are dated by their voucher entry
  // rather than by the bill's own period.
  const bool estimates_by_voucher = !c.receivable && !c.is_com;
  switch (number) {
    case section::kBalances: {
      // The balance table is read at the start period, or at the current period when that one is
      // earlier. E.g. start 100 and current 98 read 98, and the default branch adds the gap.
      const int64_t at = c.current_index() >= c.start_index() ? c.start_index() : c.current_index();
      return " and " + period_key(c) + "=" + sql_int(at);
    }
    case section::kStockUnbilled:
    case section::kProcessing: {
      // Stock sections keep everything before the start. Here checked means an FStatus of at least
      // 1, and the tail closes the two parentheses opened here.
      std::string s =
          estimates_by_voucher ? " and ((" + estimate_key(c, "b.FVoucherID") + "<" : " and ((" + period_key(c) + " <";
      s += sql_int(c.start_index());
      s += kCrlf;
      if (estimates_by_voucher) {
        s += c.unchecked ? " )) " : " and b.FStatus >= 1))";
      } else {
        s += c.unchecked ? " ) ) " : " and b.FStatus >= 1)  )";
      }
      return s;
    }
    case section::kCashSales:
      // Cash sales are further held to the start year.
      return before_start(c, " and (") + " and b.FYear = " + sql_int(c.start.year) + kCrlf + opening_status(c);
    case section::kInvoices:
    case section::kOtherBills:
    case section::kPayments:
    case section::kRefunds:
    case section::kAdvances:
      // Every document of the kind before the start, whatever the calendar.
      return before_start(c, " and (") + kCrlf + opening_status(c);
    // Every other section adds only what the balance table cannot hold.
    default: return outside_balances(c);
  }
}

}  // namespace qomar::period_ledgers
