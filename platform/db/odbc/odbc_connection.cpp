/*
 * Implements Connection over ODBC. The constructor allocates the environment and connection
 * handles and connects; on SQL Server it then runs the session settings. Each execute runs one
 * batch on a fresh Statement: it binds parameters from ParameterBuffers that outlive the
 * execution, calls SQLExecDirect, then reads every result through SQLMoreResults as a rowset or a
 * row count. Diagnostics collect in errors_, which is cleared at the start of each run. If any
 * step failed, the error records, without the informational ones, are thrown as a DbError together
 * with the results read so far, with secret_ scrubbed from every message.
 */
#include "platform/db/odbc/odbc_connection.h"

#include <sql.h>
#include <sqlext.h>

#include <cctype>
#include <string>

#include "platform/db/decimal_text.h"
#include "platform/db/odbc/odbc_columns.h"
#include "platform/db/odbc/odbc_diagnostics.h"

namespace qomar::db::odbc {
namespace {

// What an ADO client's session has on SQL Server; 'yyyy-mm-dd' literals then
// read the same under every login language.
constexpr std::string_view kSqlServerSession =
    "SET ANSI_WARNINGS ON; SET ANSI_NULLS ON; SET CONCAT_NULL_YIELDS_NULL ON; SET ANSI_PADDING ON; "
    "SET QUOTED_IDENTIFIER ON; SET ARITHABORT OFF; SET NOCOUNT OFF; SET DATEFORMAT ymd";

bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// When the driver left no record, adds one with kErrorInCommand and the fallback text, so a
// DbError never carries an empty list; `results` lets the caller see what was read before the
// failure.
[[noreturn]] void throw_errors(std::vector<ErrorInfo> errors, std::string_view fallback,
                               std::vector<Result> results = {}) {
  if (errors.empty()) {
    ErrorInfo info;
    info.number = kErrorInCommand;
    info.source = "qomar ODBC";
    info.description = std::string(fallback);
    errors.push_back(std::move(info));
  }
  throw DbError(std::move(errors), std::move(results));
}

// A bound parameter's value, kept alive until the statement has run.
struct ParameterBuffer {
  std::string text;
  SQLBIGINT integer = 0;
  double real = 0;
  unsigned char bit = 0;
  SQL_TIMESTAMP_STRUCT timestamp{};
  SQLLEN indicator = 0;
};

// Owns a statement handle and frees it on destruction, so every way out of run, thrown errors
// included, releases it; copying is deleted so the handle is never freed twice.
class Statement {
 public:
  explicit Statement(SQLHDBC connection) { SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_); }
  ~Statement() {
    if (handle_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT get() const { return handle_; }

 private:
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

class OdbcConnection final : public Connection {
 public:
  OdbcConnection(std::string_view connection_string, std::string_view password) : secret_(password) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
    // ODBC requires the version attribute to be set on the environment before a connection handle
    // can be allocated from it.
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
    std::string text(connection_string);
    SQLRETURN rc = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                    static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    // Diagnostics are read before the success check so that a failed connect can report them.
    std::vector<ErrorInfo> diagnostics = read_diagnostics(SQL_HANDLE_DBC, dbc_, secret_);
    if (!succeeded(rc)) {
      // The destructor does not run when a constructor throws, so the handles are freed here, and
      // by close() in the catch below.
      release();
      throw_errors(std::move(diagnostics), "cannot connect through ODBC");
    }
    // Set before execute, because run refuses a closed connection.
    open_ = true;
    if (is_sql_server()) {
      try {
        execute(kSqlServerSession);
      } catch (...) {
        close();
        throw;
      }
    }
    // Messages of the login ("Changed database context to ...") stay in the
    // collection until the first command, as on an ADO connection.
    errors_ = std::move(diagnostics);
  }

  ~OdbcConnection() override { close(); }

  std::vector<Result> execute(std::string_view batch) override { return run(batch, nullptr); }

  std::vector<Result> execute(std::string_view statement, const std::vector<Value>& params) override {
    return run(statement, &params);
  }

  const std::vector<ErrorInfo>& errors() const override { return errors_; }
  void clear_errors() override { errors_.clear(); }
  // Applies to statements created afterwards; 0 or less sets no timeout.
  void set_command_timeout(int seconds) override { timeout_seconds_ = seconds; }
  std::string_view backend() const override { return "odbc"; }
  bool is_open() const override { return open_; }

  // Can be called more than once: release skips null handles and resets them, so a second call
  // does nothing.
  void close() override {
    if (open_) SQLDisconnect(dbc_);
    open_ = false;
    release();
  }

 private:
  void release() {
    if (dbc_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    if (env_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env_);
    dbc_ = SQL_NULL_HDBC;
    env_ = SQL_NULL_HENV;
  }

  bool is_sql_server() {
    char name[128] = {0};
    SQLSMALLINT length = 0;
    if (!succeeded(SQLGetInfo(dbc_, SQL_DBMS_NAME, name, sizeof name, &length))) return false;
    std::string lower;
    for (const char* p = name; *p; ++p) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    // Compares the DBMS name in lower case as a substring, so any name containing "microsoft sql
    // server" matches.
    return lower.find("microsoft sql server") != std::string::npos;
  }

  // Collects the statement's diagnostics; true when one of them is an error.
  bool collect(SQLHSTMT statement) {
    bool error = false;
    for (ErrorInfo& info : read_diagnostics(SQL_HANDLE_STMT, statement, secret_)) {
      error = error || !is_informational(info);
      errors_.push_back(std::move(info));
    }
    return error;
  }

  // Resizes `buffers` once before taking any field address, so later iterations never move a
  // buffer that is already bound.
  void bind(SQLHSTMT statement, const std::vector<Value>& params, std::vector<ParameterBuffer>& buffers) {
    buffers.resize(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      ParameterBuffer& b = buffers[i];
      const auto number = static_cast<SQLUSMALLINT>(i + 1);
      // Defaults to a varchar input; a NULL keeps these with indicator SQL_NULL_DATA and no data
      // pointer.
      SQLSMALLINT c_type = SQL_C_CHAR, sql_type = SQL_VARCHAR, digits = 0;
      SQLULEN size = 1;
      SQLPOINTER data = nullptr;
      SQLLEN length = 0;
      const Value& v = params[i];
      if (is_null(v)) {
        b.indicator = SQL_NULL_DATA;
      } else if (auto* n = std::get_if<int64_t>(&v)) {
        b.integer = *n;
        c_type = SQL_C_SBIGINT, sql_type = SQL_BIGINT, size = 19, data = &b.integer;
      } else if (auto* flag = std::get_if<bool>(&v)) {
        b.bit = *flag ? 1 : 0;
        c_type = SQL_C_BIT, sql_type = SQL_BIT, data = &b.bit;
      } else if (auto* real = std::get_if<double>(&v)) {
        b.real = *real;
        c_type = SQL_C_DOUBLE, sql_type = SQL_DOUBLE, size = 15, data = &b.real;
      } else if (auto* d = std::get_if<Decimal>(&v)) {
        // A Decimal is sent as its text, declared decimal(38, scale).
        b.text = decimal_to_string(*d);
        sql_type = SQL_DECIMAL, size = 38, digits = static_cast<SQLSMALLINT>(d->scale);
      } else if (auto* dt = std::get_if<DateTime>(&v)) {
        b.timestamp = SQL_TIMESTAMP_STRUCT{static_cast<SQLSMALLINT>(dt->year),
                                           static_cast<SQLUSMALLINT>(dt->month),
                                           static_cast<SQLUSMALLINT>(dt->day),
                                           static_cast<SQLUSMALLINT>(dt->hour),
                                           static_cast<SQLUSMALLINT>(dt->minute),
                                           static_cast<SQLUSMALLINT>(dt->second),
                                           static_cast<SQLUINTEGER>(dt->millisecond) * 1000000u};
        // 23 is the length of "yyyy-mm-dd hh:mm:ss.fff" and 3 its fractional digits; milliseconds
        // times 1,000,000 give ODBC's nanoseconds.
        c_type = SQL_C_TYPE_TIMESTAMP, sql_type = SQL_TYPE_TIMESTAMP, size = 23, digits = 3, data = &b.timestamp;
      } else {
        // Text goes as variable-length varchar of its own length.
        b.text = std::get<std::string>(v);
        size = b.text.empty() ? 1 : b.text.size();
      }
      // Text and decimals share this path: the pointer goes into b.text and the indicator carries
      // its byte length.
      if (c_type == SQL_C_CHAR && b.indicator != SQL_NULL_DATA) {
        data = b.text.data();
        length = static_cast<SQLLEN>(b.text.size());
        b.indicator = length;
      }
      SQLRETURN rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, c_type, sql_type, size, digits, data, length,
                                      &b.indicator);
      if (!succeeded(rc)) {
        collect(statement);
        // Throws errors_ as collected up to this point, informational records included.
        throw_errors(errors_, "cannot bind parameter " + std::to_string(number));
      }
    }
  }

  // Reads the current result: a rowset, a row count, or nothing (-1 count).
  // Returns false when fetching failed part-way.
  bool read_result(SQLHSTMT statement, std::vector<Result>& results) {
    SQLSMALLINT column_count = 0;
    SQLNumResultCols(statement, &column_count);
    // With no columns the result is a row count; a count of -1 adds nothing to `results`.
    if (column_count <= 0) {
      SQLLEN count = -1;
      if (succeeded(SQLRowCount(statement, &count)) && count >= 0) {
        Result result;
        result.row_count = count;
        results.push_back(std::move(result));
      }
      return true;
    }
    Result result;
    result.is_rowset = true;
    Rowset& rowset = result.rowset;
    for (SQLSMALLINT i = 1; i <= column_count; ++i)
      rowset.columns.push_back(describe_column(statement, static_cast<SQLUSMALLINT>(i)));
    bool ok = true;
    for (;;) {
      SQLRETURN rc = SQLFetch(statement);
      if (rc == SQL_NO_DATA) break;
      // Messages that come with a row are kept and the row is still read.
      if (rc == SQL_SUCCESS_WITH_INFO) collect(statement);
      if (!succeeded(rc)) {
        collect(statement);
        ok = false;
        break;
      }
      std::vector<Value> row;
      row.reserve(rowset.columns.size());
      bool failed = false;
      // Reading stops at the first failed cell, and that row is dropped.
      for (size_t i = 0; i < rowset.columns.size() && !failed; ++i)
        row.push_back(read_value(statement, static_cast<SQLUSMALLINT>(i + 1), rowset.columns[i], failed));
      if (failed) {
        collect(statement);
        ok = false;
        break;
      }
      rowset.rows.push_back(std::move(row));
    }
    // The rowset is added even after a failure, so the rows fetched before it reach the caller
    // through DbError.
    results.push_back(std::move(result));
    return ok;
  }

  std::vector<Result> run(std::string_view sql, const std::vector<Value>* params) {
    if (!open_) throw_errors({}, "the ODBC connection is closed");
    // errors() therefore reflects only the latest batch.
    errors_.clear();
    Statement statement(dbc_);
    if (timeout_seconds_ > 0) {
      // The driver cancels the statement at the server and reports HYT00.
      SQLSetStmtAttr(statement.get(), SQL_ATTR_QUERY_TIMEOUT,
                     reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeout_seconds_)), 0);
    }
    std::vector<ParameterBuffer> buffers;
    if (params) bind(statement.get(), *params, buffers);

    std::string text(sql);
    SQLRETURN rc =
        SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
    std::vector<Result> results;
    bool failed = false;
    for (;;) {
      // An error in one statement of the batch does not stop the loop: its records are collected
      // and SQLMoreResults moves on to the next statement's result.
      if (rc == SQL_ERROR) {
        const size_t before = errors_.size();
        failed = collect(statement.get()) || failed;
        // An error without a diagnostic record gives no sign of progress.
        if (errors_.size() == before) {
          failed = true;
          break;
        }
      } else if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO || rc == SQL_NO_DATA) {
        // SQL_NO_DATA here: the first statement changed no rows.
        if (rc == SQL_SUCCESS_WITH_INFO) failed = collect(statement.get()) || failed;
        if (!read_result(statement.get(), results)) failed = true;
      } else {
        failed = true;
        break;
      }
      rc = SQLMoreResults(statement.get());
      if (rc == SQL_NO_DATA) break;
    }
    if (failed) {
      std::vector<ErrorInfo> errors;
      // Warnings and notices are left out of the thrown list but stay in errors_.
      for (const ErrorInfo& info : errors_)
        if (!is_informational(info)) errors.push_back(info);
      throw_errors(std::move(errors), "the ODBC driver failed without a message", std::move(results));
    }
    return results;
  }

  std::string secret_;
  SQLHENV env_ = SQL_NULL_HENV;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  bool open_ = false;
  int timeout_seconds_ = 0;
  std::vector<ErrorInfo> errors_;
};

}  // namespace

std::unique_ptr<Connection> open_odbc(std::string_view connection_string, std::string_view password) {
  return std::make_unique<OdbcConnection>(connection_string, password);
}

}  // namespace qomar::db::odbc
