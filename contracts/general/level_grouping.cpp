/*
 * Builds and runs the SQL that adds level subtotal rows to the ledger table #TTempGenTable.
 * level_fields builds the per-level column lists once for level_from..level_to. level_grouping_sql
 * then fills #ItemLevel with each detail item's ancestor numbers and names and copies those
 * numbers onto the ledger rows. It computes three WITH ROLLUP aggregates into #TTempOrder,
 * #TTempOrder1 and #TTempOrder2: the period amounts, the start-period openings, and the end-period
 * year-to-date and ending amounts. The last two are matched back onto #TTempOrder, captions are
 * added, rows with an empty level are dropped, and the rest are inserted into #TTempGenTable. The
 * statements use each other's temp tables, so they must run in the returned order on one
 * connection.
 */
#include "contracts/general/level_grouping.h"

#include "frame/caption.h"
#include "frame/sql_literals.h"
#include "frame/temp_table.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;
using frame::sql_int;

using frame::kCrlf;

// The item class whose items carry the levels.
int32_t level_item_class(const ContractGenLdgOptions& o) {
  // Department grouping takes its levels from item class 2 and employee grouping from class 3;
  // contact grouping uses the class the caller chose.
  switch (o.group_by) {
    case GroupBy::kDepartment: return 2;
    case GroupBy::kEmployee: return 3;
    case GroupBy::kContact: break;
  }
  return o.item_class;
}

// Drops the trailing comma that each per-level list ends with; an empty text stays empty.
std::string without_last(std::string text) {
  if (!text.empty()) text.pop_back();
  return text;
}

// The texts built once per level.
struct LevelFields {
  std::string create;             // FNumber<i> VarChar(255) null, FName<i> ...
  std::string select;             // the number of each level cut at its dot
  std::string group_create;       // FName<i> VarChar(255) null,
  std::string group_insert;       // FName<i>,
  std::string order_fields;       // t1.FNumber<i>,
  std::string order_create;       // FNumber<i> VarChar(255) null,
  std::string order_sum_sort;     // WHEN Grouping(t1.FNumber<i>)=1 THEN <i+105>
  std::string order_sum_where;    // And IsNull(a.FNumber<i>, 1) = IsNull(b.FNumber<i>, 1)
  std::string order_insert;       // FNumber<i>,
  std::string null_names;         // '' FName<i>,
  std::string table_update_set;   // t1.FName<i>=t<i+1>.FName,
  std::string table_update_join;  // left join t_Item t<i+1> On ...
};

// Each loop step moves pos to the next dot, so level_from takes the part before the first dot, the
// next level the part before the second, and so on. Example with levels 1..2 and item 01.02.003 at
// FLevel 3: FNumber1 is 01 and FNumber2 is 01.02. A level gets '' when the item's FLevel is below
// i+1 or the dot is missing.
LevelFields level_fields(const ContractGenLdgOptions& o) {
  const std::string cls = sql_int(level_item_class(o));
  LevelFields f;
  std::string pos = "CHARINDEX('.',t1.FNumber)";
  for (int32_t i = o.level_from; i <= o.level_to; ++i) {
    const std::string n = sql_int(i);
    const std::string next = sql_int(i + 1);
    f.create +=
        std::string(kCrlf) + " FNumber" + n + " VarChar(255) null," + kCrlf + " FName" + n + " VarChar(255) null,";
    f.select += std::string(kCrlf) + " (CASE WHEN " + pos + "-1= -1 or t1.FLevel<" + next +
                " THEN '' ELSE SUBSTRING(t1.FNumber, 1," + pos + "-1)  END) as FNumber" + n + "," + kCrlf + " Null,";
    f.group_create += "FName" + n + " VarChar(255) null,";
    f.group_insert += "FName" + n + ",";
    f.order_fields += "t1.FNumber" + n + ",";
    f.order_create += "FNumber" + n + " VarChar(255) null,";
    // The CASE takes the first true WHEN and the levels run upward, so a roll-up row gets 105 plus
    // its lowest rolled-up level. With levels 1..2 the grand total gets 106, a level-1 subtotal
    // gets 107 and rows that are not rolled up get 0.
    f.order_sum_sort += " WHEN Grouping(t1.FNumber" + n + ")=1 THEN " + sql_int(i + 105) + kCrlf;
    // IsNull on both sides lets the Null level cells of roll-up rows match each other, since Null
    // = Null is not true in SQL.
    f.order_sum_where += " And IsNull(a.FNumber" + n + ", 1) = IsNull(b.FNumber" + n + ", 1)";
    f.order_insert += "FNumber" + n + ",";
    f.null_names += "'' FName" + n + ",";
    f.table_update_set += std::string(kCrlf) + "t1.FName" + n + "=t" + next + ".FName,";
    f.table_update_join += std::string(kCrlf) + " left join t_Item t" + next + " On t1.FNumber" + n + "=t" + next +
                           ".FNumber AND (t" + next + ".FItemClassID=0 or t" + next + ".FItemClassID=" + cls + ")";
    pos = "CHARINDEX('.',t1.FNumber," + pos + "+1)";
  }
  return f;
}

