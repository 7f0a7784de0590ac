/*
 * Checks ranges, names types and writes SQL literals for exact numbers held as scaled integer
 * units. Narrow targets become plain integer text. Wide targets go through encode_wide into a
 * 16-byte big-endian blob, and decode_wide reads it back.
 */
#include "platform/db/exact_storage.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

namespace qomar::db {
namespace {

// 10^0 .. 10^38: fits_target runs for every exact result, and working the
// power out by 128-bit multiplies each time showed in profiles.
constexpr auto kPowersOfTen = [] {
  std::array<__int128, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

constexpr unsigned __int128 kSignBit = static_cast<unsigned __int128>(1) << 127;

}  // namespace

bool fits_target(__int128 units, int target) {
  switch (target) {
    // Money and smallmoney bounds apply to the units themselves, that is, to the stored 64-bit or
    // 32-bit integer.
    case kMoneyTarget: return units >= INT64_MIN && units <= INT64_MAX;
    case kSmallMoneyTarget: return units >= INT32_MIN && units <= INT32_MAX;
    default: {
      assert(target >= 1 && target <= 38);
      // Precision p admits magnitudes below 10^p: target 5 allows -99999 to 99999 units.
      const __int128 limit = kPowersOfTen[target];
      return units > -limit && units < limit;
    }
  }
}

std::string_view target_type_name(int target) {
  switch (target) {
    case kMoneyTarget: return "money";
    case kSmallMoneyTarget: return "smallmoney";
    default: return "numeric";
  }
}

void encode_wide(__int128 units, unsigned char out[kWideBytes]) {
  // Flipping the sign bit maps -1 to 7F..FF and 0 to 80..00, so unsigned byte order follows
  // numeric order.
  unsigned __int128 bits = static_cast<unsigned __int128>(units) ^ kSignBit;
  // Filling from the last byte puts the most significant byte first.
  for (int i = kWideBytes - 1; i >= 0; --i) {
    out[i] = static_cast<unsigned char>(bits & 0xFF);
    bits >>= 8;
  }
}

__int128 decode_wide(const unsigned char in[kWideBytes]) {
  unsigned __int128 bits = 0;
  for (int i = 0; i < kWideBytes; ++i) bits = (bits << 8) | in[i];
  return static_cast<__int128>(bits ^ kSignBit);
}

std::string units_literal(__int128 units, int target) {
  if (!wide_target(target)) {
    // Callers pass narrow targets only units that fit 64 bits.
    assert(units >= INT64_MIN && units <= INT64_MAX);
    return std::to_string(static_cast<int64_t>(units));
  }
  unsigned char bytes[kWideBytes];
  encode_wide(units, bytes);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string sql = "X'";
  for (unsigned char b : bytes) {
    // Each byte is written as two uppercase hex digits, giving 32 digits in all.
    sql += kHex[b >> 4];
    sql += kHex[b & 0xF];
  }
  return sql + "'";
}

int literal_precision(const Decimal& d) {
  unsigned __int128 magnitude = d.units < 0 ? -static_cast<unsigned __int128>(d.units) : d.units;
  int digits = 0;
  while (magnitude != 0) {
    magnitude /= 10;
    ++digits;
  }
  // 0.05 has units 5 and scale 2, giving max(1, 2, 1) = 2. Zero has no digits, so the result is 1.
  return std::max({digits, d.scale, 1});
}

}  // namespace qomar::db
