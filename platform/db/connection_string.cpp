#include "platform/db/connection_string.h"

#include <algorithm>
#include <cctype>

#include "platform/db/connection.h"

namespace qomar::db {
namespace {

// The HRESULT an OLE DB provider gives for a connection it cannot make.
constexpr int32_t kConnectionFailed = static_cast<int32_t>(0x80004005);

[[noreturn]] void fail(const std::string& message) {
  ErrorInfo info;
  info.number = kConnectionFailed;
  info.source = "qomar connection";
  // Messages quote parts of the connection string, which may hold a password
  // where a typo put it (a Provider value that runs into "Password=...").
  info.description = redact_connection_string(message);
  info.sql_state = "08001";
  throw DbError({std::move(info)});
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool istarts_with(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

// One `key=value` pair as found in the text.
struct Pair {
  std::string_view key;  // trimmed
  std::string value;     // unquoted
  size_t raw_begin = 0;  // the value as written: text[raw_begin, raw_end)
  size_t raw_end = 0;
};

// Splits `text` into pairs. In strict mode a malformed part throws; otherwise
// the scanner recovers (an unterminated brace runs to the end of the text,
// stray text after a closing brace belongs to the value, a part without '=' is
// skipped), so that redaction works on anything.
std::vector<Pair> scan(std::string_view text, bool strict) {
  std::vector<Pair> pairs;
  size_t pos = 0;
  const size_t n = text.size();
  while (pos < n) {
    const size_t key_begin = pos;
    while (pos < n && text[pos] != '=' && text[pos] != ';') ++pos;
    if (pos == n || text[pos] == ';') {
      if (strict && !trim(text.substr(key_begin, pos - key_begin)).empty())
        fail("connection string: a part has no '=' (after " + std::to_string(key_begin) + " characters)");
      ++pos;
      continue;
    }
    Pair pair;
    pair.key = trim(text.substr(key_begin, pos - key_begin));
    ++pos;  // '='
    pair.raw_begin = pos;
    while (pos < n && is_blank(text[pos])) ++pos;
    const char open = pos < n ? text[pos] : '\0';
    if (open == '{' || open == '"' || open == '\'') {
      const char close = open == '{' ? '}' : open;
      ++pos;
      bool closed = false;
      while (pos < n) {
        if (text[pos] == close) {
          if (pos + 1 < n && text[pos + 1] == close) {
            pair.value += close;
            pos += 2;
            continue;
          }
          ++pos;
          closed = true;
          break;
        }
        pair.value += text[pos++];
      }
      if (!closed && strict)
        fail("connection string: the value of '" + std::string(pair.key) + "' has no closing " + std::string(1, close));
      const size_t after = pos;
      while (pos < n && text[pos] != ';') ++pos;
      if (strict && !trim(text.substr(after, pos - after)).empty())
        fail("connection string: unexpected text after the quoted value of '" + std::string(pair.key) + "'");
    } else {
      const size_t value_begin = pos;
      while (pos < n && text[pos] != ';') ++pos;
      pair.value = std::string(trim(text.substr(value_begin, pos - value_begin)));
    }
    pair.raw_end = pos;
    pairs.push_back(std::move(pair));
    ++pos;  // ';'
  }
  return pairs;
}

// True when the key part of a pair names a password. In free text the key part
// may be preceded by other words ("login failed, PWD=..."), so only its last
// word counts.
bool names_password(std::string_view key) {
  for (std::string_view word : {std::string_view("password"), std::string_view("pwd")}) {
    if (key.size() < word.size()) continue;
    const size_t start = key.size() - word.size();
    if (!iequals(key.substr(start), word)) continue;
    if (start == 0 || !std::isalnum(static_cast<unsigned char>(key[start - 1]))) return true;
  }
  return false;
}

bool is_sql_server_provider(std::string_view provider) {
  // Versioned names such as "SQLOLEDB.1", "SQLNCLI11", "MSOLEDBSQL19".
  return istarts_with(provider, "SQLOLEDB") || istarts_with(provider, "SQLNCLI") ||
         istarts_with(provider, "MSOLEDBSQL");
}

bool is_true_word(std::string_view value) {
  return iequals(value, "sspi") || iequals(value, "true") || iequals(value, "yes");
}

}  // namespace

ConnectionString ConnectionString::parse(std::string_view text) {
  ConnectionString result;
  for (Pair& pair : scan(text, /*strict=*/true)) {
    if (pair.key.empty()) fail("connection string: a value has no key");
    result.entries_.emplace_back(std::string(pair.key), std::move(pair.value));
  }
  return result;
}

std::optional<std::string> ConnectionString::get(std::string_view key) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (iequals(it->first, key)) return it->second;
  return std::nullopt;
}

std::optional<std::string> ConnectionString::get_any(std::initializer_list<std::string_view> keys) const {
  for (std::string_view key : keys)
    if (auto value = get(key)) return value;
  return std::nullopt;
}

std::string odbc_attribute_value(std::string_view value) {
  // A leading quote would open a quoted value when the string is read back.
  const bool needs_braces = value.find_first_of(";{}=") != std::string_view::npos ||
                            (!value.empty() && (is_blank(value.front()) || is_blank(value.back()) ||
                                                value.front() == '"' || value.front() == '\''));
  if (!needs_braces) return std::string(value);
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  out += '}';
  return out;
}

std::string sqlite_connection_string(std::string_view path) {
  return "Provider=SQLite;Data Source=" + odbc_attribute_value(path);
}

std::string freetds_connection_string(const ConnectionString& ole_db) {
  auto server = ole_db.get_any({"Data Source", "Server", "Address", "Addr", "Network Address"});
  if (!server || trim(*server).empty()) fail("connection string: no Data Source (the SQL Server host) is given");
  std::string_view host = trim(*server);
  if (istarts_with(host, "tcp:")) host.remove_prefix(4);
  std::string port;
  if (size_t comma = host.find(','); comma != std::string_view::npos) {
    port = std::string(trim(host.substr(comma + 1)));
    host = trim(host.substr(0, comma));
    if (port.empty() ||
        !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      fail("connection string: the port after ',' in Data Source is not a number");
  }
  std::string host_name(host);
  if (host_name == "." || iequals(host_name, "(local)")) host_name = "localhost";
  // A named instance is found through the server's browser service, so it
  // takes no default port.
  if (port.empty() && host_name.find('\\') == std::string::npos) port = "1433";

  std::string odbc = "Driver=FreeTDS;Server=" + odbc_attribute_value(host_name);
  if (!port.empty()) odbc += ";Port=" + port;
  if (auto database = ole_db.get_any({"Initial Catalog", "Database"}))
    odbc += ";Database=" + odbc_attribute_value(*database);
  auto integrated = ole_db.get_any({"Integrated Security", "Trusted_Connection"});
  if (integrated && is_true_word(trim(*integrated))) {
    odbc += ";Trusted_Connection=Yes";
  } else {
    if (auto user = ole_db.get_any({"User ID", "UID", "User"})) odbc += ";UID=" + odbc_attribute_value(*user);
    if (auto password = ole_db.get_any({"Password", "PWD"})) odbc += ";PWD=" + odbc_attribute_value(*password);
  }
  // TDS 7.1 or later carries Unicode text; UTF-8 on the client side lets
  // non-N Chinese literals reach the server as the text they are.
  odbc += ";TDS_Version=7.4;ClientCharset=UTF-8";
  return odbc;
}

ConnectionTarget resolve_connection_string(std::string_view text) {
  ConnectionString parsed = ConnectionString::parse(text);
  ConnectionTarget target;
  target.password = parsed.get_any({"Password", "PWD"}).value_or("");
  if (parsed.get_any({"Driver", "DSN", "FileDSN"})) {
    target.backend = Backend::Odbc;
    target.odbc = std::string(text);
    return target;
  }
  auto provider = parsed.get("Provider");
  if (!provider || trim(*provider).empty()) fail("connection string names no Provider, Driver or DSN");
  std::string_view name = trim(*provider);
  if (iequals(name, "SQLite")) {
    auto path = parsed.get("Data Source");
    if (!path || trim(*path).empty())
      fail("connection string: Provider=SQLite needs a Data Source (the database file)");
    target.backend = Backend::Sqlite;
    target.sqlite_path = std::string(trim(*path));
    return target;
  }
  if (is_sql_server_provider(name)) {
    target.backend = Backend::Odbc;
    target.odbc = freetds_connection_string(parsed);
    return target;
  }
  fail("connection string: unsupported provider '" + std::string(name) + "'");
}

namespace {

// A braced value may be a whole connection string (the ConnectString of a
// descriptor, which a list of branches carries in turn): its passwords go
// too, down to `levels` braces deep.
std::string redact_levels(std::string_view text, int levels) {
  std::string out;
  size_t copied = 0;
  for (const Pair& pair : scan(text, /*strict=*/false)) {
    std::string shown = "***";
    if (!names_password(pair.key)) {
      const bool braced = trim(text.substr(pair.raw_begin, pair.raw_end - pair.raw_begin)).starts_with('{');
      if (!braced || levels == 0 || pair.value.find('=') == std::string::npos) continue;
      const std::string inner = redact_levels(pair.value, levels - 1);
      if (inner == pair.value) continue;
      shown = "{" + inner + "}";
    }
    out.append(text.substr(copied, pair.raw_begin - copied));
    out += shown;
    copied = pair.raw_end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

std::string redact_connection_string(std::string_view text) { return redact_levels(text, 2); }

}  // namespace qomar::db
