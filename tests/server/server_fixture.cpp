/*
 * Builds the shared demo database and runs one WorkbenchServer per test. demo_books makes the
 * books once, and test_settings points the server at them with limits small enough to reach. start
 * and stop run and end the server on its own thread, and the request helpers send JSON through a
 * fresh loopback client. A test that changes settings must call stop before start, because both
 * use the same server_ and serving_ members.
 */
#include "tests/server/server_fixture.h"

#include "classes/register_classes.h"
#include "frame/query.h"
#include "schema/demo/demo.h"
#include "schema/initial_data.h"

namespace qomar::server {

const DemoBooks& demo_books() {
  // A function-local static initialised by a lambda runs once, on the first call, even when called
  // from several threads. The books are allocated and never deleted, so they outlive every test.
  static const DemoBooks* books = [] {
    auto* made = new DemoBooks;
    schema::create_initial_data(made->db.connection(), schema::demo::kFirstYear);
    made->current_year = schema::demo::generate_demo(made->db.connection(), {.contacts = 6}).current_year;
    db::Connection& books = made->db.connection();
    // The two detail items of class 1 with the lowest ids become the clerk's customers.
    const db::Rowset customers = frame::query_rows(
        books, "select top 2 FItemID from t_Item where FItemClassID = 1 and FDetail = 1 order by FItemID");
    for (const std::vector<db::Value>& row : customers.rows) made->clerk_customers.push_back(std::get<int64_t>(row[0]));
    const std::string clerk = std::to_string(kClerkUser);
    // The clerk is added as accounting user kClerkUser with one security grant, plus one t_item
    // row-access rule for each chosen customer.
    books.execute("insert into t_User (FUserID, FName, FDataVokeType) values (" + clerk + ", 'clerk', 0)");
    books.execute("insert into t_SecurityGrant (FUserID, FObjectType, FObjectID, FAccessMask) values (" + clerk +
                  ", 103, 1, 1048576)");
    for (int64_t customer : made->clerk_customers) {
      books.execute("insert into t_RowAccessRule (FUserID, FTableName, FAllowedID) values (" + clerk + ", 't_item', " +
                    std::to_string(customer) + ")");
    }
    return made;
  }();
  return *books;
}

ServerSettings ServerTest::test_settings() {
  ServerSettings settings;
  settings.database.file = demo_books().db.path().string();
  // Port 0 lets bind() choose a free port, which start() keeps in port_. max_calls 2 and the 64
  // KiB body limit are the values the limit tests reach.
  settings.port = 0;
  settings.max_calls = 2;
  settings.call_time = std::chrono::seconds(60);
  settings.max_request_bytes = std::size_t{64} * 1024;
  // 600 seconds is the Max-Age the sign-in test expects and the lifetime the expiry test steps
  // past with 601.
  settings.session_lifetime = std::chrono::seconds(600);
  return settings;
}

void ServerTest::start(ServerSettings settings) {
  classes::register_all();
  UserDirectory users;
  users.set_user("alice", 1, kAlicePassword);
  users.set_user("guest", 2, kGuestPassword);
  users.set_user("clerk", kClerkUser, kClerkPassword);
  // Alice's bearer token is taken before the directory is moved into the server, which leaves
  // `users` unusable here.
  alice_token_ = users.new_token("alice");
  server_ = std::make_unique<WorkbenchServer>(std::move(settings), std::move(users));
  // Binding happens on this thread, so port_ is set before any request is sent. serve then runs on
  // serving_ until stop.
  port_ = server_->bind();
  serving_ = std::thread([this] { server_->serve(); });
}

void ServerTest::stop() {
  // Does nothing without a server. TearDown can therefore follow a test's own stop without a
  // second join.
  if (!server_) return;
  // The server must stop serving first; otherwise join would wait on a serve that never returns.
  server_->stop();
  serving_.join();
  server_.reset();
}

httplib::Client ServerTest::client() const {
  httplib::Client http("127.0.0.1", port_);
  // The 120-second read timeout exceeds test_settings' 60-second call time, so the server's own
  // time limit answers before the client gives up.
  http.set_read_timeout(120, 0);
  return http;
}

ServerTest::SignedIn ServerTest::sign_in(const std::string& user, const std::string& password) const {
  const nlohmann::json body = {{"user", user}, {"password", password}};
  httplib::Result result = client().Post("/api/session", body.dump(), "application/json");
  SignedIn signed_in;
  if (!result) return signed_in;
  signed_in.status = result->status;
  signed_in.set_cookie = result->get_header_value("Set-Cookie");
  // The cookie is the name=value pair before the first ';' of Set-Cookie. If there is no ';', find
  // gives npos and the whole header is kept; if there is no header, the cookie is empty.
  signed_in.cookie = signed_in.set_cookie.substr(0, signed_in.set_cookie.find(';'));
  // The CSRF token is read only on 200. at() throws if the member is missing.
  if (result->status == 200) signed_in.csrf_token = nlohmann::json::parse(result->body).at("csrf_token");
  return signed_in;
}

httplib::Result ServerTest::post_as(const SignedIn& session, const std::string& path,
                                    const nlohmann::json& body) const {
  return client().Post(path, {{"Cookie", session.cookie}, {"X-CSRF-Token", session.csrf_token}}, body.dump(),
                       "application/json");
}

httplib::Result ServerTest::post_with_token(const std::string& token, const std::string& path,
                                            const nlohmann::json& body) const {
  return client().Post(path, {{"Authorization", "Bearer " + token}}, body.dump(), "application/json");
}

nlohmann::json ServerTest::ledger_options() {
  const int year = demo_books().current_year;
  return {{"iStartYear", year}, {"iStartPeriod", 1}, {"iEndYear", year},
          {"iEndPeriod", 3},    {"CurrencyID", 0},   {"FItemClassID", 1}};
}

}  // namespace qomar::server
