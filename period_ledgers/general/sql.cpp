/*
 * Builds, without touching a database, the SQL text of the period general ledger. The section
 * inserts fill the opening and movement tables. group_rows_sql then writes #TTempGenDetail, one
 * row per group and period with an opening or movement; missing_periods_sql adds empty rows for
 * the other periods of the range. accumulate_balances_sql turns each period's own amounts into
 * running closing and year-to-date amounts, and finish_group_rows_sql derives the openings and
 * names. summary_rows_sql adds the rollup rows into #TTempGenTable, and gen_ldg_result_query reads
 * it. Each step keys its rows on the comma-separated group columns of GroupingTexts plus year and
 * period.
 */
#include "period_ledgers/general/sql.h"

#include <string>
#include <string_view>
#include <vector>

#include "frame/sql_literals.h"
#include "period_ledgers/sections/sections.h"
#include "period_ledgers/sections/work_tables.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_int;

using frame::kCrlf;

constexpr const char* kMovementSums =
    "sum(FMustRPAmountFor) FMustRPAmountFor,sum(FMustRPAmount) FMustRPAmount,sum(FRPAmountFor) FRPAmountFor,"
    "sum(FRPAmount) FRPAmount";

// Example: period_text("2024", "3") gives cast(2024 as varchar(4))+'.'+cast(3 as varchar(2)),
// which the database renders as 2024.3.
std::string period_text(std::string_view year, std::string_view period) {
  return "cast(" + std::string(year) + " as varchar(4))+'.'+cast(" + std::string(period) + " as varchar(2))";
}

// Splits at every comma and keeps empty pieces: "a,b" gives a and b, "a," gives a and an empty
// piece, and "" gives one empty piece. Spaces stay inside the pieces.
std::vector<std::string> split_fields(const std::string& fields) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  while (begin <= fields.size()) {
    const std::size_t comma = fields.find(',', begin);
    out.push_back(fields.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
    if (comma == std::string::npos) break;
    begin = comma + 1;
  }
  return out;
}

// A group column with a missing id counting as 0: "isnull(b.FCustomer,0)".
std::string group_key(std::string_view alias, const std::string& column) {
  // The alias carries its own dot, and an empty alias names the column of the table in scope.
  return "isnull(" + std::string(alias) + column + ",0)";
}

// Twelve columns, foreign before local in each pair. amount_list and amount_sums walk the same
// array, so a column list built by one lines up with a select list built by the other.
constexpr const char* kAmountColumns[] = {
    "FBegAmountFor",        "FBegAmount",        "FMustRPAmountFor", "FMustRPAmount", "FRPAmountFor",   "FRPAmount",
    "FYearMustRPAmountFor", "FYearMustRPAmount", "FYearRPAmountFor", "FYearRPAmount", "FEndBalanceFor", "FEndBalance"};

std::string amount_list() {
  std::string s;
  // Each name gets a leading comma so the list can follow another column directly:
  // ",FBegAmountFor,FBegAmount,...".
  for (const char* c : kAmountColumns) s += std::string(",") + c;
  return s;
}

std::string amount_sums() {
  std::string s;
  for (const char* c : kAmountColumns) s += std::string(",sum(") + c + ")";
  return s;
}

}  // namespace

GenLdgSections gen_ldg_sections(const GenLdgOptions& o, bool with_settlements) {
  // The fixed opening and period sections come first; add_optional_sections then receives both
  // lists with the stock-unbilled, expense and settlement flags.
  GenLdgSections s{{section::kBalances, section::kDocuments, section::kReceipts},
                   {section::kDocumentSums, section::kAdjustments, section::kBadDebtLosses, section::kOffsets}};
  add_optional_sections(o.sections, {o.stock_unbilled, o.expense, with_settlements}, s.opening, s.period);
  return s;
}

std::string gen_ldg_opening_insert(const SectionContext& c, const std::vector<int>& sections) {
  return "\r\n--插入期初数据\r\n" + std::string(kOpeningInsert) + join_sections(c, sections, Phase::Opening);
}

std::string gen_ldg_movement_insert(const SectionContext& c, const std::vector<int>& sections) {
  return "\r\n--插入期间数据\r\n" + movement_insert("FCurrencyName") + join_sections(c, sections, Phase::Period);
}

