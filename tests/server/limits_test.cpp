/*
 * Tests the server's guards around report calls: a cap on concurrent calls (two, from
 * test_settings), a request-size limit, a per-call time limit, and JSON answers for unknown
 * routes. Report calls go through alice's bearer token. The time-limit test replaces the fixture's
 * server with one built from its own settings.
 */
#include <nlohmann/json.hpp>

#include <future>

#include "tests/server/server_fixture.h"

namespace qomar::server {
namespace {

using nlohmann::json;

class LimitsTest : public ServerTest {};

TEST_F(LimitsTest, CallsBeyondTheLimitGet503AtOnce) {
  // Both slots held as two long calls would hold them.
  auto first = server_->state().calls.try_take();
  auto second = server_->state().calls.try_take();
  ASSERT_TRUE(first && second);
  // Both slots are held and max_calls is 2, so this call is refused without waiting. The message
  // quotes that count, and Retry-After asks for a retry after one second.
  const httplib::Result refused = post_with_token(alice_token_, kGenLdg, {{"options", ledger_options()}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 503);
  EXPECT_EQ(refused->get_header_value("Retry-After"), "1");
  EXPECT_NE(json::parse(refused->body)["error"]["message"].get<std::string>().find("2 report calls"),
            std::string::npos);
  // The catalog is no report call: still answered.
  EXPECT_EQ(client().Get("/api/methods", {{"Authorization", "Bearer " + alice_token_}})->status, 200);
  // Resetting `first` gives its slot back. One slot is then free again, so the same call now
  // succeeds while `second` is still held.
  first.reset();
  EXPECT_EQ(post_with_token(alice_token_, kGenLdg, {{"options", ledger_options()}})->status, 200);
}

TEST_F(LimitsTest, ConcurrentCallsGiveTheSerialAnswerOr503) {
  const httplib::Result serial = post_with_token(alice_token_, kGenLdg, {{"options", ledger_options()}});
  ASSERT_EQ(serial->status, 200);
  std::vector<std::future<httplib::Result>> answers;
  answers.reserve(50);
  // Fifty simultaneous calls compete for two slots. Each call must either run and return exactly
  // the serial answer, or be refused with 503. At least one must get through, so concurrent calls
  // cannot alter one another's results unnoticed.
  for (int i = 0; i < 50; ++i) {
    answers.push_back(std::async(std::launch::async, [this] {
      return post_with_token(alice_token_, kGenLdg, {{"options", ledger_options()}});
    }));
  }
  int answered = 0;
  for (auto& answer : answers) {
    const httplib::Result result = answer.get();
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->status == 200 || result->status == 503) << result->status << ": " << result->body;
    if (result->status == 200) {
      EXPECT_EQ(result->body, serial->body);
      ++answered;
    }
  }
  EXPECT_GE(answered, 1);
}

TEST_F(LimitsTest, ALargerRequestThanTheServerTakesGets413) {
  // 100 KiB of padding exceeds the 64 KiB max_request_bytes of test_settings. The body is
  // therefore refused for its size, whatever its members hold.
  const std::string padding(std::size_t{100} * 1024, 'x');
  const httplib::Result result =
      post_with_token(alice_token_, kGenLdg, {{"options", ledger_options()}, {"unage", padding}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 413);
  EXPECT_TRUE(json::parse(result->body)["error"]["message"].is_string());
}

TEST_F(LimitsTest, ACallPastItsTimeLimitIsStoppedWith504) {
  // stop() must come first, because start() replaces server_ and the serving thread.
  stop();
  ServerSettings settings = test_settings();
  // A zero-second call time runs out before the report can finish, so the call is stopped and
  // answered 504 with the error number checked below.
  settings.call_time = std::chrono::seconds(0);
  start(settings);
  const httplib::Result result = post_with_token(alice_token_, kGenLdg, {{"options", ledger_options()}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 504) << result->body;
  EXPECT_EQ(json::parse(result->body)["error"]["number"], "0x80040E31");
}

TEST_F(LimitsTest, UnknownRoutesAnswerJson) {
  // No credentials are sent, yet the unknown route is answered 404 with its path in the JSON
  // error, not with a sign-in refusal.
  const httplib::Result result = client().Get("/api/nothing");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
  EXPECT_NE(json::parse(result->body)["error"]["message"].get<std::string>().find("/api/nothing"), std::string::npos);
}

}  // namespace
}  // namespace qomar::server
