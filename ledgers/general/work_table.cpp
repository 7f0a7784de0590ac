#include "ledgers/general/work_table.h"

#include "frame/sql_literals.h"

namespace qomar::ledgers {

namespace {

// Statements sent in one batch: the inserts of many triples travel together,
// in the order they were made. Small batches are faster on the embedded
// backend, whose cost per batch grows faster than its length; one INSERT per
// row is faster there than one INSERT with many rows (the backend reuses the
// prepared form of statements of the same shape).
constexpr int kStatementsPerBatch = 30;

constexpr std::string_view kCreateWorkTable =
    " if exists (select * from sysobjects where id = object_id(N'[dbo].[#TTempGenTable]') and "
    "OBJECTPROPERTY(id, N'IsUserTable') = 1)"
    " drop table [dbo].[#TTempGenTable]"
    "CREATE TABLE #TTempGenTable(FSonCompany VarChar(255) null,FLngYear int null,FLngPeriod int null,"
    "FCustomer int null,FPeriod varchar(255) null,FNumber Varchar(255) null,FName varchar(255) null,"
    "FExplanation Varchar(200) null,FMustRPAmount money null,FMustRPAmountFor money null,"
    "FRPAmount money null,FRPAmountFor money null,FEndBalance money null,FEndBalanceFor money null,"
    "FDispRPAmtFor bit null, FDispAmtFor money null, FDispEndBal money null,FType int null,FIsNewYear int null)";

constexpr std::string_view kInsertColumns =
    " Insert into #TTempGenTable(FSonCompany,FLngYear,FLngPeriod,"
    "FCustomer,FPeriod ,FNumber,FName,"
    "FExplanation ,FMustRPAmount,FMustRPAmountFor,"
    "FRPAmount,FRPAmountFor,FEndBalance,FEndBalanceFor,FType,FIsNewYear"
    ")Values(";

}  // namespace

frame::YearPeriod next_period(frame::YearPeriod period, int32_t period_count) {
  if (period.period + 1 > period_count) return {period.year + 1, 1};
  return {period.year, period.period + 1};
}

std::string period_text(frame::YearPeriod period) {
  return std::to_string(period.year) + "." + std::to_string(period.period);
}

GenLdgWorkTable::GenLdgWorkTable(db::Connection& connection, std::string son_company, TripleCaptions captions)
    : connection_(connection), son_company_(std::move(son_company)), captions_(std::move(captions)) {}

void GenLdgWorkTable::create() {
  connection_.execute(kCreateWorkTable);
  // The merge reads and updates the rows of one line and period at a time.
  connection_.execute(" create index IX_TTempGenTable on #TTempGenTable(FCustomer,FLngYear,FLngPeriod)");
}

void GenLdgWorkTable::append_insert(const LedgerLine& line, frame::YearPeriod period, std::string_view period_label,
                                    const std::string& caption, frame::MoneyPair charges, frame::MoneyPair settlements,
                                    frame::MoneyPair balance, int32_t type, int32_t is_new_year) {
  using frame::sql_int;
  using frame::sql_money;
  using frame::sql_quote;
  pending_ += kInsertColumns;
  pending_ += sql_quote(son_company_) + "," + sql_int(period.year) + "," + sql_int(period.period) + "," +
              sql_int(line.id) + "," + sql_quote(period_label) + "," + sql_quote(line.number) + "," +
              sql_quote(line.name) + "," + sql_quote(caption) + "," + sql_money(charges.local) + "," +
              sql_money(charges.foreign) + "," + sql_money(settlements.local) + "," + sql_money(settlements.foreign) +
              "," + sql_money(balance.local) + "," + sql_money(balance.foreign) + "," + sql_int(type) + "," +
              sql_int(is_new_year) + ")";
  pending_ += '\n';
  ++pending_statements_;
}

void GenLdgWorkTable::insert_triple(const LedgerLine& line, frame::YearPeriod period, const TripleAmounts& a) {
  const int32_t is_new_year = any_written_ && period.year != last_year_written_ ? 1 : 0;
  append_insert(line, period, period_text(period), captions_.opening, {}, {}, a.opening, kOpeningRow, is_new_year);
  append_insert(line, period, "", captions_.period, a.charges, a.settlements, a.closing, kPeriodRow, is_new_year);
  append_insert(line, period, "", captions_.year_to_date, a.ytd_charges, a.ytd_settlements, {}, kYearToDateRow,
                is_new_year);
  last_year_written_ = period.year;
  any_written_ = true;
  written_.insert({line.id, {period.year, period.period}});
  if (pending_statements_ >= kStatementsPerBatch) flush();
}

void GenLdgWorkTable::queue(const std::string& statement) {
  pending_ += statement;
  pending_ += '\n';
  if (++pending_statements_ >= kStatementsPerBatch) flush();
}

void GenLdgWorkTable::flush() {
  if (pending_.empty()) return;
  std::string batch;
  batch.swap(pending_);
  pending_statements_ = 0;
  connection_.execute(batch);
}

db::Rowset GenLdgWorkTable::query(std::string_view select) {
  flush();
  return db::first_rowset(connection_.execute(select));
}

void GenLdgWorkTable::query_chunks(std::string_view select, const std::function<void(const db::Rowset& chunk)>& take) {
  flush();
  connection_.query_chunks(select, take);
}

}  // namespace qomar::ledgers
