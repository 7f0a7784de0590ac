// Who makes a request: a bearer token (programs) or a session cookie (the
// browser), and the checks that keep another site from making requests in
// the name of a signed-in browser.
#pragma once

#include <httplib.h>

#include <optional>
#include <string>
#include <string_view>

#include "server/session_store.h"
#include "server/user_directory.h"

namespace qomar::server {

inline constexpr std::string_view kSessionCookie = "qledger_session";
inline constexpr std::string_view kCsrfHeader = "X-CSRF-Token";

struct Caller {
  std::string user;
  int accounting_user = 0;
  bool by_session = false;  // signed in with the cookie, not a token
  std::string session_id;   // when by_session
  std::string csrf_token;   // when by_session
};

// The value of the cookie `name` in the request's Cookie headers, or empty.
std::string cookie_value(const httplib::Request& request, std::string_view name);

// The caller of `request`: the user of its bearer token, else of its live
// session cookie. Throws ApiError 401 when neither signs it in (a wrong
// token is refused even when a cookie would do).
Caller authenticate(const httplib::Request& request, const UserDirectory& users, SessionStore& sessions);

// For a request that changes state: a session's request must carry the
// session's token in the X-CSRF-Token header, and a request with an Origin
// header must come from the server's own origin (its Host). Throws ApiError
// 403 otherwise. Token callers send no cookie, so nothing to forge.
void check_same_site(const httplib::Request& request, const Caller& caller);

// The Origin check alone, for signing in (no session yet).
void check_origin(const httplib::Request& request);

// "qledger_session=ID; Path=/; HttpOnly; SameSite=Strict; Max-Age=N" (and
// "; Secure" when the server is reached over TLS). An empty id and zero
// seconds clear the cookie.
std::string session_cookie(const std::string& id, std::chrono::seconds lifetime, bool secure);

}  // namespace qomar::server
