// The options of the trend analysis, read once with their types.
#pragma once

#include <cstdint>
#include <string>

#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::analysis {

// "ReportType": the time slice of a row.
enum class TrendSlice { kYear = 0, kPeriod = 1, kDate = 2 };

// "AnaType": the analysis object. Values outside 0 to 6 analyse contacts of
// the item class "ItemClassID".
inline constexpr int32_t kTrendContact = 0;
inline constexpr int32_t kTrendContactType = 1;
inline constexpr int32_t kTrendRegion = 2;
inline constexpr int32_t kTrendTrade = 3;
inline constexpr int32_t kTrendDepartment = 4;
inline constexpr int32_t kTrendEmployee = 5;
inline constexpr int32_t kTrendProduct = 6;

struct TrendOptions {
  TrendSlice slice = TrendSlice::kPeriod;
  int32_t object = kTrendContact;
  int32_t item_class_id = 1;  // used only for objects outside 0 to 6
  int32_t year_from = 0;
  int32_t year_to = 0;
  int32_t period_from = 0;
  int32_t period_to = 0;
  Date date_from;
  Date date_to;
  int32_t currency_id = 0;  // 0 all; 0 and 1 report local amounts
  std::string number_from;
  std::string number_to;
  bool include_not_audited = false;  // "IncludeNotAuidt"
  bool show_department = false;
  bool show_employee = false;
  bool cash_invoices = false;  // "XXInvocie"

  bool local_amounts() const { return currency_id <= 1; }
  // Contacts of one item class, one row per contact (objects 0 and others).
  bool by_contact() const { return object == kTrendContact || object < 0 || object > kTrendProduct; }
  // Contact type, region or trade: groups of t_SubMessage.
  bool by_group() const { return object >= kTrendContactType && object <= kTrendTrade; }
};

// Reads every option. "ReportType" outside 0 to 2 and an "ItemClassID" that
// is not a whole number fail naming the option.
TrendOptions read_trend_options(const Dictionary& prop);

}  // namespace qomar::analysis
