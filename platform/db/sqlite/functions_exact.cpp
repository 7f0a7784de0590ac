// Arithmetic and conversions of exact numbers held as units (see
// platform/db/exact_storage.h): every operation runs on 128-bit integers, its
// intermediates on 256 bits (a product of two 38-digit numbers, a dividend
// scaled up), and fails with SQL Server's error 8115 when its result leaves
// the range of its type. The translator passes each operand's scale, the
// result's scale (fewer decimals than the exact result has where SQL Server
// caps its precision at 38; the value is then rounded) and its target.
//
//   tsql_xcast(x, sx, st, target, from)   x converted to the exact type `target`
//                          at scale st: units at scale sx (an INTEGER or a wide
//                          BLOB; an integer has sx 0), a REAL, or numeric text
//                          (money takes '' as 0, reads '$10' and '1,234.5',
//                          and fails with 235 on other text; decimal fails
//                          with 8114). Decimals dropped are
//                          rounded half away from zero. `from` names the
//                          source type in the overflow message.
//   tsql_xarith(op, a, sa, b, sb, rs, target)   a op b for op 1 (+), 2 (-),
//                          3 (*), 4 (/), 5 (%), the result at scale rs,
//                          rounded half away from zero; op 6 is / truncated
//                          toward zero (money by money). / and % by zero
//                          are error 8134.
//   tsql_xneg(x, target), tsql_xabs(x, target)
//   tsql_xround(x, s, n, truncate, target)   ROUND(x, n [, truncate]) keeping
//                          scale s; n may be negative.
//   tsql_xreal(x, s)       the nearest double.
//   tsql_xint(x, s, bits, round)   to an integer of `bits` (8 tinyint, 16, 32,
//                          64): money rounds, decimal truncates toward zero.
//   tsql_xstr(x, s, shown, limit)   text with `shown` decimals; longer than
//                          `limit` characters (when >= 0) is error 8115.
//   tsql_xsign, tsql_xfloor, tsql_xmoney_text   SIGN, FLOOR and CEILING, and
//                          CONVERT of money to text with a style: see below.
//   tsql_sum_money(x), tsql_sum_wide(x)   sum of money units (a money result)
//                          and of decimal units (a decimal(38,s) result); also
//                          window functions.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/exact_storage.h"
#include "platform/db/sqlite/functions_decimal.h"
#include "platform/db/sqlite/functions_support.h"
#include "platform/db/sqlite/uint256.h"

namespace qomar::db::sqlite {
namespace {

// sqlite3_aggregate_context gives 8-byte aligned memory.
typedef __int128 Int128Aligned8 __attribute__((aligned(8)));

int small_argument(sqlite3_value* v, int low, int high) {
  const int64_t n = sqlite3_value_int64(v);
  return n < low ? low : n > high ? high : static_cast<int>(n);
}

int target_argument(sqlite3_value* v) {
  const int t = sqlite3_value_int(v);
  return t == kMoneyTarget || t == kSmallMoneyTarget || (t >= 1 && t <= 38) ? t : 38;
}

// The units an INTEGER or a wide BLOB holds; false for any other value, and
// for a BLOB of more than 38 digits, which no decimal is (its negation could
// overflow).
bool read_units(sqlite3_value* v, __int128& out) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: out = sqlite3_value_int64(v); return true;
    case SQLITE_BLOB:
      if (sqlite3_value_bytes(v) != kWideBytes) return false;
      out = decode_wide(static_cast<const unsigned char*>(sqlite3_value_blob(v)));
      return fits_target(out, 38);
    default: return false;
  }
}

void result_units(sqlite3_context* context, __int128 units, int target) {
  if (!wide_target(target)) return sqlite3_result_int64(context, static_cast<int64_t>(units));
  unsigned char bytes[kWideBytes];
  encode_wide(units, bytes);
  sqlite3_result_blob(context, bytes, kWideBytes, SQLITE_TRANSIENT);
}

void raise_result_overflow(sqlite3_context* context, int target) {
  raise_overflow(context, "expression", target_type_name(target));
}

