/*
 * Tests sign-in, sessions and the two ways a caller is identified: the session cookie with its
 * CSRF token, and the bearer token. Cases cover the cookie's attributes, identical refusals for a
 * wrong password and an unknown user, refusals of bad credentials, expiry by the store's clock,
 * sign-out, origin and CSRF checks, and that the accounting user comes from the sign-in rather
 * than the body. Most calls use the rights check NewLedger.ChkArapRight with fixed arguments,
 * which user 1 passes and user 2 fails.
 */
#include <nlohmann/json.hpp>

#include "tests/server/server_fixture.h"

namespace qomar::server {
namespace {

using nlohmann::json;

const std::string kCheckRight = "/api/reports/NewLedger.ChkArapRight";
const json kRightArguments = {{"arguments", {{"lObjectType", 105}, {"lObjectID", 1}, {"lAccessType", 1048576}}}};

// Parses the response body, so the Result must hold a response.
json body_of(const httplib::Result& result) { return json::parse(result->body); }

class SignInTest : public ServerTest {};

TEST_F(SignInTest, SignInSetsAStrictHttpOnlyExpiringCookie) {
  const SignedIn alice = sign_in("alice", kAlicePassword);
  ASSERT_EQ(alice.status, 200);
  EXPECT_TRUE(alice.cookie.starts_with("qledger_session=")) << alice.set_cookie;
  // The session id is 64 characters after the cookie name, and the CSRF token below is 64
  // characters too.
  EXPECT_EQ(alice.cookie.size(), std::string("qledger_session=").size() + 64);
  for (const char* attribute : {"; HttpOnly", "; SameSite=Strict", "; Max-Age=600", "; Path=/"}) {
    EXPECT_NE(alice.set_cookie.find(attribute), std::string::npos) << attribute << " in " << alice.set_cookie;
  }
  // A Secure cookie would not be sent back over the plain HTTP these tests use.
  EXPECT_EQ(alice.set_cookie.find("Secure"), std::string::npos);
  EXPECT_EQ(alice.csrf_token.size(), 64u);
  const httplib::Result who = client().Get("/api/session", {{"Cookie", alice.cookie}});
  ASSERT_TRUE(who);
  EXPECT_EQ(who->status, 200);
  EXPECT_EQ(body_of(who)["user"], "alice");
}

TEST_F(SignInTest, WrongPasswordAndUnknownUserGetTheSameRefusal) {
  // The password differs from alice's only in the case of its first letter, so the comparison must
  // be case-sensitive.
  const json wrong = {{"user", "alice"}, {"password", "Correct horse battery staple"}};
  const json unknown = {{"user", "mallory"}, {"password", kAlicePassword}};
  const httplib::Result a = client().Post("/api/session", wrong.dump(), "application/json");
  const httplib::Result b = client().Post("/api/session", unknown.dump(), "application/json");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->status, 401);
  EXPECT_EQ(b->status, 401);
  // Equal bodies for both refusals reveal nothing about whether the user name exists.
  EXPECT_EQ(a->body, b->body);
  EXPECT_FALSE(a->has_header("Set-Cookie"));
  // The password is never echoed.
  EXPECT_EQ(a->body.find("horse"), std::string::npos);
}

TEST_F(SignInTest, RequestsWithoutAValidSessionOrTokenAreRefused) {
  const SignedIn alice = sign_in("alice", kAlicePassword);
  struct Case {
    const char* what;
    httplib::Headers headers;
  };
  const Case cases[] = {
      {"no cookie", {}},
      {"an unknown session", {{"Cookie", "qledger_session=" + std::string(64, 'a')}}},
      {"a cookie of another name", {{"Cookie", "session=" + alice.cookie.substr(16)}}},
      {"a wrong token", {{"Authorization", "Bearer " + std::string(64, '0')}}},
      {"a token of another scheme", {{"Authorization", "Basic " + alice_token_}}},
      // A wrong token is refused even beside a good cookie.
      {"a wrong token beside a cookie", {{"Authorization", "Bearer x"}, {"Cookie", alice.cookie}}},
  };
  for (const Case& c : cases) {
    const httplib::Result result = client().Get("/api/methods", c.headers);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, 401) << c.what;
    // Every case must be refused by the sign-in step, which error.source names.
    EXPECT_EQ(body_of(result)["error"]["source"], "sign-in") << c.what;
  }
}