std::string group_rows_sql(const GroupingTexts& g, const GroupRange& r) {
  // a is the group column list used in the inserts and GROUP BY clauses, and analyze_where matches
  // aliases a and b on those columns.
  const std::string& a = g.analyze_fields;
  const std::string y0 = sql_int(r.start.year);
  const std::string p0 = sql_int(r.start.period);
  std::string s = std::string("--把期初数据，期间数据汇总到一中间临时表") + kCrlf;
  // The opening balance stands as opening and closing balance of the start period.
  s += "insert #TTempGenDetail (FlngYear,FlngPeriod,FPeriod," + a +
       ",FBegAmount,FBegAmountFor,FEndBalance,FEndBalanceFor,FIsNewYear)" + kCrlf;
  // The opening row is also the closing so far, so the movement update below can add to
  // FEndBalance.
  s += "select " + y0 + "," + p0 + "," + period_text(y0, p0) + "," + a +
       ",sum(FEndBalance),sum(FEndBalanceFor),sum(FEndBalance),sum(FEndBalanceFor),1 from #TempInitForSubTable "
       "Group by " +
       a + kCrlf;
  // The year-to-date amounts of the start year before the start.
  s += "update a set FYearRPAmount = b.FRPAmount, " + std::string(kCrlf);
  s += "     FYearRPAmountFor = b.FRPAmountFor," + std::string(kCrlf);
  s += "     FYearMustRPAmount = b.FMustRPAmount," + std::string(kCrlf);
  s += "     FYearMustRPAmountFor = b.FMustRPAmountFor" + std::string(kCrlf);
  s += "from #TTempGenDetail a,(select " + a + "," + kMovementSums + " " + kCrlf;
  // Example with a start of 2024.4: only the 2024 rows of #TempInitForSubTable count, so the
  // earlier 2024 movement becomes the start row's year-to-date.
  s += "    from #TempInitForSubTable where FYear=" + y0 + " group by " + a + ") b " + kCrlf;
  s += "where " + g.analyze_where + kCrlf;
  // The movement of periods that already have a row.
  s += "update a set FRPAmount = b.FRPAmount,FRPAmountFor = b.FRPAmountFor,FMustRPAmount = b.FMustRPAmount,"
       "FMustRPAmountFor = b.FMustRPAmountFor," +
       std::string(kCrlf);
  s += "     FYearRPAmount = a.FYearRPAmount + b.FRPAmount,FYearRPAmountFor = a.FYearRPAmountFor + b.FRPAmountFor,";
  s += "FYearMustRPAmount = a.FYearMustRPAmount + b.FMustRPAmount,"
       "FYearMustRPAmountFor = a.FYearMustRPAmountFor + b.FMustRPAmountFor," +
       std::string(kCrlf);
  s += "     FEndBalance = a.FEndBalance + b.FMustRPAmount - b.FRPAmount,"
       "FEndBalanceFor = a.FEndBalanceFor + b.FMustRPAmountFor - b.FRPAmountFor,FIsOcc = 1 " +
       std::string(kCrlf);
  s += "from #TTempGenDetail a,(select " + a + ",FYear,FPeriod," + kMovementSums + " from #tempSubTable group by " + a +
       ",FYear,FPeriod) b" + kCrlf;
  // At this point #TTempGenDetail holds only start-period rows, so only the start period's
  // movement is matched here.
  s += "where " + g.analyze_where + " and a.FlngYear=b.FYear and a.FlngPeriod=b.FPeriod" + kCrlf;
  // Rows for the periods with movement and no row yet.
  s += "insert #TTempGenDetail (FlngYear,FlngPeriod,FPeriod," + a +
       ",FMustRPAmount,FMustRPAmountFor,FRPAmount,"
       "FRPAmountFor," +
       kCrlf;
  s += "    FYearMustRPAmount,FYearMustRPAmountFor,FYearRPAmount,FYearRPAmountFor,FEndBalance,FEndBalanceFor,"
       "FIsNewYear,FIsOcc)" +
       std::string(kCrlf);
  s += "select a.FYear,a.FPeriod," + period_text("a.FYear", "a.FPeriod") + "," + g.analyze_ins_fields +
       ",a.FMustRPAmount,a.FMustRPAmountFor,a.FRPAmount,a.FRPAmountFor,";
  s += "a.FMustRPAmount,a.FMustRPAmountFor,a.FRPAmount,a.FRPAmountFor,";
  // The inserted rows carry only their own period's movement as closing and year-to-date;
  // accumulate_balances_sql later replaces those with running sums.
  s += "a.FMustRPAmount-a.FRPAmount,a.FMustRPAmountFor-a.FRPAmountFor,case a.FPeriod when 1 then 1 else 0 end,1" +
       std::string(kCrlf);
  s += "from (select " + a + ",FYear,FPeriod," + kMovementSums + " from #tempSubTable group by " + a +
       ",FYear,FPeriod) a" + kCrlf;
  // b lists every group and period already present, so the null test keeps only the movements that
  // have no row yet.
  s += "left join (select distinct " + a + ",FlngYear FYear,FlngPeriod as FPeriod from #TTempGenDetail) b " + kCrlf;
  s += "     on " + g.analyze_where + " and a.FYear=b.FYear and a.FPeriod=b.FPeriod " + kCrlf;
  s += "where b.FYear is null ";
  return s;
}

