// What the handlers of one server share: its settings, users, sessions and
// the bounds on concurrent work.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "server/call_slots.h"
#include "server/report_request.h"
#include "server/session_store.h"
#include "server/user_directory.h"

namespace qomar::server {

struct ServerSettings {
  Database database;
  std::string host = "127.0.0.1";
  int port = 8080;                          // 0: any free port (tests)
  int max_calls = 4;                        // report calls at once; 503 beyond
  std::chrono::seconds call_time{120};      // a call's time limit; 504 past it
  std::size_t max_request_bytes = 1 << 20;  // 413 beyond
  std::chrono::seconds session_lifetime{8 * 3600};
  bool secure_cookie = false;  // the cookie only over TLS (behind a TLS proxy)
};

// Password checks take about 64 MiB each (Argon2id): a few at once.
inline constexpr int kSignInsAtOnce = 2;

struct ServerState {
  ServerState(ServerSettings settings_, UserDirectory users_)
      : settings(std::move(settings_)),
        users(std::move(users_)),
        sessions(settings.session_lifetime, 10000),
        calls(settings.max_calls),
        sign_ins(kSignInsAtOnce) {}

  const ServerSettings settings;
  const UserDirectory users;
  SessionStore sessions;
  CallSlots calls;
  CallSlots sign_ins;
};

}  // namespace qomar::server
