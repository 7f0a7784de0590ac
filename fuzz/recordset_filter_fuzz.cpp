// Recordset Filter criteria ("FNumber like '01*' and FAmount > 10"): any text
// filters the rows or raises the automation error of a bad filter.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/automation_error.h"
#include "platform/currency.h"
#include "platform/date.h"
#include "platform/recordset.h"

namespace {

// A few rows with a field of each type, Null included.
std::shared_ptr<qomar::Recordset> rows() {
  using qomar::FieldType;
  using qomar::Variant;
  // One field per type a criterion can name, in the same order as the nine values of each row
  // below, which are set by index.
  auto rs = qomar::Recordset::create();
  rs->append_field("FNumber", FieldType::Text, 20);
  rs->append_field("FName", FieldType::Text, 10);
  rs->append_field("FSmall", FieldType::SmallInt);
  rs->append_field("FCustomer1", FieldType::Integer);
  rs->append_field("FRate", FieldType::Double);
  rs->append_field("FDispEndBal", FieldType::Currency);
  rs->append_field("FDate", FieldType::Date);
  rs->append_field("FDispRPAmtFor", FieldType::Boolean);
  rs->append_field("FAny", FieldType::Variant);
  rs->open();
  // The second row holds extremes (a quote and brackets in text, the smallest int32 and Currency,
  // 1e300, an early date), and the third is Null in every field.
  const Variant values[][9] = {
      {Variant("01.001"), Variant("合计"), Variant(int16_t{1}), Variant(int32_t{12}), Variant(0.5),
       Variant(qomar::Currency::parse("10.5")), Variant(qomar::Date::from_ymd(2026, 1, 31)), Variant(true),
       Variant("应收")},
      {Variant("O'Hara [x]"), Variant("ALPHA"), Variant(int16_t{-1}), Variant(int32_t{-2147483647 - 1}), Variant(1e300),
       Variant(qomar::Currency::parse("-922337203685477.5808")), Variant(qomar::Date::from_ymd(1900, 1, 1)),
       Variant(false), Variant(int32_t{7})},
      {Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(),
       Variant::null(), Variant::null(), Variant::null()},
  };
  for (const auto& row : values) {
    rs->add_new();
    for (size_t i = 0; i < 9; ++i) rs->set_value(i, row[i]);
    rs->update();
  }
  return rs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view criteria(reinterpret_cast<const char*>(data), size);
  // Built once and kept across runs, so each run has to leave the filter and the sort empty for
  // the next input.
  static const std::shared_ptr<qomar::Recordset> rs = rows();
  try {
    rs->set_filter(criteria);
    // Reading a field on every kept row reaches each row the criteria accept; an error raised
    // while walking is caught like one raised by set_filter.
    for (rs->move_first(); !rs->eof(); rs->move_next()) (void)rs->value("FNumber");
  } catch (const qomar::AutomationError&) {
  }
  try {
    // The filter is cleared first so that the sort is tried over all three rows, not only those
    // the criteria kept.
    rs->set_filter("");
    rs->set_sort(criteria);
    for (rs->move_first(); !rs->eof(); rs->move_next()) (void)rs->value("FNumber");
  } catch (const qomar::AutomationError&) {
  }
  // Reset outside the try, so the shared recordset is left unsorted even when the sort raised.
  rs->set_sort("");
  return 0;
}
