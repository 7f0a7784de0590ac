// tsql_string_agg(value, separator [, key, descending]...): STRING_AGG. The
// values that are not NULL, as text, joined by the separator; NULL when there
// is none. With keys (WITHIN GROUP (ORDER BY ...)) the values come in their
// order: NULL first, numbers by value, text under the database collation,
// an exact decimal's 16-byte storage by its bytes (exact_storage.h); equal
// keys keep the rows' order.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/db/collation.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

// A copy of a key, freed with its row.
struct Key {
  explicit Key(const sqlite3_value* v) : value(sqlite3_value_dup(v)) {}
  Key(Key&& o) noexcept : value(o.value) { o.value = nullptr; }
  Key& operator=(Key&& o) noexcept {
    std::swap(value, o.value);
    return *this;
  }
  Key(const Key&) = delete;
  ~Key() { sqlite3_value_free(value); }
  sqlite3_value* value;
};

struct AggregatedRow {
  std::string value;
  std::vector<Key> keys;
};

struct StringAggState {
  std::vector<AggregatedRow>* rows;  // owned; freed by the final call
  std::string* separator;
  std::vector<bool>* descending;
};

// -1, 0 or 1 as key `a` sorts before, with or after `b` (ascending).
int compare_keys(sqlite3_value* a, sqlite3_value* b) {
  const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
  const auto rank = [](int t) {
    return t == SQLITE_NULL ? 0 : t == SQLITE_INTEGER || t == SQLITE_FLOAT ? 1 : t == SQLITE_TEXT ? 2 : 3;
  };
  if (rank(ta) != rank(tb)) return rank(ta) < rank(tb) ? -1 : 1;
  switch (rank(ta)) {
    case 0: return 0;
    case 1: {
      if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        const int64_t x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
        return x < y ? -1 : x > y ? 1 : 0;
      }
      const double x = sqlite3_value_double(a), y = sqlite3_value_double(b);
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case 2: return compare_text(value_text(a), value_text(b));
    default: {
      const int na = sqlite3_value_bytes(a), nb = sqlite3_value_bytes(b);
      const int c = std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), static_cast<size_t>(std::min(na, nb)));
      return c != 0 ? (c < 0 ? -1 : 1) : na < nb ? -1 : na > nb ? 1 : 0;
    }
  }
}

void string_agg_step(sqlite3_context* context, int argc, sqlite3_value** argv) {
  auto* state = static_cast<StringAggState*>(sqlite3_aggregate_context(context, sizeof(StringAggState)));
  if (state == nullptr) return sqlite3_result_error_nomem(context);
  if (state->rows == nullptr) {
    state->rows = new std::vector<AggregatedRow>();
    state->separator = new std::string(value_text(argv[1]));
    state->descending = new std::vector<bool>();
    for (int i = 3; i < argc; i += 2) state->descending->push_back(sqlite3_value_int(argv[i]) != 0);
  }
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
  AggregatedRow row{std::string(value_text(argv[0])), {}};
  for (int i = 2; i < argc; i += 2) {
    row.keys.emplace_back(argv[i]);
    if (row.keys.back().value == nullptr) return sqlite3_result_error_nomem(context);
  }
  state->rows->push_back(std::move(row));
}

void string_agg_final(sqlite3_context* context) {
  auto* state = static_cast<StringAggState*>(sqlite3_aggregate_context(context, 0));
  if (state == nullptr || state->rows == nullptr) return sqlite3_result_null(context);
  struct Free {
    StringAggState* s;
    ~Free() {
      delete s->rows;
      delete s->separator;
      delete s->descending;
      s->rows = nullptr;
    }
  } free_state{state};
  std::vector<AggregatedRow>& rows = *state->rows;
  if (rows.empty()) return sqlite3_result_null(context);
  const std::vector<bool>& descending = *state->descending;
  std::stable_sort(rows.begin(), rows.end(), [&](const AggregatedRow& x, const AggregatedRow& y) {
    for (size_t k = 0; k < descending.size(); ++k) {
      const int c = compare_keys(x.keys[k].value, y.keys[k].value);
      if (c != 0) return descending[k] ? c > 0 : c < 0;
    }
    return false;
  });
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i) out += *state->separator;
    out += rows[i].value;
  }
  result_text(context, out);
}

}  // namespace

int register_string_agg(sqlite3* handle) {
  for (int arguments = 2; arguments <= 66; arguments += 2) {
    const int rc = sqlite3_create_function_v2(handle, "tsql_string_agg", arguments, kPureFunction, nullptr, nullptr,
                                              guarded<string_agg_step>, guarded<string_agg_final>, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

}  // namespace qomar::db::sqlite
