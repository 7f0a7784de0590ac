// Unsigned 256-bit integers, for the intermediates of exact arithmetic that
// pass 128 bits: the product of two 38-digit numbers, or a dividend scaled
// up by the divisor's and the result's decimals. Only what that arithmetic
// needs: products, powers of ten, comparison, and division with remainder.
#pragma once

#include <cstdint>

namespace qomar::db::sqlite {

using u128 = unsigned __int128;

struct U256 {
  u128 hi = 0, lo = 0;

  static U256 of(u128 x) { return U256{0, x}; }
  bool fits_128() const { return hi == 0; }
};

inline bool operator==(const U256& a, const U256& b) { return a.hi == b.hi && a.lo == b.lo; }
inline bool operator<(const U256& a, const U256& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

inline U256 operator-(const U256& a, const U256& b) { return U256{a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo}; }

// a + b; false when the sum passes 256 bits.
inline bool add(const U256& a, const U256& b, U256& out) {
  const u128 lo = a.lo + b.lo;
  const u128 carry = lo < a.lo ? 1 : 0;
  u128 hi;
  if (__builtin_add_overflow(a.hi, b.hi, &hi) || __builtin_add_overflow(hi, carry, &hi)) return false;
  out = U256{hi, lo};
  return true;
}

// The full product of two 128-bit numbers.
inline U256 multiply(u128 a, u128 b) {
  constexpr u128 kMask = UINT64_MAX;
  const u128 a0 = a & kMask, a1 = a >> 64, b0 = b & kMask, b1 = b >> 64;
  const u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column: its carry into the high half fits in two bits.
  const u128 middle = (p00 >> 64) + (p01 & kMask) + (p10 & kMask);
  return U256{p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | (p00 & kMask)};
}

// a * b; false when the product passes 256 bits.
inline bool multiply(const U256& a, u128 b, U256& out) {
  const U256 low = multiply(a.lo, b);
  const U256 high = multiply(a.hi, b);
  if (high.hi != 0) return false;
  u128 hi;
  if (__builtin_add_overflow(low.hi, high.lo, &hi)) return false;
  out = U256{hi, low.lo};
  return true;
}

// 10^n for 0 <= n <= 76 (10^77 passes 256 bits).
inline U256 power_of_ten_256(int n) {
  constexpr u128 kTen19 = 10000000000000000000u;
  U256 r = U256::of(1);
  for (; n >= 19; n -= 19) multiply(r, kTen19, r);
  u128 rest = 1;
  for (; n > 0; --n) rest *= 10;
  multiply(r, rest, r);
  return r;
}

// a * 10^n; false when it passes 256 bits.
inline bool scale_up(const U256& a, int n, U256& out) {
  if (n == 0 || a == U256{}) {
    out = a;
    return true;
  }
  if (n > 76) return false;
  const U256 p = power_of_ten_256(n);
  if (p.hi == 0) return multiply(a, p.lo, out);
  if (a.hi != 0) return false;
  return multiply(p, a.lo, out);
}

// n / d and n % d (d != 0); the results may overwrite n. Natively when both fit 128 bits; otherwise by
// shifting and subtracting, one bit at a time.
inline void divide(const U256& n, const U256& d, U256& quotient, U256& remainder) {
  if (n.fits_128() && d.fits_128()) {
    const u128 q = n.lo / d.lo, r = n.lo % d.lo;  // `quotient` may be `n`
    quotient = U256::of(q);
    remainder = U256::of(r);
    return;
  }
  U256 q, r;
  for (int bit = 255; bit >= 0; --bit) {
    const bool top = (r.hi >> 127) != 0;
    r = U256{(r.hi << 1) | (r.lo >> 127), r.lo << 1};
    const u128 word = bit >= 128 ? n.hi : n.lo;
    r.lo |= (word >> (bit % 128)) & 1;
    if (top || !(r < d)) {
      r = r - d;
      (bit >= 128 ? q.hi : q.lo) |= static_cast<u128>(1) << (bit % 128);
    }
  }
  quotient = q;
  remainder = r;
}

}  // namespace qomar::db::sqlite
