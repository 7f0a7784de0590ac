// The demo generator's random numbers.
//
// The demo database must come out byte for byte the same for a seed on every
// machine and library version, so the generator draws only integers from its
// own xoshiro256** stream (seeded through splitmix64) and never uses the
// standard distributions or floating point.
#pragma once

#include <cstdint>

namespace qomar::schema::demo {

class Random {
 public:
  explicit Random(uint64_t seed) {
    uint64_t x = seed;
    for (auto& word : state_) word = splitmix64(x);
  }

  uint64_t next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
  }

  // Uniform in [lo, hi] (both ends included); lo <= hi.
  int64_t between(int64_t lo, int64_t hi) {
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    if (span == 0) return static_cast<int64_t>(next());  // the whole 64-bit range
    // Multiply-shift keeps the bias below 2^-64 * span, far below anything visible.
    const unsigned __int128 wide = static_cast<unsigned __int128>(next()) * span;
    return lo + static_cast<int64_t>(wide >> 64);
  }

  // True with a probability of `per_mille` / 1000.
  bool chance(int per_mille) { return between(0, 999) < per_mille; }

  // An index in [0, n).
  template <typename Size>
  Size index(Size n) {
    return static_cast<Size>(between(0, static_cast<int64_t>(n) - 1));
  }

 private:
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  uint64_t state_[4];
};

}  // namespace qomar::schema::demo