// Groups the ledger rows, joined to their items' levels by FCustomer, over all level numbers WITH
// ROLLUP. The output order is level numbers, then the sums, then FSumSort, and the positional
// inserts below depend on that order.
std::string rollup_select(const LevelFields& f, const std::string& sums, const std::string& where) {
  return " SELECT " + f.order_fields + sums + " CASE " + kCrlf + f.order_sum_sort + " ELSE 0 END as FSumSort " +
         " FROM #TTempGenTable v1 left join #ItemLevel t1 on v1.FCustomer = t1.FItemID " + where + " GROUP BY " +
         without_last(f.order_fields) + " WITH ROLLUP ";
}

}  // namespace

std::vector<std::string> level_grouping_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
                                            const std::string& subtotal_caption, const std::string& total_caption) {
  const LevelFields f = level_fields(o);
  const std::string subtotal = sql_escape(subtotal_caption);
  std::vector<std::string> sql;
  sql.push_back("CREATE TABLE #ItemLevel(" + f.create + kCrlf + "FItemID int, FNumber VARCHAR(355),FLevelID int)" +
                kCrlf);
  // Takes only detail items of class 0 or the level class. Names are left Null here and are filled
  // by the join update two statements later.
  sql.push_back("Insert into #ItemLevel SELECT " + f.select + kCrlf + " FItemID,FNumber,t1.FLevel FROM t_Item t1 " +
                " Where (t1.FItemClassID = 0 or t1.FItemClassID = " + sql_int(level_item_class(o)) + ")" + kCrlf +
                " AND t1.FDetail=1" + kCrlf);
  // The cut above leaves an item's own level empty, because its number has no dot past it. This
  // sets that level to the full number, e.g. FNumber2 of item 01.02 at level 2.
  std::string own;
  for (int32_t k = o.level_from; k <= o.level_to; ++k) {
    own += " Update #ItemLevel Set FNumber" + sql_int(k) + "=FNumber where FLevelID=" + sql_int(k) + kCrlf;
  }
  sql.push_back(own);
  sql.push_back(" Update t1 set " + without_last(f.table_update_set) + "  FROM #ItemLevel t1 " + f.table_update_join);
  std::string numbers;
  for (int32_t k = o.level_from; k <= o.level_to; ++k) {
    numbers += "  a.FNumber" + sql_int(k) + "=b.FNumber" + sql_int(k) + ",";
  }
  // #TTempGenTable must already have the FNumber<k> columns. Ledger rows whose number matches no
  // level item get Null there.
  sql.push_back(" Update a set " + without_last(numbers) +
                " From #TTempGenTable a left join #ItemLevel b on a.FNumber=b.FNumber");

  sql.push_back(" Create Table #TTempOrder(" + f.group_create + f.order_create +
                "FMustRPAmount decimal(28,4), FMustRPAmountFor decimal(28,4), FRPAmount decimal(28,4), FRPAmountFor "
                "decimal(28,4),FSumSort int not null default(0), FNumber varchar(255) null, FBegAmount "
                "decimal(28,4),FBegAmountFor  decimal(28,4),FYearRpAmount decimal(28,4),FYearMustRpAmount "
                "decimal(28,4),FEndBalance decimal(28,4),FYearRpAmountFor decimal(28,4),FYearMustRpAmountFor "
                "decimal(28,4),FEndBalanceFor decimal(28,4),FItemID int not null default(0))" +
                kCrlf + " Create Table #TTempOrder1(" + f.order_create +
                "FBegAmount decimal(28,4),FBegAmountFor  decimal(28,4),FSumSort int not null default(0))" + kCrlf +
                " Create Table #TTempOrder2(" + f.order_create +
                "FYearRpAmount decimal(28,4),FYearRpAmountFor decimal(28,4),FYearMustRpAmount "
                "decimal(28,4),FYearMustRpAmountFor decimal(28,4),FEndBalance decimal(28,4),FEndBalanceFor "
                "decimal(28,4),FSumSort int not null default(0))" +
                kCrlf);

  // These inserts are positional and depend on column order. In the first, the '' names fill the
  // FName columns, * brings the level numbers, the four sums and FSumSort, and the constants fill
  // FNumber, the opening and year columns and FItemID. Openings are summed for the start period
  // only; year-to-date and ending amounts are summed for the end period only.
  sql.push_back(
      " Insert into #TTempOrder Select " + f.null_names + "*," +
      " '', 0 AS FBegAmount,0 AS FBegAmountFor,0 FYearRpAmount,0 FYearMustRpAmount,0 FEndBalance,0 "
      "FYearRpAmountFor,0 FYearMustRpAmountFor,0 FEndBalanceFor,0 FItemID from ( " +
      rollup_select(f,
                    "Sum(FMustRPAmount) as FMustRPAmount, Sum(FMustRPAmountFor) as FMustRPAmountFor, Sum(FRPAmount) "
                    "as FRPAmount, Sum(FRPAmountFor) as FRPAmountFor, ",
                    "") +
      " ) b " + kCrlf + " Insert into #TTempOrder1 Select * from ( " +
      rollup_select(f, "Sum(FBegAmount) as FBegAmount, Sum(FBegAmountFor) as FBegAmountFor, ",
                    " where FLngYear=" + sql_int(p.start.year) + " And FLngPeriod=" + sql_int(p.start.period)) +
      " ) b " + kCrlf + "  Insert into #TTempOrder2 Select * From ( " +
      rollup_select(f,
                    " Sum(FYearRpAmount) as FYearRpAmount, Sum(FYearRpAmountFor) as FYearRpAmountFor, "
                    " Sum(FYearMustRpAmount) as FYearMustRpAmount, Sum(FYearMustRpAmountFor) as "
                    "FYearMustRpAmountFor,  Sum(FEndBalance) as FEndBalance, Sum(FEndBalanceFor) as FEndBalanceFor, ",
                    " where FLngYear=" + sql_int(o.end.year) + " And FLngPeriod=" + sql_int(o.end.period)) +
      " ) b ");

  // Copies the openings and the year and ending amounts onto the #TTempOrder row with the same
  // FSumSort and level numbers. A row with no match keeps the zeros it was inserted with.
  sql.push_back(
      " Update a set a.FBegAmount=b.FBegAmount,a.FBegAmountFor=b.FBegAmountFor from #TTempOrder a, "
      "#TTempOrder1 b Where a.FSumSort=b.FSumSort" +
      f.order_sum_where + kCrlf +
      " Update a set a.FYearRpAmount=b.FYearRpAmount,a.FYearMustRpAmount=b.FYearMustRpAmount,"
      "a.FEndBalance=b.FEndBalance, a.FYearRpAmountFor=b.FYearRpAmountFor,"
      "a.FYearMustRpAmountFor=b.FYearMustRpAmountFor,a.FEndBalanceFor=b.FEndBalanceFor  from #TTempOrder "
      "a, #TTempOrder2 b Where a.FSumSort=b.FSumSort" +
      f.order_sum_where + kCrlf);
  // Levels run upward, so each row ends with FNumber set to its deepest non-null level. A level-1
  // subtotal gets its level-1 number, a full row gets the deepest one, and the grand total keeps
  // ''.
  std::string deepest;
  for (int32_t k = o.level_from; k <= o.level_to; ++k) {
    deepest +=
        "UPDATE #TTempOrder SET FNUMBER=FNUMBER" + sql_int(k) + " WHERE FNUMBER" + sql_int(k) + " IS NOT NULL" + kCrlf;
  }
  sql.push_back(deepest);
  // When only sums are wanted, the ledger's own rows are deleted here, so only the roll-up rows
  // inserted at the end remain.
  if (o.show_sum_only) sql.push_back(" Delete #TTempGenTable ");
  std::string names;
  for (int32_t k = o.level_from; k <= o.level_to; ++k) {
    const std::string n = sql_int(k);
    names += " UPDATE A SET A.FNAME" + n + "=B.FNAME" + n + " FROM #TTempOrder a inner JOIN #ItemLevel b ON a.FNumber" +
             n + "=b.FNumber" + n + kCrlf;
  }
  sql.push_back(names);
  // Rows whose first level is Null, such as the grand total, take the total caption in that
  // level's name.
  sql.push_back("Update #TTempOrder set FName" + sql_int(o.level_from) + "='" + sql_escape(total_caption) +
                "' where FNumber" + sql_int(o.level_from) + " is null");
  // Rows that are not rolled up move from 0 to 103; the subtotal values from 106 up are kept for
  // the caption step.
  sql.push_back("Update #TTempOrder set FSumSort=103 where FSumsort=0");
  std::string captions;
  std::string empty_levels = "DELETE From #TTempOrder WHERE 0=1 ";
  for (int32_t k = o.level_from; k <= o.level_to; ++k) {
    const std::string n = sql_int(k);
    // The deepest level has no subtotal FSumSort of its own, so its caption goes on every row
    // where that level is set. Higher levels mark the rows whose next level is rolled up, e.g.
    // FSumSort 107 for level 1 of levels 1..2.
    if (k == o.level_to) {
      captions += " UPDATE #TTempOrder SET FNAME" + n + "= CASE when FNumber" + n + " is not null then FNAME" + n +
                  " +'" + subtotal + "' else FName" + n + " END" + kCrlf;
    } else {
      captions += " UPDATE #TTempOrder SET FNAME" + n + "= FNAME" + n + " +'" + subtotal + "' Where FSumSort=105+ " +
                  sql_int(k + 1) + kCrlf;
    }
    // Deletes rows that have an empty number at any level. The Null cells of roll-up rows don't
    // equal '', so those rows stay.
    empty_levels += " OR FNumber" + n + "=''";
  }
  sql.push_back(captions + empty_levels);
  // The columns are named, so FItemID and the other columns that exist only in #TTempOrder are not
  // copied. Each row's FNumber is its deepest level number, set above.
  const std::string columns = f.order_insert + f.group_insert +
                              "FNumber,FMustRPAmount,FMustRPAmountFor,FRPAmount,FRPAmountFor,FSumSort,FBegAmount,"
                              "FBegAmountFor,FYearRpAmount,FYearMustRpAmount,FEndBalance,FYearRpAmountFor,"
                              "FYearMustRpAmountFor,FEndBalanceFor";
  sql.push_back(" INSERT INTO #TTempGenTable(" + columns + ")Select " + columns + " From #TTempOrder ");
  return sql;
}

// Runs the statements one by one, passing the subtotal and total captions looked up for the
// language.
void apply_level_grouping(db::Connection& cn, const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
                          std::string_view language) {
  for (const std::string& statement :
       level_grouping_sql(o, p, frame::GetCaption("(小计)", language), frame::GetCaption("总计", language))) {
    cn.execute(statement);
  }
}

}  // namespace qomar::contracts
