// A bound on the report calls that run at once: a call beyond it is refused
// at once (503) instead of queueing behind the others.
#pragma once

#include <atomic>
#include <cassert>
#include <optional>

namespace qomar::server {

class CallSlots {
 public:
  explicit CallSlots(int limit) : limit_(limit) { assert(limit > 0); }

  // Held while a call runs; gives its slot back when it goes.
  class Slot {
   public:
    explicit Slot(std::atomic<int>& in_use) : in_use_(&in_use) {}
    Slot(Slot&& other) noexcept : in_use_(other.in_use_) { other.in_use_ = nullptr; }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot& operator=(Slot&&) = delete;
    ~Slot() {
      if (in_use_) in_use_->fetch_sub(1);
    }

   private:
    std::atomic<int>* in_use_;
  };

  // A slot, or nullopt when `limit` calls are running.
  std::optional<Slot> try_take() {
    int used = in_use_.load();
    do {
      if (used >= limit_) return std::nullopt;
    } while (!in_use_.compare_exchange_weak(used, used + 1));
    return Slot(in_use_);
  }

  int limit() const { return limit_; }

 private:
  const int limit_;
  std::atomic<int> in_use_{0};
};

}  // namespace qomar::server
