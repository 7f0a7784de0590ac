// The general ledger's work table #TTempGenTable: one opening, period and
// year-to-date row per line and period, written by the balance rows and the
// document merge and read back sorted at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "frame/money_pair.h"
#include "frame/period_index.h"
#include "platform/db/connection.h"

namespace qomar::ledgers {

// Row types of the work table and the result.
inline constexpr int32_t kOpeningRow = -1;
inline constexpr int32_t kPeriodRow = 0;
inline constexpr int32_t kYearToDateRow = 1;

// A ledger line: a contact, department or employee.
struct LedgerLine {
  int32_t id = 0;
  std::string number;
  std::string name;
};

// The amounts of one opening, period and year-to-date triple.
struct TripleAmounts {
  frame::MoneyPair opening;  // the opening row's balance
  frame::MoneyPair charges;  // the period row
  frame::MoneyPair settlements;
  frame::MoneyPair closing;      // the period row's end balance
  frame::MoneyPair ytd_charges;  // the year-to-date row
  frame::MoneyPair ytd_settlements;
};

// The localised captions of the three rows.
struct TripleCaptions {
  std::string opening;       // "期初余额"
  std::string period;        // "本期合计"
  std::string year_to_date;  // "本年累计"
};

// The period after `period`, wrapping to period 1 of the next year after
// `period_count` periods.
frame::YearPeriod next_period(frame::YearPeriod period, int32_t period_count);

// The text of an opening row's period: "2005.3".
std::string period_text(frame::YearPeriod period);

class GenLdgWorkTable {
 public:
  GenLdgWorkTable(db::Connection& connection, std::string son_company, TripleCaptions captions);

  // Creates the table (dropping one of the same name first).
  void create();
  // Queues the three INSERT statements of a triple.
  void insert_triple(const LedgerLine& line, frame::YearPeriod period, const TripleAmounts& amounts);
  // Whether a triple of the line and period has been written. The work table
  // is written only through this object, so this is what a select on it
  // would answer.
  bool has_period(int32_t line, frame::YearPeriod period) const {
    return written_.count({line, {period.year, period.period}}) != 0;
  }
  // Queues a statement (an UPDATE) behind the inserts.
  void queue(const std::string& statement);
  // Runs the queued statements, then the query.
  db::Rowset query(std::string_view select);
  // Runs the queued statements, then the query, its rows handed to `take` a
  // chunk at a time (db::Connection::query_chunks).
  void query_chunks(std::string_view select, const std::function<void(const db::Rowset& chunk)>& take);
  // Runs the queued statements.
  void flush();

  db::Connection& connection() { return connection_; }

 private:
  void append_insert(const LedgerLine& line, frame::YearPeriod period, std::string_view period_label,
                     const std::string& caption, frame::MoneyPair charges, frame::MoneyPair settlements,
                     frame::MoneyPair balance, int32_t type, int32_t is_new_year);

  db::Connection& connection_;
  std::string son_company_;
  TripleCaptions captions_;
  std::string pending_;
  int pending_statements_ = 0;
  int32_t last_year_written_ = 0;
  bool any_written_ = false;
  std::set<std::pair<int32_t, std::pair<int32_t, int32_t>>> written_;
};

}  // namespace qomar::ledgers