// x op y of units at one scale; false on overflow of 128 bits.
bool checked(char op, __int128 x, __int128 y, __int128& out) {
  switch (op) {
    case '+': return !__builtin_add_overflow(x, y, &out);
    case '-': return !__builtin_sub_overflow(x, y, &out);
    default: return !__builtin_mul_overflow(x, y, &out);
  }
}

// A signed intermediate of up to 256 bits: its sign and magnitude.
struct Wide {
  bool negative = false;
  U256 magnitude;
};

Wide wide_of(__int128 x) { return Wide{x < 0, U256::of(x < 0 ? -static_cast<u128>(x) : static_cast<u128>(x))}; }

Wide sum(const Wide& x, const Wide& y) {
  if (x.negative == y.negative) {
    Wide r{x.negative, {}};
    add(x.magnitude, y.magnitude, r.magnitude);  // both below 2^254: no carry out
    return r;
  }
  if (x.magnitude < y.magnitude) return Wide{y.negative, y.magnitude - x.magnitude};
  return Wide{x.negative, x.magnitude - y.magnitude};
}

// `x` at scale `from` as units at scale `to` (from - to <= 76), rounded half
// away from zero when decimals are dropped, truncated toward zero when not
// `round`; false when the result leaves 128 bits.
bool units_at(const Wide& x, int from, int to, bool round, __int128& out) {
  U256 m = x.magnitude;
  if (to > from && !scale_up(m, to - from, m)) return false;
  if (to < from) {
    const U256 unit = power_of_ten_256(from - to);
    U256 rest;
    divide(m, unit, m, rest);
    if (round && !(rest < unit - rest)) add(m, U256::of(1), m);  // 2 * rest >= unit
  }
  constexpr u128 kTop = static_cast<u128>(1) << 127;
  if (!m.fits_128() || m.lo >= kTop) return false;
  out = x.negative ? -static_cast<__int128>(m.lo) : static_cast<__int128>(m.lo);
  return true;
}

// `units` at `scale` brought to `to_scale`; false on leaving 128 bits.
bool rescaled(__int128 units, int scale, int to_scale, __int128& out) {
  return units_at(wide_of(units), scale, to_scale, true, out);
}

// a * 10^shift / b (b != 0), rounded half away from zero or truncated toward
// zero when not `round`; false when the quotient leaves 128 bits. The
// dividend and divisor are scaled exactly in 256 bits.
bool quotient_units(__int128 a, __int128 b, int shift, bool round, __int128& out) {
  Wide n = wide_of(a);
  const Wide d0 = wide_of(b);
  U256 d = d0.magnitude;
  if (shift > 0 && !scale_up(n.magnitude, shift, n.magnitude)) return false;
  if (shift < 0 && !scale_up(d, -shift, d)) {  // a divisor past 256 bits leaves less than half a unit
    out = 0;
    return true;
  }
  U256 q, rest;
  divide(n.magnitude, d, q, rest);
  if (round && !(rest < d - rest)) add(q, U256::of(1), q);
  return units_at(Wide{n.negative != d0.negative, q}, 0, 0, false, out);
}

// Text as SQL Server reads it as money: a currency sign after an optional
// sign ('$10', '-$1.5') and thousands separators in the whole part
// ('-214,748.3648') are allowed.
std::optional<Decimal> parse_money_text(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string plain;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
  if (i < text.size() && text[i] == '$') ++i;
  if (plain.empty() && i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
  bool in_fraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') in_fraction = true;
    // A separator stands between digits of the whole part.
    if (c == ',' && !in_fraction && !plain.empty() && plain.back() >= '0' && plain.back() <= '9' &&
        i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
      continue;
    }
    plain += c;
  }
  return parse_decimal(plain);
}

