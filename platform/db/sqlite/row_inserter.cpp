/*
 * Writes rows through one prepared INSERT on a fixed list of columns, binding each value in the
 * form its column stores. make_row_inserter resolves each column against the table and records its
 * range data in a TargetColumn. Parameters that need T-SQL conversions are wrapped in SQL
 * functions. SqliteRowInserter::insert checks the row's width, binds each value by its column's
 * type, steps once and resets. Text and wide numbers made while binding are bound SQLITE_STATIC
 * from per-column buffers, which hold them until the next row overwrites them.
 */
#include "platform/db/sqlite/row_inserter.h"

#include <sqlite3.h>

#include <cassert>
#include <cstdint>
#include <stdexcept>

#include "platform/db/civil_date.h"
#include "platform/db/exact_storage.h"
#include "platform/db/sql_server_errors.h"
#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/functions_decimal.h"
#include "platform/db/sqlite/sqlite_failure.h"
#include "platform/db/sqlite/sqlite_handle.h"
#include "platform/db/tsql/types.h"

namespace qomar::db::sqlite {
namespace {

// The parameter of a column as the INSERT writes it: text and smalldatetime
// go through the conversions an assignment of text runs (length checks,
// padding, rounding to the minute); everything else is bound stored as is.
std::string inserted_parameter(const tsql::TypeRef& t, int index) {
  // Parameters are numbered by the column's position in the insert list, starting at ?1.
  std::string p = "?" + std::to_string(index);
  const std::string n = std::to_string(t.length);
  switch (t.type) {
    // A negative length binds the parameter unconverted.
    case SqlType::VarChar: return t.length < 0 ? p : "tsql_to_varchar(" + p + "," + n + ")";
    case SqlType::NVarChar: return t.length < 0 ? p : "tsql_to_nvarchar(" + p + "," + n + ")";
    // Converted to the length, then padded to it; char(5) at parameter 2 gives
    // tsql_pad(tsql_to_varchar(?2,5),5,0).
    case SqlType::Char: return "tsql_pad(tsql_to_varchar(" + p + "," + n + ")," + n + ",0)";
    case SqlType::NChar: return "tsql_pad(tsql_to_nvarchar(" + p + "," + n + ")," + n + ",1)";
    case SqlType::SmallDateTime: return "tsql_to_smalldatetime(" + p + ")";
    case SqlType::Date: return "tsql_to_date(" + p + ")";
    case SqlType::DateTime2:
    case SqlType::Time:
    case SqlType::DateTimeOffset:
      // These types pass their type name and precision to tsql_temporal.
      return "tsql_temporal(" + p + ",'text','" + tsql::type_name(t) + "'," + std::to_string(t.precision) + ",-1)";
    default: return p;
  }
}

// The stored text of a datetime as a literal of it stores it: 'yyyy-mm-dd' at
// midnight (written here for speed: the demo writes millions of dates), the
// canonical text of its time otherwise; nullopt out of datetime's range.
std::optional<std::string> stored_datetime(const DateTime& d) {
  const bool midnight = d.hour == 0 && d.minute == 0 && d.second == 0 && d.millisecond == 0;
  // A non-midnight time, or a date outside datetime's years or its month's days, takes the general
  // path, which may give nullopt.
  if (!midnight || d.year < 1753 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > days_in_month(d.year, d.month)) {
    return canonical_datetime(datetime_text(d));
  }
  std::string text = "yyyy-mm-dd";
  const auto put = [&text](size_t at, int value, int digits) {
    // Writes the digits from right to left: year 2005 fills positions 3, 2, 1, 0 with '5', '0',
    // '0', '2'.
    for (int i = digits - 1; i >= 0; --i, value /= 10)
      text[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
  };
  put(0, d.year, 4);
  put(5, d.month, 2);
  put(8, d.day, 2);
  return text;
}

const char* value_kind(const Value& v) {
  // Indexed by the variant's alternative, so the order must follow the alternatives of Value.
  static constexpr const char* kKinds[] = {"NULL", "integer", "bool", "double", "Decimal", "text", "DateTime"};
  return kKinds[v.index()];
}

struct TargetColumn {
  std::string name;
  tsql::TypeRef type;
  int target = 0;      // of an exact type (exact_storage.h)
  __int128 limit = 0;  // of a decimal: its units stay within +-(limit - 1)
};

TargetColumn target_column(const tsql::ColumnInfo& column) {
  TargetColumn c{column.name, column.type};
  if (column.type.is_exact()) {
    c.target = tsql::exact_target(column.type);
    // Targets above 38 keep a zero limit; only their own cases in fits_column check them.
    if (c.target <= 38) c.limit = power_of_ten(c.target);
  }
  return c;
}

// fits_target with the decimal's limit worked out once.
bool fits_column(__int128 units, const TargetColumn& c) {
  switch (c.target) {
    case kMoneyTarget: return units >= INT64_MIN && units <= INT64_MAX;
    case kSmallMoneyTarget: return units >= INT32_MIN && units <= INT32_MAX;
    // Target 5 gives limit 100000, so units from -99999 to 99999 fit.
    default: return units > -c.limit && units < c.limit;
  }
}

class SqliteRowInserter : public RowInserter {
 public:
  SqliteRowInserter(sqlite3* handle, std::string table, std::vector<TargetColumn> columns, sqlite3_stmt* stmt)
      : handle_(handle),
        table_(std::move(table)),
        columns_(std::move(columns)),
        buffers_(columns_.size()),
        stmt_(stmt) {}
  // The inserter owns the statement and finalizes it; the handle must outlive the inserter.
  ~SqliteRowInserter() override { sqlite3_finalize(stmt_); }
  SqliteRowInserter(const SqliteRowInserter&) = delete;
  SqliteRowInserter& operator=(const SqliteRowInserter&) = delete;

  void insert(const std::vector<Value>& row) override {
    // A wrong-width row throws before anything is bound.
    if (row.size() != columns_.size()) {
      throw std::invalid_argument("a row of " + std::to_string(row.size()) + " values for the " +
                                  std::to_string(columns_.size()) + " columns inserted into " + table_);
    }
    for (size_t i = 0; i < row.size(); ++i) bind(static_cast<int>(i) + 1, row[i], columns_[i]);
    const int rc = sqlite3_step(stmt_);
    // Reset before the check, so the statement is ready for the next row even when this one
    // throws.
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE) {
      const SqliteFailure f = failure_from_message(sqlite3_errmsg(handle_));
      fail(f.number, f.message);
    }
  }

 private:
  [[noreturn]] void fail(int number, const std::string& message) const {
    throw DbError({error_info(number, message + "\nInserting into: " + table_)});
  }

  [[noreturn]] void mismatch(const Value& v, const TargetColumn& c) const {
    throw std::invalid_argument(std::string("a ") + value_kind(v) + " value for column " + c.name + " of " + table_ +
                                ", which is " + tsql::type_name(c.type));
  }

  void bind(int index, const Value& v, const TargetColumn& c) {
    if (is_null(v)) {
      sqlite3_bind_null(stmt_, index);
      return;
    }
    const tsql::TypeRef& t = c.type;
    // A column whose type the engine did not declare binds the value by its own kind.
    if (t.unknown_type()) return bind_value(stmt_, index, v);  // a column declared outside the engine
    if (t.is_integer()) return bind_integer(index, v, c);
    if (t.is_exact()) return bind_exact(index, v, c);
    if (t.is_approximate()) {
      if (const auto* x = std::get_if<double>(&v)) return static_cast<void>(sqlite3_bind_double(stmt_, index, *x));
      if (const auto* n = std::get_if<int64_t>(&v)) {
        // Integers are widened to double for approximate columns.
        return static_cast<void>(sqlite3_bind_double(stmt_, index, static_cast<double>(*n)));
      }
      mismatch(v, c);
    }
    if (t.type == SqlType::DateTime) {
      const auto* d = std::get_if<DateTime>(&v);
      if (!d) mismatch(v, c);
      std::optional<std::string> text = stored_datetime(*d);
      if (!text) {
        // A datetime that has no stored text is reported as out of range, not as a mismatch.
        fail(kDateOutOfRange, "The datetime " + datetime_text(*d) + " for column " + c.name + " is out of range.");
      }
      return bind_text(index, std::move(*text));
    }
    if (t.type == SqlType::SmallDateTime || t.type == SqlType::Date) {
      const auto* d = std::get_if<DateTime>(&v);
      if (!d) mismatch(v, c);
      // The INSERT wraps this parameter in tsql_to_smalldatetime or tsql_to_date, which does the
      // rounding.
      return bind_text(index, datetime_text(*d));
    }
    // A DateTime is written as text; a string is bound as it is for the column's type to read.
    if (t.is_precise_time()) {  // a datetime, or text the column's type reads
      if (const auto* d = std::get_if<DateTime>(&v)) return bind_text(index, datetime_text(*d));
      const auto* s = std::get_if<std::string>(&v);
      if (!s) mismatch(v, c);
      return bind_text(index, *s);
    }
    if (t.is_text()) {
      const auto* s = std::get_if<std::string>(&v);
      if (!s) mismatch(v, c);
      // The row outlives the step.
      sqlite3_bind_text(stmt_, index, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
      return;
    }
    mismatch(v, c);
  }

  void bind_integer(int index, const Value& v, const TargetColumn& c) {
    int64_t n = 0;
    if (const auto* b = std::get_if<bool>(&v)) {
      n = *b ? 1 : 0;
    } else if (const auto* i = std::get_if<int64_t>(&v)) {
      n = *i;
    } else {
      mismatch(v, c);
    }
    int64_t low = INT32_MIN, high = INT32_MAX;
    switch (c.type.type) {
      // Bit maps any nonzero value to 1, so it never fails the int range check.
      case SqlType::Bit: n = n != 0 ? 1 : 0; break;
      case SqlType::TinyInt: low = 0, high = UINT8_MAX; break;
      case SqlType::SmallInt: low = INT16_MIN, high = INT16_MAX; break;
      case SqlType::BigInt: low = INT64_MIN, high = INT64_MAX; break;
      default: break;
    }
    // As an assignment of the integer: 220 for the small types, 8115 for int.
    if ((n < low || n > high) && c.type.type == SqlType::Int) {
      fail(kArithmeticOverflow, "Arithmetic overflow error converting expression to data type int (" +
                                    std::to_string(n) + " for column " + c.name + ").");
    }
    if (n < low || n > high) {
      fail(kSmallIntegerOverflow, "Arithmetic overflow error for data type " + tsql::type_name(c.type) +
                                      ", value = " + std::to_string(n) + " (column " + c.name + ").");
    }
    sqlite3_bind_int64(stmt_, index, n);
  }

  // Units of the column's scale, as exact_storage.h keeps them.
  void bind_exact(int index, const Value& v, const TargetColumn& c) {
    Decimal d;
    if (const auto* x = std::get_if<Decimal>(&v)) {
      d = *x;
    } else if (const auto* n = std::get_if<int64_t>(&v)) {
      // An integer becomes a decimal of scale 0, then goes through the same scaling as a decimal.
      d = Decimal{*n, 0};
    } else {
      mismatch(v, c);
    }
    // Adding decimals is a multiplication; dropping them rounds.
    __int128 units = 0;
    bool fits = true;
    if (d.scale <= c.type.scale) {
      // Raising the scale multiplies: 12.5 (units 125, scale 1) into scale 3 gives 125 * 100 =
      // 12500. An overflowing product counts as a value that does not fit.
      fits = !__builtin_mul_overflow(d.units, power_of_ten(c.type.scale - d.scale), &units);
    } else {
      // Lowering the scale goes through rescale; nullopt counts as an overflow.
      const std::optional<Decimal> rounded = rescale(d, c.type.scale);
      fits = rounded.has_value();
      if (fits) units = rounded->units;
    }
    // Even a value that scaled fine must still lie within the column's range.
    if (!fits || !fits_column(units, c)) {
      fail(kArithmeticOverflow, "Arithmetic overflow error converting numeric to data type " +
                                    std::string(target_type_name(c.target)) + " (" + format_decimal(d) +
                                    " for column " + c.name + ").");
    }
    // Wide targets are encoded into the column's own byte buffer and bound as a kWideBytes blob;
    // the others fit in an int64.
    if (wide_target(c.target)) {
      unsigned char* bytes = buffers_[static_cast<size_t>(index) - 1].wide;
      encode_wide(units, bytes);
      sqlite3_bind_blob(stmt_, index, bytes, kWideBytes, SQLITE_STATIC);
    } else {
      sqlite3_bind_int64(stmt_, index, static_cast<int64_t>(units));
    }
  }

  // Binds text made here; it stays in the column's buffer until the next row.
  void bind_text(int index, std::string text) {
    // Overwriting the buffer is allowed only because the previous row's step has finished.
    std::string& kept = buffers_[static_cast<size_t>(index) - 1].text;
    kept = std::move(text);
    sqlite3_bind_text(stmt_, index, kept.data(), static_cast<int>(kept.size()), SQLITE_STATIC);
  }

  // What a parameter binds without a copy while the row is stepped.
  struct Buffer {
    std::string text;
    // Each column has its own buffer, so two parameters of one row never share storage.
    unsigned char wide[kWideBytes];
  };

  sqlite3* handle_;
  std::string table_;
  std::vector<TargetColumn> columns_;
  std::vector<Buffer> buffers_;
  sqlite3_stmt* stmt_;
};

}  // namespace

std::unique_ptr<RowInserter> make_row_inserter(sqlite3* handle, const tsql::TableInfo& table,
                                               const std::vector<std::string>& columns) {
  // Views are not written through here.
  assert(!table.view);
  std::vector<TargetColumn> targets;
  std::string names, values;
  for (const std::string& name : columns) {
    const int i = table.find(name);
    // An unknown column fails before any statement is prepared.
    if (i < 0) {
      throw DbError({error_info(kInvalidColumn, "Invalid column name '" + name + "' of table " + table.name + ".")});
    }
    const tsql::ColumnInfo& column = table.columns[static_cast<size_t>(i)];
    targets.push_back(target_column(column));
    names += (names.empty() ? "" : ",") + tsql::quote_identifier(column.name);
    // targets already holds this column, so its size is the parameter number: the first column
    // gets ?1.
    values += (values.empty() ? "" : ",") + inserted_parameter(column.type, static_cast<int>(targets.size()));
  }
  const std::string sql = "INSERT INTO " + table.sql_name() + "(" + names + ") VALUES (" + values + ")";
  sqlite3_stmt* stmt = nullptr;
  // Prepared once as a persistent statement and reused for every row.
  if (sqlite3_prepare_v3(handle, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK) {
    // Finalizing a failed prepare's statement releases whatever the prepare left.
    sqlite3_finalize(stmt);
    const SqliteFailure f = failure_from_message(sqlite3_errmsg(handle));
    throw DbError({error_info(f.number, f.message + "\nPreparing: " + sql)});
  }
  // The inserter takes the statement; the table name is kept only for messages.
  return std::make_unique<SqliteRowInserter>(handle, table.name, std::move(targets), stmt);
}

}  // namespace qomar::db::sqlite
