// A workbench server on the loopback address for API tests: small demo books,
// three users (alice, the administrator, with a bearer token; guest, a user
// without rights; clerk, who may run the contact statement and sees only the
// rows of two customers) and a client that signs in.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/workbench_server.h"
#include "tests/support/test_database.h"

namespace qomar::server {

inline constexpr char kAlicePassword[] = "correct horse battery staple";
inline constexpr char kGuestPassword[] = "guest's own: ünïcode ok";
inline constexpr char kClerkPassword[] = "clerk of two customers";
inline constexpr int kClerkUser = 7;  // the clerk's accounting user
inline const std::string kGenLdg = "/api/reports/NewLedger.GetGenLdg";

// The demo books, made once for every test of the program.
struct DemoBooks {
  testing::TestDatabase db;
  int current_year = 0;
  std::vector<int64_t> clerk_customers;  // the t_Item ids of the customers the clerk sees
};
const DemoBooks& demo_books();

class ServerTest : public ::testing::Test {
 protected:
  // Limits small enough to reach in a test.
  static ServerSettings test_settings();

  void SetUp() override { start(test_settings()); }
  void TearDown() override { stop(); }

  void start(ServerSettings settings);
  void stop();

  httplib::Client client() const;
  // POST /api/session as `user`; the cookie and the session's token on success.
  struct SignedIn {
    int status = 0;
    std::string cookie;  // "qledger_session=..."
    std::string csrf_token;
    std::string set_cookie;  // the whole Set-Cookie header
  };
  SignedIn sign_in(const std::string& user, const std::string& password) const;
  // POST `path` with `body` as the signed-in session (cookie and X-CSRF-Token).
  httplib::Result post_as(const SignedIn& session, const std::string& path, const nlohmann::json& body) const;
  // POST `path` with `body` and a bearer token.
  httplib::Result post_with_token(const std::string& token, const std::string& path, const nlohmann::json& body) const;

  // The general ledger's options for the demo's current year, periods 1 to 3.
  static nlohmann::json ledger_options();

  std::unique_ptr<WorkbenchServer> server_;
  std::thread serving_;
  int port_ = 0;
  std::string alice_token_;
};

}  // namespace qomar::server