// Any value as units of `target` at scale `st`; raises and returns false when
// it does not convert or does not fit.
bool convert(sqlite3_context* context, sqlite3_value* v, int sx, int st, int target, std::string_view from,
             __int128& out) {
  const bool money = target == kMoneyTarget || target == kSmallMoneyTarget;
  std::optional<Decimal> d;
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_BLOB: {
      __int128 units;
      if (!read_units(v, units)) {
        if (sqlite3_value_bytes(v) == kWideBytes) return raise_overflow(context, from, target_type_name(target)), false;
        return raise_numeric_conversion(context, "numeric"), false;
      }
      d = rescale(Decimal{units, sx}, st);
      break;
    }
    case SQLITE_FLOAT: {
      const double x = sqlite3_value_double(v);
      if (auto exact = decimal_from_double(x, significant_digits(x, st))) d = rescale(*exact, st);
      from = "float";
      break;
    }
    default: {
      const std::string_view text = value_text(v);
      if (money && text.find_first_not_of(' ') == std::string_view::npos) {
        out = 0;
        return true;
      }
      auto parsed = money ? parse_money_text(text) : parse_decimal(text);
      if (!parsed) {
        if (money) {
          raise_error(context, kMoneyConversion,
                      "Cannot convert a char value to money. The char value has incorrect syntax.");
        } else {
          raise_numeric_conversion(context, "numeric");
        }
        return false;
      }
      d = rescale(*parsed, st);
      from = "varchar";
    }
  }
  if (!d || !fits_target(d->units, target)) {
    raise_overflow(context, from, target_type_name(target));
    return false;
  }
  out = d->units;
  return true;
}

void tsql_xcast(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  const int target = target_argument(argv[3]);
  __int128 units;
  if (convert(context, argv[0], small_argument(argv[1], 0, 38), small_argument(argv[2], 0, 38), target,
              argc > 4 ? value_text(argv[4]) : "expression", units)) {
    result_units(context, units, target);
  }
}

// An operand of tsql_xarith: units, or any other number converted at its scale.
bool operand(sqlite3_context* context, sqlite3_value* v, int scale, __int128& out) {
  if (read_units(v, out)) return true;
  return convert(context, v, scale, scale, 38, "expression", out);
}

void tsql_xarith(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int op = sqlite3_value_int(argv[0]);
  const int sa = small_argument(argv[2], 0, 38), sb = small_argument(argv[4], 0, 38);
  const int rs = small_argument(argv[5], 0, 38);
  const int target = target_argument(argv[6]);
  __int128 a, b;
  if (!operand(context, argv[1], sa, a) || !operand(context, argv[3], sb, b)) return;
  // Sums, remainders and products are exact in 256 bits at their natural
  // scale, then brought to the result's scale, which may have fewer decimals
  // where the result's precision was capped at 38.
  __int128 r = 0;
  bool ok = true;
  switch (op) {
    case 1:
    case 2:
    case 5: {
      const int s = sa > sb ? sa : sb;
      Wide x = wide_of(a), y = wide_of(b);
      scale_up(x.magnitude, s - sa, x.magnitude);  // below 2^127 * 10^38: fits
      scale_up(y.magnitude, s - sb, y.magnitude);
      Wide exact;
      if (op == 5) {
        if (b == 0) return raise_divide_by_zero(context);
        U256 quotient;
        divide(x.magnitude, y.magnitude, quotient, exact.magnitude);
        exact.negative = x.negative;  // the remainder has the dividend's sign
      } else {
        if (op == 2) y.negative = !y.negative;
        exact = sum(x, y);
      }
      ok = units_at(exact, s, rs, true, r);
      break;
    }
    case 3: {
      const Wide x = wide_of(a), y = wide_of(b);
      ok = units_at(Wide{x.negative != y.negative, multiply(x.magnitude.lo, y.magnitude.lo)}, sa + sb, rs, true, r);
      break;
    }
    case 4:
    case 6:
      if (b == 0) return raise_divide_by_zero(context);
      ok = quotient_units(a, b, rs - sa + sb, op == 4, r);
      break;
    default: return raise_error(context, kInvalidOperandType, "Unknown exact operator.");
  }
  if (!ok || !fits_target(r, target)) return raise_result_overflow(context, target);
  result_units(context, r, target);
}

void tsql_xneg(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int target = target_argument(argv[1]);
  __int128 u;
  if (!operand(context, argv[0], 0, u)) return;
  if (!fits_target(-u, target)) return raise_result_overflow(context, target);
  result_units(context, -u, target);
}

