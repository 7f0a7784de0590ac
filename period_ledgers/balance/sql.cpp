/*
 * Builds the SQL text of the contact balance query, run on one connection against the period work
 * tables. Names and numbers in lookups are quoted with sql_quote. The opening and movement inserts
 * join the shared sections into the work tables. sms_balance_rows sums them into #TTempGenDetail
 * for one period, and sms_result_query reads the nonzero document-currency balances from it.
 */
#include "period_ledgers/balance/sql.h"

#include "frame/sql_literals.h"
#include "period_ledgers/sections/sections.h"
#include "period_ledgers/sections/work_tables.h"

namespace qomar::period_ledgers {

using frame::sql_int;
using frame::sql_quote;

std::string currency_id_query(const std::string& name) {
  return "select FCurrencyID From t_Currency where FName=" + sql_quote(name);
}

std::string item_class_id_query(const std::string& number) {
  return "select FItemClassID From t_ItemClass where FNumber=" + sql_quote(number);
}

std::string sms_opening_insert(const SectionContext& c) {
  // The opening phase takes the balance, document and receipt sections.
  return "\r\n--插入期初数据\r\n" + std::string(kOpeningInsert) +
         join_sections(c, {section::kBalances, section::kDocuments, section::kReceipts}, Phase::Opening);
}

std::string sms_movement_insert(const SectionContext& c) {
  // Movements are inserted per FCurrencyID from the sums, adjustment, bad-debt loss and offset
  // sections of the period.
  return "\r\n--插入期间数据\r\n" + movement_insert("FCurrencyID") +
         join_sections(c, {section::kDocumentSums, section::kAdjustments, section::kBadDebtLosses, section::kOffsets},
                       Phase::Period);
}

std::string sms_balance_rows(const frame::YearPeriod& p) {
  // The year and period go in as integer literals; FPeriod becomes their text joined by a dot, so
  // 2023 and 3 give '2023.3'.
  const std::string y = sql_int(p.year);
  const std::string m = sql_int(p.period);
  const char* sums =
      "sum(FMustRPAmountFor) FMustRPAmountFor,sum(FMustRPAmount) FMustRPAmount,sum(FRPAmountFor) FRPAmountFor,"
      "sum(FRPAmount) FRPAmount";
  std::string s = "--把期初数据，期间数据汇总到一中间临时表\r\n";
  // One row per contact and currency from the opening data, with the closing balance starting
  // equal to the opening balance.
  s += "insert #TTempGenDetail (FlngYear,FlngPeriod,FPeriod,FCustomer,FBegAmount,FBegAmountFor,FEndBalance,"
       "FEndBalanceFor,FIsNewYear,FCurrencyID)\r\n";
  s += "select " + y + "," + m + ",cast(" + y + " as varchar(4))+'.'+cast(" + m +
       " as varchar(2)),FCustomer,sum(FEndBalance),sum(FEndBalanceFor),sum(FEndBalance),sum(FEndBalanceFor),1,"
       "FCurrencyID from #TempInitForSubTable group by  FCustomer,FCurrencyID\r\n";
  // Adds the period's movements to those rows: an opening 100 with FMustRPAmountFor 50 and
  // FRPAmountFor 30 ends at FEndBalanceFor 120. Rows are matched on contact, currency, year and
  // period.
  s += "update a set FRPAmount = b.FRPAmount,FRPAmountFor = b.FRPAmountFor,FMustRPAmount = b.FMustRPAmount,"
       "FMustRPAmountFor = b.FMustRPAmountFor,\r\n";
  s += "     FYearRPAmount = a.FYearRPAmount + b.FRPAmount,FYearRPAmountFor = a.FYearRPAmountFor + b.FRPAmountFor,"
       "FYearMustRPAmount = a.FYearMustRPAmount + b.FMustRPAmount,"
       "FYearMustRPAmountFor = a.FYearMustRPAmountFor + b.FMustRPAmountFor,\r\n";
  s += "     FEndBalance = a.FEndBalance + b.FMustRPAmount - b.FRPAmount,"
       "FEndBalanceFor = a.FEndBalanceFor + b.FMustRPAmountFor - b.FRPAmountFor,FIsOcc = 1 \r\n";
  s += "from #TTempGenDetail a,(select FCustomer,FYear,FPeriod,FCurrencyID," + std::string(sums) +
       " from #tempSubTable group by FCustomer,FYear,FPeriod,FCurrencyID) b\r\n";
  s += "where a.FCustomer=b.FCustomer and a.FlngYear=b.FYear and a.FlngPeriod=b.FPeriod and "
       "a.FCurrencyID=b.FCurrencyID\r\n";
  // A currency in which the contact has no opening row gets its own row.
  s += "insert #TTempGenDetail (FlngYear,FlngPeriod,FPeriod,FCustomer,FCurrencyID,FMustRPAmount,FMustRPAmountFor,"
       "FRPAmount,FRPAmountFor,\r\n";
  s += "    FYearMustRPAmount,FYearMustRPAmountFor,FYearRPAmount,FYearRPAmountFor,FEndBalance,FEndBalanceFor,"
       "FIsNewYear,FIsOcc)\r\n";
  // A contact and currency with movements but no opening row gets a row whose closing balance is
  // the amount due minus the amount settled; FIsNewYear is 1 only in period 1.
  s += "select a.FYear,a.FPeriod,cast(a.FYear as varchar(4))+'.'+cast(a.FPeriod as varchar(2)),a.FCustomer,"
       "a.FCurrencyID,a.FMustRPAmount,a.FMustRPAmountFor,a.FRPAmount,a.FRPAmountFor,a.FMustRPAmount,"
       "a.FMustRPAmountFor,a.FRPAmount,a.FRPAmountFor,a.FMustRPAmount-a.FRPAmount,a.FMustRPAmountFor-a.FRPAmountFor,"
       "case a.FPeriod when 1 then 1 else 0 end,1\r\n";
  s += "from (select FCustomer,FYear,FPeriod,FCurrencyID," + std::string(sums) +
       " from #tempSubTable group by FCustomer,FYear,FPeriod,FCurrencyID) a\r\n";
  // The left join with the null test keeps only the movement groups that have no opening row for
  // the same contact, currency and period.
  s += "left join (select distinct FCustomer,FCurrencyID," + y + " as FYear," + m +
       " as FPeriod from #TempInitForSubTable) b\r\n";
  s += "     on a.FCustomer=b.FCustomer and a.FCurrencyID=b.FCurrencyID and a.FYear=b.FYear and a.FPeriod=b.FPeriod "
       "\r\nwhere b.FYear is null and b.FPeriod is null ";
  return s;
}

// Zero closing balances are left out, and rows are ordered by contact id, then currency id.
std::string sms_result_query() {
  return "select b.FNumber as FItemNumber,b.FName as FItemName,c.FName as FCurrencyName,a.FEndBalanceFor as "
         "FEndBalanceFor from #TTempGenDetail a\r\n"
         "    left join t_item b on a.FCustomer=b.FItemID\r\n"
         "    left join t_currency c on a.FCurrencyID=c.FCurrencyID\r\n"
         "   where a.FEndBalanceFor <> 0 \r\n"
         "    order by a.FCustomer,a.FCurrencyID ";
}

}  // namespace qomar::period_ledgers
