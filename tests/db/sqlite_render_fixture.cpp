/*
 * Turns each Value alternative into the text the tests compare against, so expected results can be
 * written as plain strings. render handles one value by its held type; render_rows builds one
 * string per row by joining that row's rendered values with '|', giving lines such as "1|8000|1".
 */
#include <cstdio>

#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {

std::string render(const Value& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Null>) {
          return "NULL";
        } else if constexpr (std::is_same_v<T, int64_t>) {
          return std::to_string(x);
        } else if constexpr (std::is_same_v<T, bool>) {
          // A bool is rendered as 1 or 0, not as true or false.
          return x ? "1" : "0";
        } else if constexpr (std::is_same_v<T, double>) {
          char buf[64];
          // %.15g keeps up to 15 significant digits and drops trailing zeros, so 2.5 gives "2.5".
          std::snprintf(buf, sizeof buf, "%.15g", x);
          return buf;
        } else if constexpr (std::is_same_v<T, Decimal>) {
          // `units` is the value times 10^scale; Decimal{-25, 1} means -2.5. The sign is taken off
          // first, and the digits are built from the least significant one.
          __int128 u = x.units;
          const bool negative = u < 0;
          if (negative) u = -u;
          std::string digits;
          // The do-while emits at least one digit, so zero units give "0".
          do {
            digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
            u /= 10;
          } while (u > 0);
          while (static_cast<int>(digits.size()) <= x.scale) digits.insert(digits.begin(), '0');
          if (x.scale > 0) digits.insert(digits.end() - x.scale, '.');
          return (negative ? "-" : "") + digits;
        } else if constexpr (std::is_same_v<T, std::string>) {
          return x;
        } else {
          char buf[40];
          // For the date-time alternative, a midnight value with no milliseconds prints as a date
          // only. Otherwise seconds are shown, but milliseconds never are.
          if (x.hour == 0 && x.minute == 0 && x.second == 0 && x.millisecond == 0) {
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", x.year, x.month, x.day);
          } else {
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", x.year, x.month, x.day, x.hour, x.minute,
                          x.second);
          }
          return buf;
        }
      },
      v);
}

std::vector<std::string> render_rows(const Rowset& r) {
  std::vector<std::string> out;
  for (const auto& row : r.rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      // The separator comes before every value but the first, so a row without values yields "".
      if (i) line += '|';
      line += render(row[i]);
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace qomar::db::testing
