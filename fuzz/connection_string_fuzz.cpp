// Provider connection strings: parsing, the choice of backend and the
// translation for FreeTDS raise DbError or succeed; redaction takes anything,
// and a password that parsed never survives it; a value the engine writes into
// a connection string reads back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"

namespace {

size_t occurrences(std::string_view text, std::string_view word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

// Redaction removes the value of each password pair and writes "***" in its
// place, so a password written as it stands (no quote to double, no '*' that
// could meet the stars) occurs fewer times after it. Shorter ones than four
// characters are skipped: they meet the rest of the text by chance too often.
bool survives(std::string_view text, const std::string& redacted, const std::string& password) {
  if (password.size() < 4 || password.find_first_of("*}\"'") != std::string::npos) return false;
  return occurrences(redacted, password) >= occurrences(text, password);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string redacted = qomar::db::redact_connection_string(text);
  try {
    const qomar::db::ConnectionString parsed = qomar::db::ConnectionString::parse(text);
    if (auto password = parsed.get_any({"Password", "PWD"}); password && survives(text, redacted, *password)) {
      std::abort();
    }
    (void)qomar::db::freetds_connection_string(parsed);
  } catch (const qomar::db::DbError&) {
  }
  try {
    (void)qomar::db::resolve_connection_string(text);
  } catch (const qomar::db::DbError&) {
  }
  // Throws DbError, which ends the run as a crash, when the written value does not parse.
  const auto written = qomar::db::ConnectionString::parse("Value=" + qomar::db::odbc_attribute_value(text));
  if (written.get("Value") != text) std::abort();
  if (!text.empty() && text.find_first_of(" \t\r\n") != 0 && text.find_last_of(" \t\r\n") != size - 1) {
    const auto target = qomar::db::resolve_connection_string(qomar::db::sqlite_connection_string(text));
    if (target.backend != qomar::db::Backend::Sqlite || target.sqlite_path != text) std::abort();
  }
  return 0;
}
