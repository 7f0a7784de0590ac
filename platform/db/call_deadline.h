// A time limit for everything one thread sends to the database while a call
// runs: a server stops a report that runs too long instead of letting it hold
// a worker and the database.
//
// While a CallDeadline lives, open_connection hands this thread connections
// that give each command the time left as its command timeout, and fail a
// command at once when none is left (DbError kQueryTimeoutExpired, as a
// command stopped by its own timeout). Connections opened before, or on other
// threads, are untouched. Time spent between commands is not cut short: the
// next command fails instead.
#pragma once

#include <chrono>
#include <memory>

#include "platform/db/connection.h"

namespace qomar::db {

class CallDeadline {
 public:
  explicit CallDeadline(std::chrono::steady_clock::time_point deadline);
  ~CallDeadline();
  CallDeadline(const CallDeadline&) = delete;
  CallDeadline& operator=(const CallDeadline&) = delete;

 private:
  const CallDeadline* outer_;
  std::chrono::steady_clock::time_point deadline_;
  friend std::unique_ptr<Connection> limit_if_deadline(std::unique_ptr<Connection> connection);
};

// `connection` bound to this thread's deadline while a CallDeadline lives, else itself.
std::unique_ptr<Connection> limit_if_deadline(std::unique_ptr<Connection> connection);

}  // namespace qomar::db
