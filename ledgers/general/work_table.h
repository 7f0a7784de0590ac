// The general ledger's work table #TTempGenTable: one opening, period and
// year-to-date row per line and period, written by the balance rows and the
// document merge and read back sorted at the end.
//
// The rows are made and amended in memory, in the order and with the amounts
// the statements of the merge would give them, and written to the table once,
// when the ledger reads it back: the table ends with the same rows, and no
// statement per row and document travels to the database.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

  friend bool operator==(const LedgerLine&, const LedgerLine&) = default;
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

// One row of the work table. The line's number and name, the period text
// and the caption follow from `line` and `type`.
struct WorkRow {
  uint32_t line = 0;  // GenLdgWorkTable's line of the row
  frame::YearPeriod period;
  int32_t type = kPeriodRow;
  int32_t is_new_year = 0;
  frame::MoneyPair charges;      // FMustRPAmount, FMustRPAmountFor
  frame::MoneyPair settlements;  // FRPAmount, FRPAmountFor
  frame::MoneyPair balance;      // FEndBalance, FEndBalanceFor
};

// The period after `period`, wrapping to period 1 of the next year after
// `period_count` periods.
frame::YearPeriod next_period(frame::YearPeriod period, int32_t period_count);

// The text of an opening row's period: "2005.3".
std::string period_text(frame::YearPeriod period);

class GenLdgWorkTable {
 public:
  GenLdgWorkTable(db::Connection& connection, std::string son_company, TripleCaptions captions);

  // Adds the three rows of a triple.
  void insert_triple(const LedgerLine& line, frame::YearPeriod period, const TripleAmounts& amounts);
  // Whether a triple of the line and period has been added.
  bool has_period(int32_t line, frame::YearPeriod period) const { return written_.count({line, period}) != 0; }
  // Calls `change` on every row of the line (by its id, the table's FCustomer)
  // that `selects` selects, in the order the rows were added.
  void update(int32_t line, const std::function<bool(const WorkRow&)>& selects,
              const std::function<void(WorkRow&)>& change);
  // The row of the line, period and type, or nullptr.
  const WorkRow* find(int32_t line, frame::YearPeriod period, int32_t type) const;
  // The period row of the line with the latest period among those that
  // `before` selects, or nullptr.
  const WorkRow* last_period_row(int32_t line, const std::function<bool(frame::YearPeriod)>& before) const;

  // Creates the table (dropping one of the same name first), writes the rows,
  // and hands the rows of `select` to `take` a chunk at a time
  // (db::Connection::query_chunks). The rows in memory are gone after it.
  void write_and_query(std::string_view select, const std::function<void(const db::Rowset& chunk)>& take);

  db::Connection& connection() { return connection_; }

 private:
  struct LinePeriod {
    int32_t line;
    frame::YearPeriod period;
    friend bool operator==(const LinePeriod&, const LinePeriod&) = default;
  };
  struct LinePeriodHash {
    size_t operator()(const LinePeriod& k) const {
      return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(k.line)) << 32) ^
                                   (static_cast<uint64_t>(static_cast<uint32_t>(k.period.year)) << 8) ^
                                   static_cast<uint32_t>(k.period.period));
    }
  };
  void add_row(uint32_t line, frame::YearPeriod period, int32_t type, int32_t is_new_year, frame::MoneyPair charges,
               frame::MoneyPair settlements, frame::MoneyPair balance);
  void write_rows();

  db::Connection& connection_;
  std::string son_company_;
  TripleCaptions captions_;
  std::vector<LedgerLine> lines_;
  std::unordered_map<int32_t, uint32_t> last_line_of_id_;  // the latest entry of lines_ for an id
  std::vector<WorkRow> rows_;                              // in the order they were added
  std::unordered_map<int32_t, std::vector<uint32_t>> rows_of_line_;
  std::unordered_map<LinePeriod, uint32_t, LinePeriodHash> written_;  // a triple's opening row in rows_
  int32_t last_year_written_ = 0;
  bool any_written_ = false;
};

}  // namespace qomar::ledgers
