// Provider connection strings: parsing, backend choice, and redaction.
//
// A connection string is a list of `key=value` pairs separated by ';'. Keys are
// case-insensitive and trimmed. A value may be wrapped in braces (ODBC style,
// "}}" stands for '}') or in double or single quotes (OLE DB style, the quote
// doubled stands for itself) when it holds ';' or blanks at its ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qomar::db {

class ConnectionString {
 public:
  // Throws DbError when the text is malformed (an unterminated brace or quote,
  // a pair without '='). The message names the key, never a value.
  static ConnectionString parse(std::string_view text);

  // The value of `key` (case-insensitive); when a key repeats, the last wins.
  std::optional<std::string> get(std::string_view key) const;
  // The first of `keys` that is present.
  std::optional<std::string> get_any(std::initializer_list<std::string_view> keys) const;

  // The pairs in their order, keys as written (trimmed), values unquoted.
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

enum class Backend { Sqlite, Odbc };

// Where a connection string leads: the embedded database file, or an ODBC
// connection string ready for SQLDriverConnect.
struct ConnectionTarget {
  Backend backend = Backend::Sqlite;
  std::string sqlite_path;  // Backend::Sqlite
  std::string odbc;         // Backend::Odbc; may hold a password
  std::string password;     // the password it carries, to scrub it from driver messages
};

// Chooses the backend:
//   Provider=SQLite;Data Source=FILE                  -> the embedded file
//   Driver=...  DSN=...  FileDSN=...                  -> ODBC, the text unchanged
//   Provider=SQLOLEDB|SQLNCLI*|MSOLEDBSQL*;...        -> ODBC for the FreeTDS driver
// Throws DbError for an unknown provider or missing parts.
ConnectionTarget resolve_connection_string(std::string_view text);

// The ODBC connection string for the FreeTDS driver equivalent to an OLE DB
// SQL Server connection string (Data Source=host[,port] or host\instance,
// Initial Catalog, User ID, Password or Integrated Security).
std::string freetds_connection_string(const ConnectionString& ole_db);

// `text` with the value of every Password / PWD pair replaced by "***". Works
// on malformed strings and on messages that quote parts of a connection
// string, so it is safe to apply to anything before it is shown.
std::string redact_connection_string(std::string_view text);

// Wraps an ODBC attribute value in braces when it needs them.
std::string odbc_attribute_value(std::string_view value);

// "Provider=SQLite;Data Source=<path>", the path braced when it needs it.
std::string sqlite_connection_string(std::string_view path);

}  // namespace qomar::db
