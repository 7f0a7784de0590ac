/*
 * Tests CDataSource. HasADOError walks a connection's error list and asks the CheckADOError
 * component, replaced here by a registered double, which errors count. IsOracle compares the DBMS
 * Name entry exactly. Connection and UnCommittedConnection each open a new connection through the
 * opener, passing the unbraced ConnectString, and set the isolation level first.
 */
#include "frame/data_source.h"

#include <gtest/gtest.h>

#include "platform/automation_error.h"
#include "tests/frame/doubles.h"
#include "tests/support/test_database.h"

namespace qomar::frame {
namespace {

using testing::Double;
using testing::FakeConnection;
using testing::Registered;

// Builds a shared CParse for CDataSource. The ParseString result is not checked.
std::shared_ptr<CParse> descriptor(std::string_view text) {
  auto parse = std::make_shared<CParse>();
  parse->ParseString(text);
  return parse;
}

// Counts the errors it is shown; the ones whose number is in `counting` count.
struct ErrorCheckDouble : Double<CheckADOError> {
  // Error numbers for which IsError answers true.
  std::vector<int32_t> counting;
  // Every error number IsError was asked about, in order, so a test can see where HasADOError
  // stopped.
  std::vector<int32_t> shown;
  bool IsError(db::ErrorInfo& error) override {
    shown.push_back(error.number);
    return std::find(counting.begin(), counting.end(), error.number) != counting.end();
  }
};

// The fake connection carries two errors: 100, which the checker can be told to ignore, and 200.
class HasADOErrorTest : public ::testing::Test {
 protected:
  HasADOErrorTest() : source_(descriptor("ConnectString={Provider=SQLite;Data Source=x.db}")) {
    connection_.errors_ = {
        {100, "Provider", "a warning", 0, "01000"},
        {200, "Provider", "Invalid object name 't_x'.", 208, "42S02"},
    };
  }

  std::shared_ptr<ErrorCheckDouble> checker_ = std::make_shared<ErrorCheckDouble>();
  int created_ = 0;
  // Registers the checker under CheckADOError's ProgID for the fixture's lifetime. created_ counts
  // how often HasADOError creates the component.
  Registered<CheckADOError> registration_{[this] {
    ++created_;
    return checker_;
  }};
  CDataSource source_;
  FakeConnection connection_{std::make_shared<std::vector<std::string>>()};
};

// With raising on, the thrown number is that of the first counting error (200). The description
// lists every error in the collection, the ignored 100 included, each as Number, Source,
// Description, NativeError and SQLState lines ending in "\r\n".
TEST_F(HasADOErrorTest, RaisesTheFirstCountingErrorWithEveryErrorInTheMessage) {
  checker_->counting = {200};
  try {
    source_.HasADOError(connection_, true);
    FAIL() << "no error raised";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), 200);
    EXPECT_EQ(e.description(),
              "Number:100\r\nSource:Provider\r\nDescription:a warning\r\nNativeError:0\r\nSQLState:01000\r\n"
              "Number:200\r\nSource:Provider\r\nDescription:Invalid object name 't_x'.\r\nNativeError:208\r\n"
              "SQLState:42S02\r\n");
  }
}

// Once 100 counts, the walk stops there, and error 200 is never shown to the checker.
TEST_F(HasADOErrorTest, OnlyTheFirstCountingErrorIsAsked) {
  checker_->counting = {100, 200};
  EXPECT_TRUE(source_.HasADOError(connection_, false));
  EXPECT_EQ(checker_->shown, std::vector<int32_t>{100});
}

// With raising off it answers true. If no error counts, it answers false and throws nothing even
// with raising on.
TEST_F(HasADOErrorTest, WithoutRaisingItAnswers) {
  checker_->counting = {200};
  EXPECT_TRUE(source_.HasADOError(connection_, false));
  checker_->counting = {};
  EXPECT_FALSE(source_.HasADOError(connection_, true));
}

// No errors means no call to the registry factory at all.
TEST_F(HasADOErrorTest, AnEmptyCollectionNeverCreatesTheComponent) {
  connection_.errors_.clear();
  EXPECT_FALSE(source_.HasADOError(connection_, true));
  EXPECT_EQ(created_, 0);
}

// The factory throws kInvalidClassString as an uninstalled component would. HasADOError answers
// false instead of passing the error on.
TEST(HasADOError, AnswersFalseWhenTheComponentCannotBeCreated) {
  ScopedRegistration failing(CheckADOError::kProgId, []() -> std::shared_ptr<AutomationObject> {
    throw AutomationError(hresult::kInvalidClassString, "registry", "not installed");
  });
  CDataSource source(descriptor("ConnectString={x}"));
  FakeConnection connection(std::make_shared<std::vector<std::string>>());
  connection.errors_ = {{200, "P", "failed", 1, "42000"}};
  EXPECT_FALSE(source.HasADOError(connection, true));
}

// Only "Oracle" in exactly that case counts; "ORACLE" does not.
TEST(CDataSource, IsOracleCountsLetterCase) {
  EXPECT_TRUE(CDataSource(descriptor("DBMS Name=Oracle")).IsOracle());
  EXPECT_FALSE(CDataSource(descriptor("DBMS Name=ORACLE")).IsOracle());
  EXPECT_FALSE(CDataSource(descriptor("DBMS Name=SQL Server")).IsOracle());
}

// The opener receives the text between the braces. Each call opens its own connection, and its
// first statement sets the isolation level, READ COMMITTED or READ UnCOMMITTED spelled as sent.
TEST(CDataSource, EachReadOpensAConnectionWithItsIsolationLevel) {
  auto log = std::make_shared<std::vector<std::string>>();
  std::vector<std::string> opened;
  CDataSource source(descriptor("ConnectString={Provider=SQLite;Data Source=a.db};UserID=1"),
                     [&](std::string_view connection_string) {
                       opened.emplace_back(connection_string);
                       return std::make_unique<FakeConnection>(log);
                     });
  // The returned connections are dropped; only the opener and the log are checked.
  source.Connection();
  source.UnCommittedConnection();
  EXPECT_EQ(opened, (std::vector<std::string>{"Provider=SQLite;Data Source=a.db", "Provider=SQLite;Data Source=a.db"}));
  EXPECT_EQ(*log, (std::vector<std::string>{"SET TRANSACTION ISOLATION LEVEL READ COMMITTED",
                                            "SET TRANSACTION ISOLATION LEVEL READ UnCOMMITTED"}));
}

// A temporary table is visible only on the connection that made it, so the second select failing
// shows two calls gave two separate connections.
TEST(CDataSource, UncommittedConnectionsAreDistinct) {
  qomar::testing::TestDatabase database(qomar::testing::TestDatabase::Schema::Empty);
  database.connection();  // makes the empty database, which a report's open never does
  CDataSource source(descriptor("ConnectString={" + database.connection_string() + "}"));
  std::unique_ptr<db::Connection> first = source.UnCommittedConnection();
  std::unique_ptr<db::Connection> second = source.UnCommittedConnection();
  first->execute("create table #t (FID int)");
  first->execute("insert into #t values (1)");
  EXPECT_EQ(first->execute("select count(*) from #t").front().rowset.rows.size(), 1u);
  EXPECT_THROW(second->execute("select * from #t"), db::DbError);
}

}  // namespace
}  // namespace qomar::frame