std::string missing_periods_sql(const GroupingTexts& g, const GroupRange& r) {
  const std::string& a = g.analyze_fields;
  // Periods are compared as linear indices so the loop crosses year ends. With 12 periods, 2024.11
  // to 2025.2 inserts 2024.11, 2024.12, 2025.1 and 2025.2. A start after the end inserts no
  // period.
  const int64_t end = frame::period_index(r.end.year, r.end.period, r.periods_per_year);
  std::string s = std::string(kCrlf) + " create table #Period (FYear integer,FPeriod integer,FYearPeriod varchar(10)) ";
  for (frame::YearPeriod p = r.start; frame::period_index(p.year, p.period, r.periods_per_year) <= end;) {
    s += std::string(kCrlf) + " insert into #Period (FYear,FPeriod,FYearPeriod) values (" + sql_int(p.year) + "," +
         sql_int(p.period) + ",'" + sql_int(p.year) + "." + sql_int(p.period) + "')";
    if (++p.period > r.periods_per_year) p = {p.year + 1, 1};
  }
  s += std::string(kCrlf) + "Insert into #TTempGenDetail(FSonCompany,FLngYear,FLngPeriod," + a + ",FPeriod )";
  s += std::string(kCrlf) + "Select '',c.FYear,c.FPeriod," + a + ",c.FYearPeriod ";
  // Each distinct group in the table is paired with each period of #Period. The not-exists test
  // keeps only the pairs without a row, so no group and period gets a second row.
  s += std::string(kCrlf) + "    from (Select distinct " + a + " from #TTempGenDetail) a,#Period c ";
  s += std::string(kCrlf) + "    where not exists (select 1 from #TTempGenDetail b where " + g.analyze_where +
       " and b.FlngYear= c.FYear and b.FlngPeriod=c.FPeriod) ";
  return s;
}

std::string accumulate_balances_sql(const GroupingTexts& g, const GroupRange& r) {
  // Each row takes the sums of the rows of its group up to its own period
  // (the closing balance) and of those of its year up to its period (the
  // year-to-date), rows of the same period included. The sums are made once
  // per group and period (k) over the rows of the group up to it (b), the
  // year-to-date ones restricted to k's year, then given to every row of that
  // group and period. A row without year or period matches no k and gets
  // NULL. Grouping k before the join keeps the work near linear in the rows:
  // a sum per row over rows matched by isnull() on both sides has no index
  // to use.
  std::string key_list, key_group, match_b, match_a;
  // For "FCustomer,FDepartment" this gives key_list "isnull(FCustomer,0)
  // FCustomer,isnull(FDepartment,0) FDepartment,", key_group "k.FCustomer,k.FDepartment,", and
  // match texts ending in " and ". The year and period parts can then follow each one directly.
  for (const std::string& column : split_fields(g.analyze_fields)) {
    key_list += group_key("", column) + " " + column + ",";
    key_group += "k." + column + ",";
    match_b += group_key("b.", column) + "=k." + column + " and ";
    match_a += group_key("a.", column) + "=s." + column + " and ";
  }
  const std::string key_b = frame::period_index_sql("b.FlngYear", "b.FlngPeriod", r.periods_per_year);
  const std::string key_k = frame::period_index_sql("k.FlngYear", "k.FlngPeriod", r.periods_per_year);
  const char* const running[] = {"FEndBalance", "FEndBalanceFor"};
  const char* const year_to_date[] = {"FYearMustRPAmount", "FYearMustRPAmountFor", "FYearRPAmount", "FYearRPAmountFor"};
  std::string sets, sums;
  for (const char* column : running) {
    // Only the first running column goes without a leading comma; the year-to-date loop always
    // adds one.
    sets += std::string(sets.empty() ? "" : ",") + column + "=s." + column;
    sums += std::string(",sum(b.") + column + ") " + column;
  }
  for (const char* column : year_to_date) {
    sets += std::string(",") + column + "=s." + column;
    // Example: the start row 2024.11 has opening 100 and movement +20, so closing 120; the 2024.12
    // row holds charges 30 and receipts 10, so its own amount is 20. The running sum gives 2024.12
    // a closing of 140. For k at 2025.1, the year-to-date sums take only the 2025 rows.
    sums += std::string(",sum(case when b.FlngYear=k.FlngYear and b.FlngPeriod<=k.FlngPeriod then b.") + column +
            " end) " + column;
  }
  std::string s = std::string("--叠加期末余额，本年累计") + kCrlf;
  // The subquery sums read the values from before this update, so one row's new value never feeds
  // another's sum.
  s += "update a set " + sets + kCrlf;
  s += "from #TTempGenDetail a left join (select " + key_group + "k.FlngYear,k.FlngPeriod" + sums + kCrlf;
  s += "    from (select distinct " + key_list + "FlngYear,FlngPeriod from #TTempGenDetail) k" + kCrlf;
  s += "    join #TTempGenDetail b on " + match_b + key_b + "<=" + key_k + kCrlf;
  s += "    group by " + key_group + "k.FlngYear,k.FlngPeriod) s" + kCrlf;
  s += "  on " + match_a + "a.FlngYear=s.FlngYear and a.FlngPeriod=s.FlngPeriod";
  return s;
}

