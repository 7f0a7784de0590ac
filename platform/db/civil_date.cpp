#include "platform/db/civil_date.h"

#include <cstdio>

namespace qomar::db {

std::string date_text(int year, int month, int day) {
  // Every date read or converted passes here: the digits of a calendar date
  // are written directly, which costs a fraction of a formatted print.
  if (year >= 0 && year <= 9999 && month >= 0 && month <= 99 && day >= 0 && day <= 99) {
    const auto digit = [](int value) { return static_cast<char>('0' + value % 10); };
    return {
        digit(year / 1000), digit(year / 100), digit(year / 10), digit(year), '-', digit(month / 10), digit(month), '-',
        digit(day / 10),    digit(day)};
  }
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return std::string(text, length);
}

std::string datetime_text(const DateTime& value, TimeText form) {
  const bool midnight = value.hour == 0 && value.minute == 0 && value.second == 0 && value.millisecond == 0;
  std::string text = date_text(value.year, value.month, value.day);
  if (form == TimeText::kShortest && midnight) return text;
  char time[32];
  int length = std::snprintf(time, sizeof time, " %02d:%02d:%02d", value.hour, value.minute, value.second);
  if (form == TimeText::kShortest && value.millisecond != 0)
    length += std::snprintf(time + length, sizeof time - length, ".%03d", value.millisecond);
  return text.append(time, length);
}

}  // namespace qomar::db
