// GB18030, the byte order behind the TSQL_CI collation and the byte length of
// varchar(n), plus the small UTF-8 decoder both need.
#pragma once

#include <cassert>
#include <cstdint>

namespace qomar::db {

// A code point that UTF-8 decoding could not read: the offending byte, moved
// past the Unicode range so that it never equals a real character.
inline constexpr char32_t kInvalidByteBase = 0x110000;

// Reads one character from [p, end) (p < end) and advances p. An invalid or
// truncated sequence yields kInvalidByteBase + its first byte and advances by one.
inline char32_t decode_utf8(const unsigned char*& p, const unsigned char* end) {
  assert(p < end);
  const unsigned char b0 = *p;
  if (b0 < 0x80) {
    ++p;
    return b0;
  }
  int length;
  char32_t cp;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++p;
    return kInvalidByteBase + b0;
  }
  if (end - p < length) {
    ++p;
    return kInvalidByteBase + b0;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char b = p[i];
    if ((b & 0xC0) != 0x80) {
      ++p;
      return kInvalidByteBase + b0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++p;
    return kInvalidByteBase + b0;
  }
  p += length;
  return cp;
}

// Sort key of a character in GB18030 byte order: its GB18030 bytes, big-endian,
// left-aligned in 32 bits ('A' is 0x41000000, U+671F is 0xC6DA0000). Because
// GB18030 is prefix-free, comparing texts key by key gives the order of their
// GB18030 byte strings. Characters GB18030 has no code for (outside the Basic
// Multilingual Plane, unmappable, or invalid UTF-8) get 0xFF000000 + code point:
// after every encodable character, in code point order.
uint32_t gb18030_key(char32_t cp);

// The keys of U+0000..U+FFFF as one table, for loops that look up many
// characters (built on first use, thread-safe).
const uint32_t* gb18030_bmp_keys();

// Bytes the character takes in a GB18030 (code page 936 style) varchar: 1 for
// ASCII and for characters that would become '?', 2 or 4 otherwise.
int gb18030_length(char32_t cp);

inline constexpr uint32_t kUnencodableKey = 0xFF000000;

}  // namespace qomar::db