std::string finish_group_rows_sql(bool hide_balance_zero) {
  // The opening is derived backward from the closing. With closing 140, charges 30 and receipts
  // 10, the opening is 120.
  std::string s =
      "update  #TTempGenDetail set FBegAmount = FEndBalance + FRPAmount - FMustRPAmount,"
      "FBegAmountFor = FEndBalanceFor + FRPAmountFor - FMustRPAmountFor";
  // The delete runs after the openings are derived, so a row with a zero closing but a non-zero
  // opening stays.
  if (hide_balance_zero) {
    s += std::string(kCrlf) +
         "delete  #TTempGenDetail where FEndBalance=0 and FEndBalanceFor=0 and FBegAmount=0 and FBegAmountFor=0";
  }
  // Names come from t_Item by the contact, department and employee ids. With the left joins, a
  // missing item leaves its names null rather than removing the row.
  s += std::string(kCrlf) + "update #TTempGenDetail set FPeriod=" + period_text("FlngYear", "FlngPeriod") +
       ",FNumber=k.FNumber,FName=k.FName," + kCrlf;
  s += "    FDeptNumber=d.FNumber,FDeptName=d.FName,FEmpNumber=e.FNumber,FEmpName=e.FName " + std::string(kCrlf);
  s += " from #TTempGenDetail a" + std::string(kCrlf);
  s += "    left join t_Item k on a.FCustomer=k.FItemID" + std::string(kCrlf);
  s += "    left join t_item d on a.FDepartment=d.FItemID" + std::string(kCrlf);
  s += "    left join t_item e on a.FEmployee=e.FItemID";
  return s;
}

