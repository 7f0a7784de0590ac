/*
 * Tests UserDirectory's saving, loading and lookups, and SessionStore's expiry and capacity. Each
 * fixture test works in its own directory under the temp path, named from the process id and the
 * test name, which TearDown removes. Saving and loading must keep users and tokens working while
 * the file holds neither a password nor a token as written. Loading a malformed file must throw a
 * runtime_error whose message names the problem.
 */
#include "server/user_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "server/session_store.h"

namespace qomar::server {
namespace {

namespace fs = std::filesystem;

class UserDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the directory distinct across test processes and
    // across tests.
    dir_ = fs::temp_directory_path() / ("users-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    file_ = dir_ / "users.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Truncates and rewrites the file. The temporary stream is flushed and closed at the end of the
  // statement, before the file is loaded.
  void write(const std::string& text) { std::ofstream(file_) << text; }
  std::string read() const {
    std::ifstream in(file_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(UserDirectoryTest, SavedUsersSignInAfterLoadingAndNoSecretIsStoredInTheClear) {
  UserDirectory users;
  users.set_user("alice", 3, "s3cret pass");
  const std::string token = users.new_token("alice");
  users.save(file_);
  struct stat mode {};
  ASSERT_EQ(::stat(file_.c_str(), &mode), 0);
  // Only the owner's read and write bits may be set: mode 0600.
  EXPECT_EQ(mode.st_mode & 0777, 0600u);
  const std::string text = read();
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  EXPECT_EQ(text.find(token), std::string::npos);

  const UserDirectory loaded = UserDirectory::load(file_);
  const WorkbenchUser* alice = loaded.sign_in("alice", "s3cret pass");
  ASSERT_NE(alice, nullptr);
  EXPECT_EQ(alice->accounting_user, 3);
  EXPECT_EQ(loaded.sign_in("alice", "s3cret pas"), nullptr);
  EXPECT_EQ(loaded.sign_in("bob", "s3cret pass"), nullptr);
  // The token matches after loading although its text is not in the file. find_by_token returns
  // the same user object sign_in gave, and a shortened or empty token finds no one.
  EXPECT_EQ(loaded.find_by_token(token), alice);
  EXPECT_EQ(loaded.find_by_token(token.substr(1)), nullptr);
  EXPECT_EQ(loaded.find_by_token(""), nullptr);
}

TEST_F(UserDirectoryTest, ANewTokenOrPasswordReplacesTheOldOne) {
  UserDirectory users;
  users.set_user("alice", 3, "first");
  const std::string old_token = users.new_token("alice");
  const std::string new_token = users.new_token("alice");
  // A second new_token replaces the first, which then finds no one.
  EXPECT_NE(old_token, new_token);
  EXPECT_EQ(users.find_by_token(old_token), nullptr);
  // set_user on an existing name replaces the password and the accounting user but keeps the
  // token.
  users.set_user("alice", 4, "second");
  EXPECT_EQ(users.sign_in("alice", "first"), nullptr);
  ASSERT_NE(users.sign_in("alice", "second"), nullptr);
  EXPECT_EQ(users.sign_in("alice", "second")->accounting_user, 4);
  // The token survives a new password.
  EXPECT_NE(users.find_by_token(new_token), nullptr);
  // new_token for an unknown name throws rather than creating a user.
  EXPECT_THROW(users.new_token("bob"), std::invalid_argument);
}

TEST_F(UserDirectoryTest, InvalidUsersAreRefused) {
  UserDirectory users;
  // An empty name, a space, a quote, 65 characters, user 0 and an empty password each throw, and
  // none of these failed calls leaves a user behind.
  EXPECT_THROW(users.set_user("", 1, "p"), std::invalid_argument);
  EXPECT_THROW(users.set_user("a b", 1, "p"), std::invalid_argument);
  EXPECT_THROW(users.set_user("a\"b", 1, "p"), std::invalid_argument);
  EXPECT_THROW(users.set_user(std::string(65, 'a'), 1, "p"), std::invalid_argument);
  EXPECT_THROW(users.set_user("alice", 0, "p"), std::invalid_argument);
  EXPECT_THROW(users.set_user("alice", 1, ""), std::invalid_argument);
  EXPECT_EQ(users.size(), 0u);
}

TEST_F(UserDirectoryTest, MalformedFilesFailNamingTheProblem) {
  // A valid stored hash is obtained by saving and reloading a one-user directory, so each case
  // below can break just one other member.
  const std::string hash = [] {
    UserDirectory users;
    users.set_user("x", 1, "p");
    users.save(fs::temp_directory_path() / "qledger-users-hash.json");
    const UserDirectory loaded = UserDirectory::load(fs::temp_directory_path() / "qledger-users-hash.json");
    fs::remove(fs::temp_directory_path() / "qledger-users-hash.json");
    return loaded.sign_in("x", "p")->password_hash;
  }();
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"not json", "--users"},
      {R"({"people": {}})", "expected {\"users\""},
      {R"({"users": {"a b": {}}})", "invalid user name"},
      {R"({"users": {"alice": {"password": ")" + hash + R"("}}})", "accounting_user"},
      {R"({"users": {"alice": {"accounting_user": 0, "password": ")" + hash + R"("}}})", "accounting_user"},
      {R"({"users": {"alice": {"accounting_user": 1, "password": "plain text"}}})", "needs \"password\""},
      {R"({"users": {"alice": {"accounting_user": 1, "password": ")" + hash + R"(", "token": "abc"}}})", "token"},
  };
  for (const Case& c : cases) {
    write(c.text);
    try {
      UserDirectory::load(file_);
      // Reaching this line means load accepted a malformed file.
      ADD_FAILURE() << "loaded: " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(UserDirectory::load(dir_ / "absent.json"), std::runtime_error);
  // A missing file makes load throw, but load_or_empty returns an empty directory.
  EXPECT_EQ(UserDirectory::load_or_empty(dir_ / "absent.json").size(), 0u);
}

TEST(SessionStoreTest, SessionsExpireAndTheOldestGoesBeyondCapacity) {
  // Sessions here have a 60-second lifetime and a capacity of 2.
  SessionStore sessions(std::chrono::seconds(60), 2);
  const auto [first, first_session] = sessions.open("a", 1);
  EXPECT_EQ(first_session.csrf_token.size(), 64u);
  ASSERT_TRUE(sessions.find(first));
  EXPECT_EQ(sessions.find(first)->accounting_user, 1);
  EXPECT_FALSE(sessions.find(first.substr(1)));
  sessions.advance_clock(std::chrono::seconds(30));
  // At t=30 the second session opens. The third exceeds the capacity of 2, so the first and oldest
  // session is dropped.
  const std::string second = sessions.open("b", 2).first;
  const std::string third = sessions.open("c", 3).first;
  EXPECT_FALSE(sessions.find(first)) << "the oldest session goes beyond the capacity";
  EXPECT_TRUE(sessions.find(second));
  // At t=90 the second and third sessions, opened at t=30, are exactly 60 seconds old. An age
  // equal to the lifetime already counts as expired.
  sessions.advance_clock(std::chrono::seconds(60));
  EXPECT_FALSE(sessions.find(second));
  EXPECT_FALSE(sessions.find(third));
}

}  // namespace
}  // namespace qomar::server
