/*
 * Keeps live sessions in a map keyed by the SHA-256 digest of each session id, guarded by one
 * mutex. open makes the id and the CSRF token, drops expired entries and evicts the entry that
 * expires first when the store is full. find drops an expired entry it meets. The clock is steady
 * time plus a test offset.
 */
#include "server/session_store.h"

#include <algorithm>
#include <cassert>

#include "server/secrets.h"

namespace qomar::server {

SessionStore::SessionStore(std::chrono::seconds lifetime, std::size_t capacity)
    : lifetime_(lifetime), capacity_(capacity) {
  assert(capacity_ > 0);
}

std::pair<std::string, Session> SessionStore::open(const std::string& user, int accounting_user) {
  // Both secrets are drawn before the lock is taken, so random generation does not hold up other
  // requests.
  std::string id = random_secret();
  Session session{user, accounting_user, random_secret(), {}};
  std::lock_guard lock(mutex_);
  session.expires = now() + lifetime_;
  drop_expired();
  // Every session gets the same lifetime, so the earliest expiry is the oldest session; with a
  // capacity of 10000 the 10001st open evicts one.
  if (sessions_.size() >= capacity_) {
    sessions_.erase(std::min_element(sessions_.begin(), sessions_.end(),
                                     [](const auto& a, const auto& b) { return a.second.expires < b.second.expires; }));
  }
  sessions_.emplace(secret_digest(id), session);
  return {std::move(id), std::move(session)};
}

std::optional<Session> SessionStore::find(std::string_view id) {
  if (id.empty()) return std::nullopt;
  const std::string digest = secret_digest(id);
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(digest);
  if (found == sessions_.end()) return std::nullopt;
  // An entry at exactly its expiry time already counts as expired, the same rule drop_expired
  // uses.
  if (found->second.expires <= now()) {
    sessions_.erase(found);
    return std::nullopt;
  }
  return found->second;
}

void SessionStore::close(std::string_view id) {
  if (id.empty()) return;
  const std::string digest = secret_digest(id);
  std::lock_guard lock(mutex_);
  sessions_.erase(digest);
}

// Changes only what now() returns; the expiries already stored keep their values.
void SessionStore::advance_clock(std::chrono::seconds by) {
  std::lock_guard lock(mutex_);
  offset_ += by;
}

void SessionStore::drop_expired() {
  const Clock::time_point at = now();
  std::erase_if(sessions_, [at](const auto& entry) { return entry.second.expires <= at; });
}

}  // namespace qomar::server
