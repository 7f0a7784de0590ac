#include "platform/db/tracing.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/test_database.h"

namespace qomar::db {
namespace {

// Tracing is process-wide: switched off again whatever the test does.
struct TraceOn {
  explicit TraceOn(std::ostream& out) { set_sql_trace(std::make_shared<SqlTraceSink>(out)); }
  ~TraceOn() { set_sql_trace(nullptr); }
};

TEST(SqlTraceTest, ConnectionsOpenedWhileOnWriteEveryBatchInOrder) {
  testing::TestDatabase db(testing::TestDatabase::Schema::Empty);
  auto untraced = db.connect();
  std::ostringstream trace;
  {
    TraceOn on(trace);
    auto traced = db.connect();
    traced->execute("create table t (a int)");
    traced->execute("insert into t (a) values (?)", {
                                                        Value{int64_t{7}},
                                                    });
    EXPECT_THROW(traced->execute("select b from t\n"), DbError);  // a failing batch is traced too
    untraced->execute("select a from t");
  }
  db.connect()->execute("select a from t");  // off again
  EXPECT_EQ(trace.str(),
            "create table t (a int)\n-- end of batch\n"
            "insert into t (a) values (?)\n-- parameters: 7\n-- end of batch\n"
            "select b from t\n-- end of batch\n");
}

// Rows inserted while tracing go the way they go untraced (on the embedded
// backend, one prepared INSERT bound per row), and the trace shows that
// statement with each row's values.
TEST(SqlTraceTest, InsertedRowsAreTracedAsTheStatementTheyBind) {
  testing::TestDatabase db(testing::TestDatabase::Schema::Empty);
  db.connect()->execute("create table t (a int, b varchar(10))");
  std::ostringstream trace;
  {
    TraceOn on(trace);
    auto traced = db.connect();
    std::unique_ptr<RowInserter> rows = traced->insert_rows("t", {"a", "b"});
    rows->insert({Value{int64_t{1}}, Value{std::string("x'y")}});
    rows->insert({Value{int64_t{2}}, Value{}});
    rows->flush();
  }
  EXPECT_EQ(trace.str(),
            "insert into t (a, b) values (?, ?)\n-- parameters: 1, 'x''y'\n-- end of batch\n"
            "insert into t (a, b) values (?, ?)\n-- parameters: 2, NULL\n-- end of batch\n");
  const Rowset stored = first_rowset(db.connect()->execute("select a, b from t order by a"));
  ASSERT_EQ(stored.rows.size(), 2U);
  EXPECT_EQ(stored.rows[0], (std::vector<Value>{Value{int64_t{1}}, Value{std::string("x'y")}}));
}

TEST(SqlTraceTest, ParametersAreWrittenAsLiterals) {
  std::ostringstream trace;
  SqlTraceSink sink(trace);
  sink.write_statement("select ?, ?, ?, ?", {Value{std::string("O'Hara")}, Value{Null{}}, Value{Decimal{12345, 4}},
                                             Value{DateTime{2024, 1, 31}}});
  EXPECT_EQ(trace.str(),
            "select ?, ?, ?, ?\n-- parameters: 'O''Hara', NULL, 1.2345, '2024-01-31 00:00:00'\n"
            "-- end of batch\n");
}

TEST(SqlTraceTest, CountsWhatItWrote) {
  std::ostream discarded(nullptr);  // a progress display counts without keeping the text
  SqlTraceSink sink(discarded);
  EXPECT_EQ(sink.statement_count(), 0);
  sink.write_batch("select 1");
  sink.write_statement("select ?", {Value{int64_t{2}}});
  sink.write_batch("");
  EXPECT_EQ(sink.statement_count(), 3);
}

}  // namespace
}  // namespace qomar::db
