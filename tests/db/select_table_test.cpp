// The table an updatable recordset writes into, read from its SELECT.
#include "platform/db/tsql/select_table.h"

#include <gtest/gtest.h>

namespace qomar::db::tsql {
namespace {

TEST(TableOfSelect, NamesTheOuterSelectsTableAsWritten) {
  struct Case {
    const char* statement;
    const char* table;
  };
  // Each pair is a statement and the table name expected back, as written, with brackets, schema
  // and `#` kept. The first table listed wins over later ones in a comma list or join, a FROM
  // inside a nested select, string literal or comment is skipped, and there is no name, so "" is
  // expected, when the FROM is missing, names a derived table, ends the text or sits inside an
  // unterminated literal.
  const Case cases[] = {
      {"select * from tmpArGroupGenLdg where FLngYear=-1", "tmpArGroupGenLdg"},
      {"select * from [dbo].[tmpArGroupAgeLdg] where 0>1 ", "[dbo].[tmpArGroupAgeLdg]"},
      {"SELECT * FROM #tmpArGroupGenLdg WHERE FLngYear=-1", "#tmpArGroupGenLdg"},
      {"select * from dbo.t;", "dbo.t"},
      {"select a from\n\tt1, t2", "t1"},
      {"select a from t1 join t2 on t1.id = t2.id", "t1"},
      {"select (select max(x) from inner_t) as m from outer_t", "outer_t"},
      {"select 'from x' as a /* from y */ from t -- from z", "t"},
      {"select 1", ""},
      {"select * from (select 1 as a) d", ""},
      {"select * from", ""},
      {"select 'unterminated from t", ""},
  };
  // The statement is streamed into the failure message so a mismatch names its case.
  for (const auto& c : cases) EXPECT_EQ(table_of_select(c.statement), c.table) << c.statement;
}

}  // namespace
}  // namespace qomar::db::tsql
