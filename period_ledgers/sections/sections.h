// The numbered sections of the period ledgers: one SELECT (or a UNION ALL of
// two) per kind of movement, in one of two phases. The opening phase gives
// rows of #TempInitForSubTable (what stood before the start), the period
// phase rows of #tempSubTable (the documents of the range).
#pragma once

#include <string>
#include <vector>

#include "period_ledgers/sections/section_context.h"

namespace qomar::period_ledgers {

enum class Phase { Opening = 0, Period = 1 };

// Section numbers.
namespace section {
inline constexpr int kBalances = 0;       // opening: the balance table
inline constexpr int kDocuments = 1;      // invoices and other bills
inline constexpr int kReceipts = 2;       // receipts, payments, refunds, advances
inline constexpr int kStockUnbilled = 3;  // stock not invoiced, estimates
inline constexpr int kProcessing = 4;     // outsourced processing estimates
inline constexpr int kCashSales = 5;      // opening: cash invoices of the start year
inline constexpr int kAdjustments = 6;    // period: exchange adjustments
inline constexpr int kSettlements = 9;    // settlement lines (advances need vouchers)
inline constexpr int kInvoices = 10;
inline constexpr int kOtherBills = 11;
inline constexpr int kPayments = 12;
inline constexpr int kRefunds = 13;
inline constexpr int kAdvances = 14;
inline constexpr int kBadDebtLosses = 16;  // period
inline constexpr int kOffsets = 17;        // period
inline constexpr int kDocumentSums = 101;  // period: sums per contact, department, employee and period
}  // namespace section

// The text of `section` in `phase`; empty for a section the phase does not have.
std::string period_section(const SectionContext& context, int section, Phase phase);

// The sections of the opening and of the range that a report of all kinds of
// documents adds to its own: cash sales (opening only), the stock sections
// (stock bills are in the local currency: only for all currencies or the
// local one) and the settlement lines.
struct OptionalSections {
  bool stock_unbilled = false;  // "chkStockUnBill"
  bool expense = false;         // "chkExpense"
  bool settlements = false;
};
void add_optional_sections(const SectionOptions& options, const OptionalSections& optional, std::vector<int>& opening,
                           std::vector<int>& period);

// Sections joined into one INSERT ... SELECT: "\r\n Union All \r\n" between them.
std::string join_sections(const SectionContext& context, const std::vector<int>& sections, Phase phase);

}  // namespace qomar::period_ledgers
