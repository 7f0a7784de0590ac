// Option values as callers send them: a text converted to each type an option
// is read with, through the readers reports use and the SQL literals that
// write the result. Each converts or raises an automation error naming the
// option; a written literal is always well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/options.h"
#include "frame/sql_literals.h"
#include "platform/automation_error.h"
#include "platform/dictionary.h"

namespace {

using qomar::Dictionary;
using qomar::Variant;
namespace frame = qomar::frame;

constexpr std::string_view kKey = "FuzzOption";

// Runs `read`; an automation error must name the option.
template <class Read>
void expect_clean(Read&& read) {
  try {
    read();
  } catch (const qomar::AutomationError& error) {
    if (error.description().find(kKey) == std::string::npos) std::abort();
  }
}

// A quoted literal starts and ends with a quote and doubles every quote inside.
void check_quoted(const std::string& literal) {
  const size_t first = literal[0] == 'N' ? 1 : 0;
  if (literal.size() < first + 2 || literal[first] != '\'' || literal.back() != '\'') std::abort();
  for (size_t i = first + 1; i + 1 < literal.size(); ++i) {
    if (literal[i] == '\'' && literal[++i] != '\'') std::abort();
  }
}

// Every reader of an option on `options`.
void read_every_way(const Dictionary& options) {
  expect_clean([&] { (void)frame::sql_int(frame::option_long(options, kKey)); });
  expect_clean([&] { (void)frame::option_int(options, kKey); });
  expect_clean([&] { (void)frame::option_bool(options, kKey); });
  expect_clean([&] { (void)frame::sql_money(frame::option_currency(options, kKey)); });
  expect_clean([&] { (void)frame::sql_date(frame::option_date(options, kKey)); });
  expect_clean([&] { check_quoted(frame::sql_quote(frame::option_text(options, kKey))); });
  expect_clean([&] { (void)frame::option_text_fitting(options, kKey, 80); });
  expect_clean([&] { (void)frame::option_ntext_fitting(options, kKey, 80); });
  expect_clean([&] { (void)frame::required_option_year(options, kKey); });
  expect_clean([&] { (void)frame::required_option_period(options, kKey); });
  expect_clean([&] { (void)frame::option_long_in(options, kKey, 1, 12); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dictionary options;
  options.set(kKey, Variant(std::string(reinterpret_cast<const char*>(data), size)));
  read_every_way(options);
  // The first eight bytes as a number, as a typed caller (JSON options) sends one.
  if (size >= sizeof(double)) {
    double number;
    std::memcpy(&number, data, sizeof number);
    options.set(kKey, Variant(number));
    read_every_way(options);
  }
  return 0;
}
