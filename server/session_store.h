// Signed-in browser sessions: a random id in an HttpOnly cookie, kept here
// only as its digest, with the user it belongs to, a token that the page
// sends back with every state-changing request, and a fixed expiry.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qomar::server {

struct Session {
  std::string user;
  int accounting_user = 0;
  std::string csrf_token;  // sent back in the X-CSRF-Token header
  std::chrono::steady_clock::time_point expires;
};

class SessionStore {
 public:
  using Clock = std::chrono::steady_clock;

  // Sessions last `lifetime`; at most `capacity` live at once (the oldest
  // goes when a new one would pass it).
  SessionStore(std::chrono::seconds lifetime, std::size_t capacity);

  // A new session for `user`; returns its id (for the cookie) and the session.
  std::pair<std::string, Session> open(const std::string& user, int accounting_user);
  // The live session of the cookie value `id`; nullopt for an unknown or expired one.
  std::optional<Session> find(std::string_view id);
  void close(std::string_view id);

  std::chrono::seconds lifetime() const { return lifetime_; }

  // For tests: moves this store's clock forward.
  void advance_clock(std::chrono::seconds by);

 private:
  Clock::time_point now() const { return Clock::now() + offset_; }
  void drop_expired();

  std::chrono::seconds lifetime_;
  std::size_t capacity_;
  std::chrono::seconds offset_{0};
  std::mutex mutex_;
  std::map<std::string, Session, std::less<>> sessions_;  // by digest of the id
};

}  // namespace qomar::server
