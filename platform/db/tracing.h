// SQL tracing: every batch and statement that connections send to the
// database, written in order to one sink, each followed by a line
// "-- end of batch", so that a user sees exactly what a call ran.
//
// Tracing is a process-wide switch: while it is on, open_connection wraps
// every new connection in a TracingConnection. Connections opened before the
// switch was turned on are not traced.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace qomar::db {

// Where traced SQL goes; shared by every traced connection and guarded, so
// batches of connections on several threads do not interleave.
class SqlTraceSink {
 public:
  explicit SqlTraceSink(std::ostream& out) : out_(out) {}
  // Writes the batch, a line break when it does not end with one, and "-- end of batch".
  void write_batch(std::string_view batch);
  // A parameterised statement: as write_batch, with the parameters as a
  // comment line ("-- parameters: 'ARP', 12") before the end line.
  void write_statement(std::string_view statement, const std::vector<Value>& params);
  // How many batches and statements were written so far; read by a progress display while they run.
  int64_t statement_count() const { return statement_count_.load(std::memory_order_relaxed); }

 private:
  std::mutex mutex_;
  std::ostream& out_;
  std::atomic<int64_t> statement_count_{0};
};

class TracingConnection : public Connection {
 public:
  TracingConnection(std::unique_ptr<Connection> inner, std::shared_ptr<SqlTraceSink> sink)
      : inner_(std::move(inner)), sink_(std::move(sink)) {}

  // The batch is written before it runs, so a batch that fails is traced too.
  std::vector<Result> execute(std::string_view batch) override;
  std::vector<Result> execute(std::string_view statement, const std::vector<Value>& params) override;
  void query_chunks(std::string_view batch, const std::function<void(const Rowset& chunk)>& take) override;
  // The rows go the way they go untraced: on the embedded backend into one
  // prepared INSERT, traced with each row's values; to a server as the
  // grouped INSERTs of Connection::insert_rows, traced as they are sent.
  std::unique_ptr<RowInserter> insert_rows(std::string_view table, const std::vector<std::string>& columns) override;
  const std::vector<ErrorInfo>& errors() const override { return inner_->errors(); }
  void clear_errors() override { inner_->clear_errors(); }
  void set_command_timeout(int seconds) override { inner_->set_command_timeout(seconds); }
  std::string_view backend() const override { return inner_->backend(); }
  void close() override { inner_->close(); }
  bool is_open() const override { return inner_->is_open(); }

 private:
  std::unique_ptr<Connection> inner_;
  std::shared_ptr<SqlTraceSink> sink_;
};

// Turns process-wide tracing on (into `sink`) or off (nullptr).
void set_sql_trace(std::shared_ptr<SqlTraceSink> sink);
// `connection` wrapped in a TracingConnection while tracing is on, else itself.
std::unique_ptr<Connection> trace_if_enabled(std::unique_ptr<Connection> connection);

}  // namespace qomar::db
