/*
 * Builds the SQL text of the period subsidiary ledger as strings and runs nothing itself. The
 * caller executes the statements in a fixed order. The opening insert fills #TempInitForSubTable,
 * and the opening-rows statement folds that into one row per customer of #tempSubTable. The
 * document insert then adds the range's movements, and the total statement adds period and
 * year-to-date rows by summing what is already there. The final select reads everything back in
 * display order. Every insert into #tempSubTable shares one 31-column list, so each select must
 * supply its values in that order.
 */
#include "period_ledgers/subsidiary/sql.h"

#include "frame/sql_literals.h"
#include "period_ledgers/sections/sections.h"
#include "period_ledgers/sections/time_condition.h"
#include "period_ledgers/sections/work_tables.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_escape;
using frame::sql_int;

// A select appended to this head must produce 31 values in this order. The 22nd value, FSumSort,
// marks the row kind: 100 for the opening, 101 for the period total, 103 for the year-to-date row.
constexpr const char* kRowColumns =
    "Insert into #tempSubTable (FDate,FFincDate,FBillType,FNumber,FSubBillType,FVoucherNo,FAccountName,FExplanation,"
    "FContractNo,FDeptName,FClassTypeID,FTranType,FInterID,FImport,FEmpName,FMustRPAmountFor,FMustRPAmount,"
    "FRPAmountFor,FRPAmount,FDiscountAmountFor,FDiscountAmount,FSumSort,FEndBalanceFor,FEndBalance,FBillID,FType,"
    "FPre,FYear,FPeriod,FCurrencyName,FCustomer)";

}  // namespace

SubLdgSections sub_ldg_sections(const SubLdgOptions& o, bool with_settlements) {
  // With a single kind, the optional sections (stock, expense, settlements) are never added.
  if (o.kind != DocumentKind::All) {
    // One kind: its section in both phases, the opening from its documents before the start.
    const int number = section::kInvoices + static_cast<int>(o.kind);
    return {{number}, {number}};
  }
  SubLdgSections s{
      {section::kBalances, section::kDocuments, section::kReceipts},
      {section::kDocuments, section::kReceipts, section::kAdjustments, section::kBadDebtLosses, section::kOffsets}};
  add_optional_sections(o.sections, {o.stock_unbilled, o.expense, with_settlements}, s.opening, s.period);
  return s;
}

std::string sub_ldg_opening_rows(int32_t start_year) {
  // Columns 16 to 21 are zero and FSumSort is 100. The two balances are sums over
  // #TempInitForSubTable per customer, and isnull turns an all-null sum into 0. FYear is the start
  // year and FPeriod is 0.
  return std::string(kRowColumns) +
         "\r\nselect null,null,'','','','','','期初余额','','', 0,0,0,0,'',0,0,0,0,0,0,100, "
         "isnull(Sum(k.FEndBalanceFor),0),isnull(sum(k.FEndBalance),0),0,0,0," +
         sql_int(start_year) + ",0,1,k.FCustomer\r\n from #TempInitForSubTable k group by k.FCustomer";
}

std::string sub_ldg_total_rows(const std::string& period_caption, const std::string& year_caption, int32_t start_year) {
  // Only the caption is escaped; `kind` and `rows` are spliced in as they are, so they must be
  // fixed SQL text.
  const auto totals = [](const std::string& caption, const char* kind, const char* rows) {
    return std::string(kRowColumns) + " select null,null,'','','','','','" + sql_escape(caption) + "','',''," +
           "\r\n     0,0,0,0,'',Sum(FMustRPAmountFor),Sum(FMustRPAmount),Sum(FRPAmountFor),Sum(FRPAmount),0,0," + kind +
           ",0,0,0,0,0,FYear,FPeriod,1,FCustomer\r\n From #tempSubTable where " + rows +
           " Group by FCustomer,FYear,FPeriod ";
  };
  // The period totals are inserted first, so the year-to-date filter must exclude 101 as well as
  // 100, or each period would be counted twice. Both kinds start as the same per-period sums.
  std::string s = totals(period_caption, "101", "FSumSort<>100") + "\r\n";
  s += totals(year_caption, "103", "FSumSort not in(100,101)") + "\r\n";
  // Only the opening row (FSumSort 100) gets the start year's amounts from #TempInitForSubTable,
  // which seeds the year-to-date sums. Because of the inner join, a customer with no rows there
  // keeps the zeros of its opening insert.
  s += "--更新本年累计，加上期初的本年累计\r\n";
  s += "update a set a.FMustRPAmountFor=a.FMustRPAmountFor+b.FMustRPAmountFor,\r\n";
  s += "    a.FMustRPAmount=a.FMustRPAmount+b.FMustRPAmount,\r\n";
  s += "    a.FRPAmountFor=a.FRPAmountFor+b.FRPAmountFor,\r\n";
  s += "    a.FRPAmount=a.FRPAmount+b.FRPAmount\r\n";
  s += " from #tempSubTable a inner join\r\n";
  s += "(select fcustomer,sum(FMustRPAmountFor) FMustRPAmountFor,sum(FMustRPAmount) FMustRPAmount,sum(FRPAmountFor) "
       "FRPAmountFor,sum(FRPAmount) FRPAmount\r\n";
  s += " from  #TempInitForSubTable where FYear=" + sql_int(start_year) +
       " group by fcustomer)b on a.FCustomer=b.fcustomer\r\n";
  s += " where a.FSumSort=100 ";
  return s;
}

std::string sub_ldg_rows(const SectionContext& c) {
  // Document rows (FSumSort 0) are dropped when all four amounts are zero, and every other kind is
  // kept. Within one period key, FSumSort sorts documents first, then the period total, then the
  // year-to-date row.
  return "select * from #tempSubTable\r\n"
         " where FSumSort<>0 or (FSumSort=0 and (FMustRPAmount<>0 or FMustRPAmountFor<>0 or FRPAmount<>0 or "
         "FRPAmountFor<>0))\r\n order by " +
         period_key(c, "FYear", "FPeriod") + ",FSumSort,FDate,FType,FNumber,FDeptName,FEmpName,FAccountName,FInterID";
}

std::string sub_ldg_opening_insert(const SectionContext& c, const std::vector<int>& sections) {
  return "\r\n--插入期初数据\r\n" + std::string(kOpeningInsert) + join_sections(c, sections, Phase::Opening);
}

std::string sub_ldg_document_insert(const SectionContext& c, const std::vector<int>& sections) {
  return "\r\n--插入期间数据 \r\n" + movement_insert("FCurrencyName") + join_sections(c, sections, Phase::Period);
}

}  // namespace qomar::period_ledgers
