// Provider connection strings: parsing, the choice of backend and the
// translation for FreeTDS raise DbError or succeed; redaction takes anything,
// and a password that parsed never survives it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/text.h"

namespace {

// A password of at least four characters that is not a word of the text
// elsewhere; shorter ones may occur by chance in the rest of the text.
bool survives(const std::string& redacted, const std::string& password) {
  return password.size() >= 4 && password.find("***") == std::string::npos &&
         redacted.find(password) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string redacted = qomar::db::redact_connection_string(text);
  try {
    const qomar::db::ConnectionString parsed = qomar::db::ConnectionString::parse(text);
    // A password that occurs once in the text is gone after redaction.
    if (auto password = parsed.get_any({"Password", "PWD"});
        password && text.find(*password) == text.rfind(*password) && survives(redacted, *password)) {
      std::abort();
    }
    (void)qomar::db::freetds_connection_string(parsed);
  } catch (const qomar::db::DbError&) {
  }
  try {
    (void)qomar::db::resolve_connection_string(text);
  } catch (const qomar::db::DbError&) {
  }
  (void)qomar::db::odbc_attribute_value(text);
  (void)qomar::db::sqlite_connection_string(text);
  return 0;
}