void tsql_xabs(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int target = target_argument(argv[1]);
  __int128 u;
  if (!operand(context, argv[0], 0, u)) return;
  if (u < 0) u = -u;
  if (!fits_target(u, target)) return raise_result_overflow(context, target);
  result_units(context, u, target);
}

void tsql_xround(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int s = small_argument(argv[1], 0, 38);
  int64_t n, function;
  if (!int_argument(context, argv[2], n) || !int_argument(context, argv[3], function)) return;
  const bool truncate = function != 0;
  const int target = target_argument(argv[4]);
  __int128 u;
  if (!operand(context, argv[0], s, u)) return;
  if (n >= s) return result_units(context, u, target);
  const int64_t drop = s - n;
  __int128 r = 0;
  if (drop <= 38) {
    const __int128 unit = power_of_ten(static_cast<int>(drop));
    __int128 q = u / unit;
    const __int128 rest = u % unit;
    if (!truncate && (rest < 0 ? -rest : rest) * 2 >= unit) q += u < 0 ? -1 : 1;
    if (!checked('*', q, unit, r)) return raise_result_overflow(context, target);
  }
  if (!fits_target(r, target)) return raise_result_overflow(context, target);
  result_units(context, r, target);
}

void tsql_xreal(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int s = small_argument(argv[1], 0, 38);
  __int128 u;
  if (!operand(context, argv[0], s, u)) return;
  sqlite3_result_double(context, decimal_to_double(Decimal{u, s}));
}

void tsql_xint(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int s = small_argument(argv[1], 0, 38);
  const int bits = sqlite3_value_int(argv[2]);
  const bool round = sqlite3_value_int(argv[3]) != 0;
  __int128 u;
  if (!operand(context, argv[0], s, u)) return;
  const __int128 whole = round ? rescale(Decimal{u, s}, 0)->units : u / power_of_ten(s);
  __int128 low = INT32_MIN, high = INT32_MAX;
  const char* name = "int";
  switch (bits) {
    case 8: low = 0, high = 255, name = "tinyint"; break;
    case 16: low = INT16_MIN, high = INT16_MAX, name = "smallint"; break;
    case 64: low = INT64_MIN, high = INT64_MAX, name = "bigint"; break;
    default: break;
  }
  if (whole < low || whole > high) return raise_overflow(context, round ? "money" : "numeric", name);
  sqlite3_result_int64(context, static_cast<int64_t>(whole));
}

void tsql_xstr(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  const int s = small_argument(argv[1], 0, 38);
  const int shown = small_argument(argv[2], 0, 38);
  const int64_t limit = sqlite3_value_int64(argv[3]);
  __int128 u;
  if (!operand(context, argv[0], s, u)) return;
  auto d = rescale(Decimal{u, s}, shown);
  if (!d) return raise_overflow(context, "numeric", "varchar");
  const std::string text = format_decimal(*d);
  if (limit >= 0 && static_cast<int64_t>(text.size()) > limit) return raise_overflow(context, "numeric", "varchar");
  result_text(context, text);
}

// tsql_xsign(x, s, target): -1, 0 or 1 as units of scale s.
void tsql_xsign(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int s = small_argument(argv[1], 0, 38);
  const int target = target_argument(argv[2]);
  __int128 u;
  if (!operand(context, argv[0], s, u)) return;
  const __int128 one = power_of_ten(s);
  result_units(context, u > 0 ? one : u < 0 ? -one : 0, target);
}

// tsql_xfloor(x, s, rs, up, target): the largest whole number not above x
// (the smallest not below it when `up`), as units of scale rs.
void tsql_xfloor(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int s = small_argument(argv[1], 0, 38);
  const int rs = small_argument(argv[2], 0, 38);
  const bool up = sqlite3_value_int(argv[3]) != 0;
  const int target = target_argument(argv[4]);
  __int128 u;
  if (!operand(context, argv[0], s, u)) return;
  const __int128 unit = power_of_ten(s);
  __int128 whole = u / unit;  // toward zero
  const __int128 rest = u % unit;
  if (rest < 0 && !up) --whole;
  if (rest > 0 && up) ++whole;
  __int128 r;
  if (!rescaled(whole, 0, rs, r) || !fits_target(r, target)) return raise_result_overflow(context, target);
  result_units(context, r, target);
}

