/*
 * Writes every batch, statement and inserted row a connection sends to one shared sink, then
 * passes the call on to the wrapped connection. A process-wide sink pointer with its own mutex
 * decides whether trace_if_enabled wraps a new connection. Each TracingConnection keeps its own
 * shared_ptr to the sink, so turning tracing off later does not stop an existing wrapper. The sink
 * holds its mutex for the whole of each entry, flushes the stream and counts the entry, and
 * renders parameters as SQL literals on a comment line.
 */
#include "platform/db/tracing.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/db/civil_date.h"
#include "platform/db/decimal_text.h"

namespace qomar::db {
namespace {

// Guards only trace_sink; writes into the sink are guarded by the sink's own mutex.
std::mutex trace_mutex;
std::shared_ptr<SqlTraceSink> trace_sink;

// Renders a parameter as a SQL literal: a string in single quotes with each quote doubled (O'Neil
// becomes 'O''Neil'), bool as 1 or 0, and a double with 17 significant digits, enough to give back
// the exact double.
std::string parameter_text(const Value& value) {
  if (is_null(value)) return "NULL";
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "1" : "0";
  if (const auto* real = std::get_if<double>(&value)) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", *real);
    return text;
  }
  if (const auto* decimal = std::get_if<Decimal>(&value)) return decimal_to_string(*decimal);
  if (const auto* date = std::get_if<DateTime>(&value)) return "'" + datetime_text(*date, TimeText::kSeconds) + "'";
  std::string quoted = "'";
  for (char c : std::get<std::string>(value)) {
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

// The embedded backend's inserter, each row traced as the statement it binds.
class TracingInserter : public RowInserter {
 public:
  // The statement text is built once by insert_rows and written again for every row, together with
  // that row's values.
  TracingInserter(std::unique_ptr<RowInserter> inner, std::shared_ptr<SqlTraceSink> sink, std::string statement)
      : inner_(std::move(inner)), sink_(std::move(sink)), statement_(std::move(statement)) {}

  void insert(const std::vector<Value>& row) override {
    // Traced before the row is inserted, so a row whose insert fails still appears in the trace.
    sink_->write_statement(statement_, row);
    inner_->insert(row);
  }
  void flush() override { inner_->flush(); }

 private:
  std::unique_ptr<RowInserter> inner_;
  std::shared_ptr<SqlTraceSink> sink_;
  std::string statement_;
};

}  // namespace

// A batch is a statement with no parameters, so no parameters line is written.
void SqlTraceSink::write_batch(std::string_view batch) { write_statement(batch, {}); }

void SqlTraceSink::write_statement(std::string_view statement, const std::vector<Value>& params) {
  // One lock spans the whole entry, so entries from several threads never interleave, and the
  // flush inside it puts each entry in the stream before the next one starts.
  std::lock_guard lock(mutex_);
  out_ << statement;
  if (statement.empty() || statement.back() != '\n') out_ << '\n';
  if (!params.empty()) {
    out_ << "-- parameters:";
    for (std::size_t i = 0; i < params.size(); ++i) out_ << (i == 0 ? " " : ", ") << parameter_text(params[i]);
    out_ << '\n';
  }
  out_ << "-- end of batch\n";
  out_.flush();
  // Relaxed order is enough, since the count is only read for display and orders no other memory.
  statement_count_.fetch_add(1, std::memory_order_relaxed);
}

std::vector<Result> TracingConnection::execute(std::string_view batch) {
  sink_->write_batch(batch);
  return inner_->execute(batch);
}

std::vector<Result> TracingConnection::execute(std::string_view statement, const std::vector<Value>& params) {
  sink_->write_statement(statement, params);
  return inner_->execute(statement, params);
}

void TracingConnection::query_chunks(std::string_view batch, const std::function<void(const Rowset& chunk)>& take) {
  sink_->write_batch(batch);
  inner_->query_chunks(batch, take);
}

std::unique_ptr<RowInserter> TracingConnection::insert_rows(std::string_view table,
                                                            const std::vector<std::string>& columns) {
  // Only the embedded backend's inserter is wrapped; for any other backend the base implementation
  // runs on this wrapper rather than on inner_, so what it sends goes through this wrapper's
  // overrides.
  if (inner_->backend() != "sqlite") return Connection::insert_rows(table, columns);
  std::unique_ptr<RowInserter> inner = inner_->insert_rows(table, columns);
  // Builds the parameterised text shown for each row: table t with columns a and b gives "insert
  // into t (a, b) values (?, ?)".
  std::string statement = "insert into " + std::string(table) + " (";
  std::string marks;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    statement += (i == 0 ? "" : ", ") + columns[i];
    marks += i == 0 ? "?" : ", ?";
  }
  statement += ") values (" + marks + ")";
  return std::make_unique<TracingInserter>(std::move(inner), sink_, std::move(statement));
}

void set_sql_trace(std::shared_ptr<SqlTraceSink> sink) {
  std::lock_guard lock(trace_mutex);
  trace_sink = std::move(sink);
}

// The sink is copied under the lock and the lock is released before wrapping; a null connection is
// returned unwrapped.
std::unique_ptr<Connection> trace_if_enabled(std::unique_ptr<Connection> connection) {
  std::shared_ptr<SqlTraceSink> sink;
  {
    std::lock_guard lock(trace_mutex);
    sink = trace_sink;
  }
  if (!sink || !connection) return connection;
  return std::make_unique<TracingConnection>(std::move(connection), std::move(sink));
}

}  // namespace qomar::db
