/*
 * Formats the text of a RAISERROR message. raiserror_conversions lists the conversion letters in
 * order, so a caller can match arguments to them. raiserror_text rebuilds the message, handing
 * each directive's flags, width and precision to snprintf. Both use read_directive, so they agree
 * on which '%' starts a conversion.
 */
#include "platform/db/sqlite/raiserror_text.h"

#include <cstdio>
#include <cstdlib>

namespace qomar::db::sqlite {
namespace {

bool is_conversion(char c) { return c == 'd' || c == 'i' || c == 'u' || c == 'o' || c == 'x' || c == 'X' || c == 's'; }

// One conversion: the printf directive without its letter ("%-5") and the letter;
// `end` is the position after it. False for a '%' that starts none.
bool read_directive(std::string_view format, size_t start, std::string& directive, char& letter, size_t& end) {
  // Skips the flags, then the width digits, then an optional '.' with its precision digits.
  size_t i = start + 1;
  while (i < format.size() &&
         (format[i] == '-' || format[i] == '+' || format[i] == '0' || format[i] == ' ' || format[i] == '#')) {
    ++i;
  }
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
  if (i < format.size() && format[i] == '.') {
    ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
  }
  // The directive keeps the '%' but no size prefix: for "%-5ld" it is "%-5" and the letter is 'd'.
  directive = std::string(format.substr(start, i - start));
  // Size prefixes h, l and I64 change nothing here.
  if (format.substr(i, 3) == "I64") {
    i += 3;
  } else if (i < format.size() && (format[i] == 'h' || format[i] == 'l')) {
    ++i;
  }
  // For "%5q" this fails; the caller keeps the '%' as it is and goes on from the '5'.
  if (i >= format.size() || !is_conversion(format[i])) return false;
  letter = format[i];
  end = i + 1;
  return true;
}

}  // namespace

std::vector<char> raiserror_conversions(std::string_view format) {
  std::vector<char> out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 < format.size() && format[i + 1] == '%') {
      ++i;
      continue;
    }
    std::string directive;
    char letter;
    size_t end;
    if (read_directive(format, i, directive, letter, end)) {
      out.push_back(letter);
      // Set one short because the loop's increment steps past the letter.
      i = end - 1;
    }
  }
  return out;
}

std::string raiserror_text(std::string_view format, const std::vector<std::optional<std::string>>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::string directive;
    char letter;
    size_t end;
    // A '%' that starts no conversion is copied as a literal and uses no argument.
    if (!read_directive(format, i, directive, letter, end)) {
      out += '%';
      continue;
    }
    i = end - 1;
    // A conversion past the last argument gets no argument; `next` still advances, so later ones
    // get none either.
    const std::optional<std::string>* arg = next < args.size() ? &args[next] : nullptr;
    ++next;
    char buf[512];
    // NULL keeps the directive's flags and width but prints as a string: "%8d" gives "  (null)",
    // and "%.3d" gives "(nu".
    if (!arg || !arg->has_value()) {
      std::snprintf(buf, sizeof buf, (directive + "s").c_str(), "(null)");
    } else if (letter == 's') {
      std::snprintf(buf, sizeof buf, (directive + "s").c_str(), (*arg)->c_str());
    } else {
      // Text that is not a decimal number converts to 0.
      const long long n = std::strtoll((*arg)->c_str(), nullptr, 10);
      // Widened to long long, so "%-5d" becomes "%-5lld" and "%i" is written as "%lld"; snprintf
      // truncates any piece to 511 characters.
      std::snprintf(buf, sizeof buf, (directive + "ll" + std::string(1, letter == 'i' ? 'd' : letter)).c_str(), n);
    }
    out += buf;
  }
  return out;
}

}  // namespace qomar::db::sqlite