// tsql_xmoney_text(x, style): money (units at scale 4) as CONVERT(varchar, x,
// style) writes it: style 0 two decimals, 1 two decimals and thousands
// separators, 2 and 126 four decimals. Other styles are error 281.
void tsql_xmoney_text(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int64_t style = sqlite3_value_int64(argv[1]);
  if (style != 0 && style != 1 && style != 2 && style != 126) {
    return raise_error(context, kInvalidDateStyle,
                       std::to_string(style) +
                           " is not a valid style number when converting from money to a "
                           "character string.");
  }
  __int128 u;
  if (!operand(context, argv[0], 4, u)) return;
  auto d = rescale(Decimal{u, 4}, style == 0 || style == 1 ? 2 : 4);
  if (!d) return raise_overflow(context, "money", "varchar");
  std::string text = format_decimal(*d);
  if (style == 1) {
    const size_t digits_begin = text[0] == '-' ? 1 : 0;
    for (size_t i = text.find('.'); i > digits_begin + 3; i -= 3) text.insert(i - 3, 1, ',');
  }
  result_text(context, text);
}

// --------------------------------------------------------------- sums --

struct ExactSumState {
  int64_t values = 0;
  int64_t overflowed = 0;  // additions that left 128 bits (a window may undo them)
  Int128Aligned8 units = 0;
};

void sum_accumulate(sqlite3_context* context, sqlite3_value* value, int direction) {
  if (sqlite3_value_type(value) == SQLITE_NULL) return;
  auto* state = static_cast<ExactSumState*>(sqlite3_aggregate_context(context, sizeof(ExactSumState)));
  if (state == nullptr) return sqlite3_result_error_nomem(context);
  __int128 u;
  if (!read_units(value, u)) return raise_numeric_conversion(context, "numeric");
  state->values += direction;
  __int128 total = state->units;
  if (!checked(direction > 0 ? '+' : '-', total, u, total)) {
    state->overflowed += direction;
    return;
  }
  state->units = total;
}

void exact_sum_step(sqlite3_context* context, int, sqlite3_value** argv) { sum_accumulate(context, argv[0], 1); }
void exact_sum_inverse(sqlite3_context* context, int, sqlite3_value** argv) { sum_accumulate(context, argv[0], -1); }

void exact_sum_value(sqlite3_context* context) {
  const int target = static_cast<int>(reinterpret_cast<intptr_t>(sqlite3_user_data(context)));
  auto* state = static_cast<ExactSumState*>(sqlite3_aggregate_context(context, 0));
  if (state == nullptr || state->values == 0) return sqlite3_result_null(context);
  if (state->overflowed != 0 || !fits_target(state->units, target)) return raise_result_overflow(context, target);
  result_units(context, state->units, target);
}

}  // namespace

int register_exact_functions(sqlite3* handle) {
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_xcast", 4, tsql_xcast}, {"tsql_xcast", 5, tsql_xcast},   {"tsql_xarith", 7, tsql_xarith},
      {"tsql_xneg", 2, tsql_xneg},   {"tsql_xabs", 2, tsql_xabs},     {"tsql_xround", 5, tsql_xround},
      {"tsql_xreal", 2, tsql_xreal}, {"tsql_xint", 4, tsql_xint},     {"tsql_xstr", 4, tsql_xstr},
      {"tsql_xsign", 3, tsql_xsign}, {"tsql_xfloor", 5, tsql_xfloor}, {"tsql_xmoney_text", 2, tsql_xmoney_text},
  };
  if (int rc = register_functions(handle, kFunctions); rc != SQLITE_OK) return rc;
  for (auto [name, target] : {std::pair{"tsql_sum_money", kMoneyTarget}, std::pair{"tsql_sum_wide", 38}}) {
    const int rc = sqlite3_create_window_function(
        handle, name, 1, kPureFunction, reinterpret_cast<void*>(static_cast<intptr_t>(target)), guarded<exact_sum_step>,
        guarded<exact_sum_value>, guarded<exact_sum_value>, guarded<exact_sum_inverse>, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

}  // namespace qomar::db::sqlite
