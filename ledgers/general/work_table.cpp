/*
 * Holds the general ledger's work table rows in memory and writes them to #TTempGenTable in one
 * pass. insert_triple stores each line once for every distinct number and name, then appends an
 * opening, period and year-to-date row for the line and period, indexing them by line id and by
 * line and period. update, find and last_period_row change and read the rows through those
 * indexes. write_and_query creates the table, sends every row through one bulk inserter, clears
 * the row indexes and runs the select chunk by chunk, so all lookups and changes must come before
 * it.
 */
#include "ledgers/general/work_table.h"

#include <cassert>
#include <limits>
#include <memory>
#include <stdexcept>

namespace qomar::ledgers {

namespace {

// The leading drop lets a second table built on the same connection start empty. The three FDisp
// columns are created here but are absent from written_columns, so every row leaves them NULL.
constexpr std::string_view kCreateWorkTable =
    " if exists (select * from sysobjects where id = object_id(N'[dbo].[#TTempGenTable]') and "
    "OBJECTPROPERTY(id, N'IsUserTable') = 1)"
    " drop table [dbo].[#TTempGenTable]"
    "CREATE TABLE #TTempGenTable(FSonCompany VarChar(255) null,FLngYear int null,FLngPeriod int null,"
    "FCustomer int null,FPeriod varchar(255) null,FNumber Varchar(255) null,FName varchar(255) null,"
    "FExplanation Varchar(200) null,FMustRPAmount money null,FMustRPAmountFor money null,"
    "FRPAmount money null,FRPAmountFor money null,FEndBalance money null,FEndBalanceFor money null,"
    "FDispRPAmtFor bit null, FDispAmtFor money null, FDispEndBal money null,FType int null,FIsNewYear int null)";

// The columns each row is written to; the display marks stay NULL.
const std::vector<std::string>& written_columns() {
  // The order is the contract with write_rows, which fills values[0] to values[15] by position;
  // moving a name here without moving its value there writes amounts into the wrong columns.
  static const std::vector<std::string> columns{"FSonCompany",   "FLngYear",         "FLngPeriod", "FCustomer",
                                                "FPeriod",       "FNumber",          "FName",      "FExplanation",
                                                "FMustRPAmount", "FMustRPAmountFor", "FRPAmount",  "FRPAmountFor",
                                                "FEndBalance",   "FEndBalanceFor",   "FType",      "FIsNewYear"};
  return columns;
}

}  // namespace

// With period_count 12, {2005, 12} gives {2006, 1} and {2005, 3} gives {2005, 4}.
frame::YearPeriod next_period(frame::YearPeriod period, int32_t period_count) {
  if (period.period + 1 > period_count) return {period.year + 1, 1};
  return {period.year, period.period + 1};
}

// There is no zero padding, so {2005, 3} gives "2005.3" and {2005, 10} gives "2005.10".
std::string period_text(frame::YearPeriod period) {
  return std::to_string(period.year) + "." + std::to_string(period.period);
}

// The connection is held by reference and must outlive this object.
GenLdgWorkTable::GenLdgWorkTable(db::Connection& connection, std::string son_company, TripleCaptions captions)
    : connection_(connection), son_company_(std::move(son_company)), captions_(std::move(captions)) {}

// Row positions are stored as uint32_t, so the cap throws before a position could wrap.
// rows_of_line_ is keyed by the line's id, not its lines_ index, so update by id reaches the rows
// of every number or name variant of that id.
void GenLdgWorkTable::add_row(uint32_t line, frame::YearPeriod period, int32_t type, int32_t is_new_year,
                              frame::MoneyPair charges, frame::MoneyPair settlements, frame::MoneyPair balance) {
  if (rows_.size() >= std::numeric_limits<uint32_t>::max()) throw std::length_error("general ledger work table full");
  rows_of_line_[lines_[line].id].push_back(static_cast<uint32_t>(rows_.size()));
  rows_.push_back({line, period, type, is_new_year, charges, settlements, balance});
}

void GenLdgWorkTable::insert_triple(const LedgerLine& line, frame::YearPeriod period, const TripleAmounts& a) {
  // A line id seen with another number or name keeps both, as the table would.
  auto [known, fresh] = last_line_of_id_.try_emplace(line.id, static_cast<uint32_t>(lines_.size()));
  // When the id is known but its stored line differs in number or name, a new lines_ entry is
  // added and becomes the id's latest. Earlier rows keep the old entry: id 7 seen as "A01" and
  // then as "A02" leaves both in lines_.
  if (fresh || lines_[known->second] != line) {
    known->second = static_cast<uint32_t>(lines_.size());
    lines_.push_back(line);
  }
  const uint32_t at = known->second;
  // A triple is marked 1 only when an earlier triple was added in a different year. Triples for
  // 2005.12, 2006.1 and 2006.2 get 0, 1 and 0.
  const int32_t is_new_year = any_written_ && period.year != last_year_written_ ? 1 : 0;
  // This records the position the opening row is about to take. try_emplace keeps the first triple
  // of a repeated line and period, so find returns that one, while the repeat's rows are still
  // appended and written.
  written_.try_emplace({line.id, period}, static_cast<uint32_t>(rows_.size()));
  // The three rows are appended back to back in type order -1, 0, 1, and find depends on that
  // adjacency.
  add_row(at, period, kOpeningRow, is_new_year, {}, {}, a.opening);
  add_row(at, period, kPeriodRow, is_new_year, a.charges, a.settlements, a.closing);
  add_row(at, period, kYearToDateRow, is_new_year, a.ytd_charges, a.ytd_settlements, {});
  last_year_written_ = period.year;
  any_written_ = true;
}

void GenLdgWorkTable::update(int32_t line, const std::function<bool(const WorkRow&)>& selects,
                             const std::function<void(WorkRow&)>& change) {
  // An id with no rows is a no-op, not an error.
  auto it = rows_of_line_.find(line);
  if (it == rows_of_line_.end()) return;
  for (uint32_t i : it->second) {
    if (selects(rows_[i])) change(rows_[i]);
  }
}

const WorkRow* GenLdgWorkTable::find(int32_t line, frame::YearPeriod period, int32_t type) const {
  auto it = written_.find({line, period});
  if (it == written_.end()) return nullptr;
  assert(type >= kOpeningRow && type <= kYearToDateRow);
  // The type's offset from the opening row picks the row: an opening row at 30 with kYearToDateRow
  // gives 30 + 2 = 32. The pointer is into rows_ and is invalidated when a later add makes the
  // vector grow.
  return &rows_[it->second + static_cast<uint32_t>(type - kOpeningRow)];
}

const WorkRow* GenLdgWorkTable::last_period_row(int32_t line,
                                                const std::function<bool(frame::YearPeriod)>& before) const {
  auto it = rows_of_line_.find(line);
  if (it == rows_of_line_.end()) return nullptr;
  const WorkRow* last = nullptr;
  for (uint32_t i : it->second) {
    const WorkRow& row = rows_[i];
    // The strict comparison keeps the first-added row when two period rows share the latest
    // period.
    if (row.type == kPeriodRow && before(row.period) && (!last || last->period < row.period)) last = &row;
  }
  return last;
}

// This runs the table's create statement on every call, so each call starts a fresh table.
void GenLdgWorkTable::write_rows() {
  connection_.execute(kCreateWorkTable);
  const std::unique_ptr<db::RowInserter> inserter = connection_.insert_rows("#TTempGenTable", written_columns());
  std::vector<db::Value> values(written_columns().size());
  auto money = [](Currency c) { return db::Value(c.to_decimal()); };
  for (const WorkRow& row : rows_) {
    const LedgerLine& line = lines_[row.line];
    values[0] = son_company_;
    values[1] = int64_t{row.period.year};
    values[2] = int64_t{row.period.period};
    values[3] = int64_t{line.id};
    // Only opening rows carry period text; period and year-to-date rows write an empty string.
    values[4] = row.type == kOpeningRow ? period_text(row.period) : std::string();
    values[5] = line.number;
    values[6] = line.name;
    values[7] = row.type == kOpeningRow  ? captions_.opening
                : row.type == kPeriodRow ? captions_.period
                                         : captions_.year_to_date;
    values[8] = money(row.charges.local);
    values[9] = money(row.charges.foreign);
    values[10] = money(row.settlements.local);
    values[11] = money(row.settlements.foreign);
    values[12] = money(row.balance.local);
    values[13] = money(row.balance.foreign);
    values[14] = int64_t{row.type};
    values[15] = int64_t{row.is_new_year};
    inserter->insert(values);
  }
  inserter->flush();
}

void GenLdgWorkTable::write_and_query(std::string_view select,
                                      const std::function<void(const db::Rowset& chunk)>& take) {
  write_rows();
  // The row indexes are emptied after the write, so find and update no longer see anything; lines_
  // and last_line_of_id_ stay as they were.
  rows_ = {};
  rows_of_line_ = {};
  written_ = {};
  connection_.query_chunks(select, take);
}

}  // namespace qomar::ledgers
