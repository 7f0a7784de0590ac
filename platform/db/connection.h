// The database connection interface of the engine.
//
// Reports write SQL Server text and hand it to a Connection. Two backends sit
// behind it: the embedded one runs the text on SQLite with SQL Server's meaning,
// the ODBC one passes it unchanged to a real server. `open_connection` picks the
// backend from the provider connection string.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace qomar::db {

// One entry of a connection's error collection, as ADO reports it.
struct ErrorInfo {
  int32_t number = 0;        // the HRESULT, e.g. 0x80040E14 for an error in the command text
  std::string source;        // e.g. "Microsoft OLE DB Provider for SQL Server"
  std::string description;   // the server's message
  int32_t native_error = 0;  // the server's error number, e.g. 208 (invalid object name)
  std::string sql_state;     // five characters, e.g. "42S02"; class "01" is a warning
};

// HRESULT of an error raised by the database while running a command.
inline constexpr int32_t kErrorInCommand = static_cast<int32_t>(0x80040E14);
// HRESULT of a command stopped by its timeout; its entry has SQL state HYT00
// and the description "Query timeout expired", as SQL Server's client gives.
inline constexpr int32_t kQueryTimeoutExpired = static_cast<int32_t>(0x80040E31);

// One result of a batch, in the order the statements produced them, as ADO sees
// them with NOCOUNT off: INSERT, UPDATE, DELETE and SELECT ... INTO give a row
// count; SELECT gives a rowset; DDL, IF, DECLARE and SET give nothing.
struct Result {
  bool is_rowset = false;
  int64_t row_count = -1;  // when !is_rowset
  Rowset rowset;           // when is_rowset
};

// The first rowset among a batch's results; an empty rowset (no columns, no
// rows) when the batch gave none.
Rowset first_rowset(std::vector<Result> results);

// Thrown when a batch or a connection fails. `errors` holds every error the
// batch produced, in order (the same entries `Connection::errors` returns).
// The text of what() never contains the connection string.
class DbError : public std::runtime_error {
 public:
  explicit DbError(std::vector<ErrorInfo> errors, std::vector<Result> results = {});
  const std::vector<ErrorInfo>& errors() const { return errors_; }
  // The results the batch's other statements produced before the error was
  // raised (a client such as sqlcmd shows them with the error).
  const std::vector<Result>& results() const { return results_; }
  // The server error number of the first error (e.g. 8134), or 0.
  int32_t native_error() const { return errors_.empty() ? 0 : errors_.front().native_error; }

 private:
  std::vector<ErrorInfo> errors_;
  std::vector<Result> results_;
};

// Inserts rows into one table; made by Connection::insert_rows. Valid while
// its connection is open and the table unchanged. A backend may hold rows
// back and send them in groups: call flush() after the last row.
class RowInserter {
 public:
  virtual ~RowInserter() = default;
  // Inserts one row: a value per column, in the order the columns were named.
  // Throws DbError when the database refuses a row (a value out of its
  // column's range, text too long, NULL in a NOT NULL column, a duplicate
  // key). Where rows go one by one, the rows before it stay; where they go
  // in groups, the refusal comes with the group's statement, at an insert()
  // or at flush(), and that group's rows are not inserted.
  virtual void insert(const std::vector<Value>& row) = 0;
  // Sends the rows held back, if any.
  virtual void flush() {}
};

class Connection {
 public:
  virtual ~Connection() = default;

  // Runs a batch of one or more statements. A statement that fails does not stop
  // the statements after it (as on SQL Server); when the batch ends, the first
  // failure is thrown as DbError carrying every error of the batch.
  virtual std::vector<Result> execute(std::string_view batch) = 0;

  // Runs one statement with `?` parameters, bound in order. Text parameters are
  // bound as variable-length text; other values with their own type.
  virtual std::vector<Result> execute(std::string_view statement, const std::vector<Value>& params) = 0;

  // Runs a batch whose one rowset is too large to hold twice (a work table
  // read back in full) and hands its rows to `take` a chunk at a time, in
  // order: each chunk carries the columns and the next rows, and its rows are
  // gone once `take` returns, so the caller keeps only what it makes of them.
  // Errors are those of execute(); a batch that fails may do so after some
  // chunks were taken, and an exception thrown by `take` stops the query and
  // passes to the caller. This version runs execute() and hands over the
  // first rowset as one chunk.
  virtual void query_chunks(std::string_view batch, const std::function<void(const Rowset& chunk)>& take);

  // Inserts many rows into `table`'s `columns` (names as T-SQL writes them).
  // Each value must be of its column's kind: int64_t or bool for integer and
  // bit columns, Decimal or int64_t for money and decimal columns (rounded to
  // the column's scale), double or int64_t for float and real, DateTime for
  // datetime, std::string for text; Null anywhere. This version sends the
  // rows as parameterized INSERT statements of many rows each (a server
  // converts the parameters as it does any), one round trip per group; the
  // embedded backend binds each row's values in their stored form to one
  // prepared SQLite statement at once, and throws std::invalid_argument for
  // any other pairing and DbError at once for an unknown table or column.
  virtual std::unique_ptr<RowInserter> insert_rows(std::string_view table, const std::vector<std::string>& columns);

  // Seconds each later execute or query_chunks may run (0, the default: no
  // limit), as ADO's CommandTimeout. A command that runs longer is stopped
  // and fails with DbError, its one error kQueryTimeoutExpired: the
  // statement it stopped changes nothing (in a transaction, the transaction
  // is rolled back) and the rest of the batch does not run.
  virtual void set_command_timeout(int seconds) = 0;

  // The error collection of the last execute (empty after a clean one).
  virtual const std::vector<ErrorInfo>& errors() const = 0;
  virtual void clear_errors() = 0;

  // "sqlite" or "odbc".
  virtual std::string_view backend() const = 0;

  virtual void close() = 0;
  virtual bool is_open() const = 0;
};

// Opens a connection from a provider connection string:
//   Provider=SQLite;Data Source=FILE                 the embedded backend
//   Driver=...;...  or  DSN=...;...                  ODBC, passed as given
//   Provider=SQLOLEDB|SQLNCLI*|MSOLEDBSQL;Data Source=host;Initial Catalog=db;User ID=u;Password=p
//                                                    translated to ODBC for the FreeTDS driver
// Throws DbError when the connection cannot be opened; the message never
// contains a password.
//
// An embedded database is opened as it is: a missing or empty file, and
// anything but a regular file (a device, a directory, a database in memory,
// also with OpenMode::Create), is an error naming it, and its journal mode is left alone, so that a report never
// creates or converts a database and a read-only file can be read. Only the
// commands that make a new database pass OpenMode::Create, which creates the
// file and puts it in write-ahead-log mode (readers then never wait for a
// writer). Servers reached through ODBC ignore the mode.
enum class OpenMode { Existing, Create };
std::unique_ptr<Connection> open_connection(std::string_view connection_string, OpenMode mode = OpenMode::Existing);

}  // namespace qomar::db
