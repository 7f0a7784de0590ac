/*
 * Works out who sent a request and guards state-changing browser requests. authenticate prefers a
 * bearer token, looked up through the user directory, over the session cookie, looked up in the
 * session store. check_same_site needs authenticate's Caller. For session callers it applies
 * check_origin and compares the X-CSRF-Token header with the session's token in constant time.
 * session_cookie builds the Set-Cookie value for the id that the store returns.
 */
#include "server/sign_in.h"

#include "platform/text.h"
#include "server/api_error.h"
#include "server/secrets.h"

namespace qomar::server {
namespace {

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "https://host:port" -> "host:port"; empty for anything else.
std::string_view origin_host(std::string_view origin) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (origin.starts_with(scheme)) {
      origin.remove_prefix(scheme.size());
      return origin.find('/') == std::string_view::npos ? origin : std::string_view{};
    }
  }
  return {};
}

}  // namespace

// Headers are searched in order, then pairs in order, and the first pair whose trimmed name equals
// `name` (case-sensitive) wins. Example: "a=1; qledger_session=XYZ" splits at ';' into "a=1" and
// "qledger_session=XYZ", giving "XYZ".
std::string cookie_value(const httplib::Request& request, std::string_view name) {
  const std::size_t count = request.get_header_value_count("Cookie");
  for (std::size_t h = 0; h < count; ++h) {
    const std::string header = request.get_header_value("Cookie", h);
    std::string_view rest = header;
    while (!rest.empty()) {
      const std::size_t semicolon = rest.find(';');
      const std::string_view pair = trim_blanks(rest.substr(0, semicolon));
      rest = semicolon == std::string_view::npos ? std::string_view{} : rest.substr(semicolon + 1);
      const std::size_t equals = pair.find('=');
      if (equals != std::string_view::npos && trim_blanks(pair.substr(0, equals)) == name) {
        return std::string(trim_blanks(pair.substr(equals + 1)));
      }
    }
  }
  return {};
}

Caller authenticate(const httplib::Request& request, const UserDirectory& users, SessionStore& sessions) {
  const std::string authorization = request.get_header_value("Authorization");
  // Once an Authorization header is present the cookie is never read, so a bad token fails even
  // beside a valid session.
  if (!authorization.empty()) {
    constexpr std::string_view kBearer = "Bearer ";
    // The scheme word is matched ignoring case. A header of seven chars or fewer has no token
    // after "Bearer ".
    if (authorization.size() <= kBearer.size() || !iequals(authorization.substr(0, kBearer.size()), kBearer)) {
      throw ApiError(401, "sign-in", "the Authorization header takes: Bearer TOKEN");
    }
    const WorkbenchUser* user =
        users.find_by_token(trim_blanks(std::string_view(authorization).substr(kBearer.size())));
    if (!user) throw ApiError(401, "sign-in", "the bearer token is not valid");
    // Token callers carry no session id or CSRF token, so check_same_site lets them through.
    return Caller{user->name, user->accounting_user, false, {}, {}};
  }
  const std::string id = cookie_value(request, kSessionCookie);
  if (id.empty()) throw ApiError(401, "sign-in", "sign in first (POST /api/session) or send a bearer token");
  const std::optional<Session> session = sessions.find(id);
  if (!session) throw ApiError(401, "sign-in", "the session has expired or ended; sign in again");
  return Caller{session->user, session->accounting_user, true, id, session->csrf_token};
}

void check_origin(const httplib::Request& request) {
  // Requests without an Origin header pass this check.
  if (!request.has_header("Origin")) return;
  const std::string origin = request.get_header_value("Origin");
  const std::string host = request.get_header_value("Host");
  // The comparison ignores case. A missing Host always refuses a request that has an Origin.
  if (host.empty() || !iequals(origin_host(origin), host)) {
    throw ApiError(403, "cross-site", "a request from another origin is refused");
  }
}

void check_same_site(const httplib::Request& request, const Caller& caller) {
  if (!caller.by_session) return;
  check_origin(request);
  // A missing header reads as empty, which differs in length from the session's 64-digit token and
  // so fails.
  if (!same_secret(request.get_header_value(std::string(kCsrfHeader)), caller.csrf_token)) {
    throw ApiError(403, "cross-site", "the X-CSRF-Token header of the session is missing or wrong");
  }
}

// Max-Age is the lifetime in whole seconds. Example: 8 hours gives "Max-Age=28800".
std::string session_cookie(const std::string& id, std::chrono::seconds lifetime, bool secure) {
  return std::string(kSessionCookie) + "=" + id +
         "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(lifetime.count()) +
         (secure ? "; Secure" : "");
}

}  // namespace qomar::server