std::vector<std::string> summary_rows_sql(const GroupingTexts& g, bool group_by_levels, const GroupRange& r) {
  std::vector<std::string> statements;
  if (group_by_levels)
    statements.push_back("update #TTempGenDetail set " + g.group_update + kCrlf + " from #TTempGenDetail ");
  const std::string& fields = g.group_fields;
  // The case is completed here with "else 0 end"; an empty sum_sort gives every row 0.
  const std::string kind = g.sum_sort.empty() ? "0 as fsumsort" : "(case " + g.sum_sort + "else 0 end) as fsumsort";
  if (!fields.empty()) {
    // The fields text ends with a comma so FPeriod can follow it. WITH ROLLUP adds subtotal rows
    // in which the trailing grouped columns are null.
    const std::string rollup = " group by " + fields + "FPeriod with rollup ";
    std::string s = std::string("--生成汇总数据") + kCrlf;
    s += "insert into #TTempGen (" + fields +
         "FPeriod,FMustRPAmountFor,FMustRPAmount,FRPAmountFor,FRPAmount,"
         "FSumSort,FIsOcc)" +
         kCrlf;
    // The three inserts each take part of the amounts: movement from every row, openings from the
    // start period only, and year-to-date and closing from the end period only.
    s += "select " + fields + "FPeriod,sum(FMustRPAmountFor),sum(FMustRPAmount),sum(FRPAmountFor),sum(FRPAmount)," +
         kind + ",max(FIsOcc) from #TTempGenDetail where 1=1" + rollup + kCrlf;
    s += "insert into #TTempGen (" + fields + "FPeriod,FBegAmountFor,FBegAmount,FSumSort,FIsOcc)" + kCrlf;
    s += "select " + fields + "FPeriod,sum(FBegAmountFor),sum(FBegAmount)," + kind +
         ",max(FIsOcc) from #TTempGenDetail where FlngYear=" + sql_int(r.start.year) +
         " and FlngPeriod=" + sql_int(r.start.period) + rollup + kCrlf;
    s += "insert into #TTempGen (" + fields +
         "FPeriod,FYearMustRPAmountFor,FYearMustRPAmount,FYearRPAmountFor,"
         "FYearRPAmount,FEndBalanceFor,FEndBalance,FSumSort,FIsOcc)" +
         kCrlf;
    s += "select " + fields +
         "FPeriod,sum(FYearMustRPAmountFor),sum(FYearMustRPAmount),sum(FYearRPAmountFor),"
         "sum(FYearRPAmount),sum(FEndBalanceFor),sum(FEndBalance)," +
         kind + ",max(FIsOcc) from #TTempGenDetail where FlngYear=" + sql_int(r.end.year) +
         " and FlngPeriod=" + sql_int(r.end.period) + rollup;
    statements.push_back(s);
  } else {
    // Without group columns there is no rollup: each period becomes one summary row with FSumSort
    // 106.
    statements.push_back("insert into #TTempGen (FLngYear,FLngPeriod,FPeriod" + amount_list() + ",FSumSort,FIsOcc)" +
                         kCrlf + "select FLngYear,FLngPeriod,FPeriod" + amount_sums() + "," + kCrlf +
                         "    106 as fsumsort,max(FIsOcc)" + kCrlf +
                         " from #TTempGenDetail group by FLngYear,FLngPeriod,FPeriod");
  }

  const std::string columns = "FSumSort,FlngYear,FlngPeriod,FPeriod" + amount_list() + ",FIsOcc)";
  std::string s = std::string("--合并期间数据和汇总数据到汇总表") + kCrlf;
  s += "insert #TTempGenTable  (" + fields + columns + kCrlf;
  // The rollup rows are those with a non-zero FSumSort. Grouping them again merges the three
  // partial inserts into one row, with year and period left null.
  s += "select " + fields + (fields.empty() ? "FSumSort,FLngYear,FLngPeriod,FPeriod" : "FSumSort,NULL,NULL,FPeriod") +
       amount_sums() + ",max(FIsOcc)" + kCrlf;
  s += "From #TTempGen where FSumSort <> 0" + std::string(kCrlf);
  s += "group by " + fields + (fields.empty() ? "FSumSort,FLngYear,FLngPeriod,FPeriod " : "FSumSort,FPeriod ") + kCrlf;
  // The detail rows are the rows with FSumSort 0. Without group columns they are keyed by
  // FCustomer.
  const std::string detail_fields = fields.empty() ? "FCustomer," : fields;
  s += "insert #TTempGenTable  (" + detail_fields + columns + kCrlf;
  s += "select " + detail_fields + "FSumSort,FlngYear,FlngPeriod,FPeriod" + amount_sums() + ",max(FIsOcc)" + kCrlf;
  s += "From #TTempGenDetail where FSumSort = 0 " + std::string(kCrlf);
  s += "group by " + detail_fields + "FSumSort,FlngYear,FlngPeriod,FPeriod ";
  statements.push_back(s);
  // gen_update, when it is given, runs last, after both inserts into #TTempGenTable.
  if (!g.gen_update.empty()) statements.push_back(g.gen_update);
  return statements;
}

std::string gen_ldg_result_query(const GenLdgOptions& o, const GroupingTexts& g) {
  // Sum-only keeps the rows with a non-zero FSumSort, and hide_occ_zero keeps only the rows with
  // FIsOcc 1. group_order must be empty or end with a comma, because FSumsort follows it directly.
  std::string s =
      o.show_sum_only ? "select * from #TTempGenTable where FSumSort <> 0 " : "select * from #TTempGenTable where 1=1 ";
  if (o.hide_occ_zero) s += " and FIsOcc=1 ";
  s += " order by " + g.group_order + "FSumsort,FlngYear,FlngPeriod";
  return s;
}

}  // namespace qomar::period_ledgers
