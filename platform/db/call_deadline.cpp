/*
 * Keeps a per-thread stack of live CallDeadlines: the thread-local pointer names the innermost one
 * and each links to the one around it through outer_. The constructor pushes and the destructor
 * pops, so deadlines on a thread must end in reverse order of creation. limit_if_deadline wraps a
 * connection in DeadlineConnection, which holds a copy of the deadline and, before each command,
 * sets the inner connection's timeout to the seconds left or throws a timeout DbError when none
 * are left. Calls that run no command pass straight through.
 */
#include "platform/db/call_deadline.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace qomar::db {
namespace {

using Clock = std::chrono::steady_clock;

// The innermost live deadline of this thread; null when none lives.
thread_local const CallDeadline* current_deadline = nullptr;

// Seconds left before `deadline`, rounded up (a command timeout counts whole
// seconds); 0 when none is left.
int seconds_left(Clock::time_point deadline) {
  const auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  // Rounded up, so 2.1 seconds left gives 3 and a command is never given 0, which would mean no
  // limit.
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
  // The cap keeps a far-off deadline within int.
  return static_cast<int>(std::min<decltype(seconds)>(seconds, 1 << 30));
}

class DeadlineConnection : public Connection {
 public:
  DeadlineConnection(std::unique_ptr<Connection> inner, Clock::time_point deadline)
      : inner_(std::move(inner)), deadline_(deadline) {}

  std::vector<Result> execute(std::string_view batch) override {
    arm();
    return inner_->execute(batch);
  }
  std::vector<Result> execute(std::string_view statement, const std::vector<Value>& params) override {
    arm();
    return inner_->execute(statement, params);
  }
  void query_chunks(std::string_view batch, const std::function<void(const Rowset& chunk)>& take) override {
    arm();
    inner_->query_chunks(batch, take);
  }
  std::unique_ptr<RowInserter> insert_rows(std::string_view table, const std::vector<std::string>& columns) override {
    arm();
    return inner_->insert_rows(table, columns);
  }
  // A caller's own timeout applies only where it is shorter than the time left.
  void set_command_timeout(int seconds) override { own_timeout_ = std::max(0, seconds); }
  const std::vector<ErrorInfo>& errors() const override { return inner_->errors(); }
  void clear_errors() override { inner_->clear_errors(); }
  std::string_view backend() const override { return inner_->backend(); }
  void close() override { inner_->close(); }
  bool is_open() const override { return inner_->is_open(); }

 private:
  // Runs before every command, so each command gets the time left at its own start.
  void arm() {
    const int left = seconds_left(deadline_);
    if (left == 0) {
      // Raised before the inner connection is asked to run anything.
      throw DbError({ErrorInfo{kQueryTimeoutExpired, "qomarLedger", "Query timeout expired", 0, "HYT00"}});
    }
    // The caller's timeout wins only when it is shorter: with 30 of its own and 12 left, the
    // command gets 12; 0 of its own means the time left alone.
    inner_->set_command_timeout(own_timeout_ > 0 ? std::min(own_timeout_, left) : left);
  }

  std::unique_ptr<Connection> inner_;
  Clock::time_point deadline_;
  int own_timeout_ = 0;
};

}  // namespace

CallDeadline::CallDeadline(Clock::time_point deadline) : outer_(current_deadline), deadline_(deadline) {
  // A nested deadline never extends the one around it.
  if (outer_) deadline_ = std::min(deadline_, outer_->deadline_);
  current_deadline = this;
}

CallDeadline::~CallDeadline() {
  // Checks that deadlines end in reverse order of creation on this thread.
  assert(current_deadline == this);
  current_deadline = outer_;
}

std::unique_ptr<Connection> limit_if_deadline(std::unique_ptr<Connection> connection) {
  if (!current_deadline) return connection;
  // The deadline is copied by value, so the wrapped connection keeps its limit even after the
  // CallDeadline ends.
  return std::make_unique<DeadlineConnection>(std::move(connection), current_deadline->deadline_);
}

}  // namespace qomar::db
