// Reading a large rowset a chunk at a time: every row once, in order, never
// all at once; a receiver that fails stops the query and leaves the
// connection usable.
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/db/tracing.h"
#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {
namespace {

class QueryChunksTest : public SqliteBackendTest {
 protected:
  // A work table of `rows` rows numbered from 1, with a text column.
  void fill(int rows) {
    // The # name makes this a temporary table, so each test builds its own.
    cn_->execute("create table #w (n int, t varchar(20))");
    std::string batch;
    // All the inserts go into one batch, run by a single execute. Row i holds n = i and t = 'row
    // i'.
    for (int i = 1; i <= rows; ++i) {
      batch += "insert into #w values (" + std::to_string(i) + ", 'row " + std::to_string(i) + "')\n";
    }
    cn_->execute(batch);
  }
};

TEST_F(QueryChunksTest, HandsOverEveryRowOnceInOrderWithoutHoldingThemAll) {
  constexpr int kRows = 2500;
  fill(kRows);
  int64_t expected = kRows;
  int chunks = 0;
  // The order is descending, so `expected` counts down from kRows. If every row arrives once and
  // in order, it ends at 0.
  cn_->query_chunks("select n, t from #w order by n desc", [&](const Rowset& chunk) {
    ++chunks;
    ASSERT_EQ(chunk.columns.size(), 2u);
    EXPECT_EQ(chunk.columns[0].name, "n");
    EXPECT_EQ(chunk.columns[1].type, SqlType::VarChar);
    for (const std::vector<Value>& row : chunk.rows) {
      // A failed ASSERT inside the receiver only returns from that chunk's lambda. Later chunks
      // are still delivered and checked.
      ASSERT_EQ(std::get<int64_t>(row[0]), expected);
      EXPECT_EQ(std::get<std::string>(row[1]), "row " + std::to_string(expected));
      --expected;
    }
  });
  EXPECT_EQ(expected, 0) << "rows missing";
  // More than one call shows the 2500 rows were split into several chunks rather than handed over
  // all at once.
  EXPECT_GT(chunks, 1);
}

TEST_F(QueryChunksTest, AnEmptyResultStillGivesItsColumns) {
  fill(3);
  std::vector<std::string> names;
  int rows = 0;
  // The table holds only n = 1..3, so no row matches. The names can only be filled if the receiver
  // is still called once, with the columns and no rows.
  cn_->query_chunks("select t, n from #w where n > 3", [&](const Rowset& chunk) {
    for (const Column& c : chunk.columns) names.push_back(c.name);
    rows += static_cast<int>(chunk.rows.size());
  });
  EXPECT_EQ(names, (std::vector<std::string>{"t", "n"}));
  EXPECT_EQ(rows, 0);
}

TEST_F(QueryChunksTest, OnlyTheFirstRowsetIsHandedOverAndTheBatchRunsOn) {
  fill(3);
  int rows = 0;
  // Only the first select's 3 rows reach the receiver. The insert still runs, which the count of 4
  // then shows.
  cn_->query_chunks("select n from #w insert into #w values (4, 'after') select t from #w",
                    [&](const Rowset& chunk) { rows += static_cast<int>(chunk.rows.size()); });
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(query("select count(*) from #w").rows.front().front(), Value{int64_t{4}});
}

TEST_F(QueryChunksTest, AReceiverThatFailsStopsTheQueryAndTheConnectionGoesOn) {
  fill(3000);
  int chunks = 0;
  // The receiver throws on its first chunk, and the same exception type comes out of query_chunks
  // itself.
  EXPECT_THROW(cn_->query_chunks("select n from #w order by n",
                                 [&](const Rowset&) {
                                   ++chunks;
                                   throw std::runtime_error("receiver failed");
                                 }),
               std::runtime_error);
  // A count of one shows that no later chunk was delivered after the receiver failed.
  EXPECT_EQ(chunks, 1);
  // The same statement again, from the start: the failed read left nothing open.
  int64_t first = 0;
  int64_t count = 0;
  cn_->query_chunks("select n from #w order by n", [&](const Rowset& chunk) {
    // Only the first non-empty chunk sets `first`, which must be row 1 if the read restarted from
    // the beginning.
    if (count == 0 && !chunk.rows.empty()) first = std::get<int64_t>(chunk.rows.front().front());
    count += static_cast<int64_t>(chunk.rows.size());
  });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(count, 3000);
}

TEST_F(QueryChunksTest, ABatchErrorPassesAsOnExecute) {
  fill(3);
  try {
    cn_->query_chunks("select nope from #w", [](const Rowset&) {});
    FAIL() << "no error";
  } catch (const DbError& e) {
    EXPECT_EQ(e.native_error(), 207);  // invalid column name
  }
}

TEST_F(QueryChunksTest, ATracedConnectionTracesTheBatchAndStillStreams) {
  fill(1500);
  std::ostringstream trace;
  // The trace sink writes into `trace`, which should hold the batch text followed by an
  // end-of-batch line.
  TracingConnection traced(std::move(cn_), std::make_shared<SqlTraceSink>(trace));
  int chunks = 0;
  int64_t count = 0;
  traced.query_chunks("select n from #w", [&](const Rowset& chunk) {
    ++chunks;
    count += static_cast<int64_t>(chunk.rows.size());
  });
  EXPECT_EQ(trace.str(), "select n from #w\n-- end of batch\n");
  EXPECT_EQ(count, 1500);
  EXPECT_GT(chunks, 1);
}

}  // namespace
}  // namespace qomar::db::testing