TEST_F(SignInTest, AnExpiredSessionIsRefused) {
  const SignedIn alice = sign_in("alice", kAlicePassword);
  EXPECT_EQ(client().Get("/api/methods", {{"Cookie", alice.cookie}})->status, 200);
  // advance_clock moves the session store's clock past the 600-second lifetime without the test
  // having to wait.
  server_->state().sessions.advance_clock(std::chrono::seconds(601));
  const httplib::Result result = client().Get("/api/methods", {{"Cookie", alice.cookie}});
  EXPECT_EQ(result->status, 401);
  EXPECT_NE(body_of(result)["error"]["message"].get<std::string>().find("expired"), std::string::npos);
}

TEST_F(SignInTest, SignOutEndsTheSession) {
  const SignedIn alice = sign_in("alice", kAlicePassword);
  const httplib::Result out =
      client().Delete("/api/session", {{"Cookie", alice.cookie}, {"X-CSRF-Token", alice.csrf_token}});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, 200);
  // Max-Age=0 tells the browser to drop the cookie, and the server no longer accepts the old one
  // either.
  EXPECT_NE(out->get_header_value("Set-Cookie").find("Max-Age=0"), std::string::npos);
  EXPECT_EQ(client().Get("/api/methods", {{"Cookie", alice.cookie}})->status, 401);
}

TEST_F(SignInTest, CrossSiteRequestsOfASessionAreRefused) {
  const SignedIn alice = sign_in("alice", kAlicePassword);
  // The server's own origin is http, the loopback address and the bound port.
  const std::string own_origin = "http://127.0.0.1:" + std::to_string(port_);
  struct Case {
    const char* what;
    httplib::Headers headers;
    int status;
  };
  const Case cases[] = {
      {"no token", {{"Cookie", alice.cookie}}, 403},
      {"a wrong token", {{"Cookie", alice.cookie}, {"X-CSRF-Token", std::string(64, 'f')}}, 403},
      {"another origin",
       {{"Cookie", alice.cookie}, {"X-CSRF-Token", alice.csrf_token}, {"Origin", "http://evil.example"}},
       403},
      {"the own origin", {{"Cookie", alice.cookie}, {"X-CSRF-Token", alice.csrf_token}, {"Origin", own_origin}}, 200},
  };
  for (const Case& c : cases) {
    const httplib::Result result = client().Post(kCheckRight, c.headers, kRightArguments.dump(), "application/json");
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
  }
  // Signing in from another site, or as a form, is refused too.
  const json credentials = {{"user", "alice"}, {"password", kAlicePassword}};
  EXPECT_EQ(client()
                .Post("/api/session", {{"Origin", "http://evil.example"}}, credentials.dump(), "application/json")
                ->status,
            403);
  // A form-encoded sign-in is refused as an unsupported media type, whatever its fields hold.
  EXPECT_EQ(client().Post("/api/session", "user=alice&password=x", "application/x-www-form-urlencoded")->status, 415);
}

TEST_F(SignInTest, BearerTokenCallsNeedNoCookie) {
  // The bearer token alone identifies the caller. Without a cookie and with no CSRF token, the
  // call is still answered 200.
  const httplib::Result result = post_with_token(alice_token_, kCheckRight, kRightArguments);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200) << result->body;
}

TEST_F(SignInTest, TheAccountingUserComesFromTheSignInOnly) {
  // guest is user 2, without the right the administrator has.
  const SignedIn guest = sign_in("guest", kGuestPassword);
  ASSERT_EQ(guest.status, 200);
  const httplib::Result refused = post_as(guest, kCheckRight, kRightArguments);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403) << refused->body;
  EXPECT_EQ(body_of(refused)["error"]["number"], "0x80070005");
  EXPECT_EQ(body_of(refused)["error"]["source"], "QOMBase.SecurityInfo");
  // The message names the user the call ran as, user 2.
  EXPECT_NE(body_of(refused)["error"]["message"].get<std::string>().find("for user 2"), std::string::npos);

  // A descriptor, a user id or another side planted in the body does not make guest the administrator.
  const std::string admin_descriptor = "ConnectString={Provider=SQLite;Data Source=" + demo_books().db.path().string() +
                                       "};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR";
  json planted_arguments = kRightArguments;
  planted_arguments["arguments"]["sdsn"] = admin_descriptor;
  json planted_member = kRightArguments;
  planted_member["user"] = 1;
  json planted_option = kRightArguments;
  planted_option["options"] = {{"UserID", 1}};
  // Each planted member (arguments.sdsn, a top-level user, or a UserID option) is refused outright
  // with 400 rather than silently ignored or obeyed.
  for (const json& planted : {planted_arguments, planted_member, planted_option}) {
    const httplib::Result result = post_as(guest, kCheckRight, planted);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << planted.dump() << ": " << result->body;
  }
}

}  // namespace
}  // namespace qomar::server
