/*
 * Gives each code point a 32-bit key made of its GB18030 bytes, left-aligned and zero-padded, so
 * integer comparison follows GB18030 byte order. Keys for the Basic Multilingual Plane come from a
 * table that iconv builds on first use. Unconvertible code points get kUnencodableKey plus the
 * code point. gb18030_length reads the encoded length off the same keys.
 */
#include "platform/db/gb18030.h"

#include <iconv.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace qomar::db {
namespace {

using KeyTable = std::array<uint32_t, 0x10000>;

// One iconv conversion per code point of the Basic Multilingual Plane, done
// once per process (about 7 ms); comparisons then only look keys up.
std::unique_ptr<KeyTable> build_key_table() {
  auto table = std::make_unique<KeyTable>();
  iconv_t cd = iconv_open("GB18030", "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert UTF-32LE to GB18030");
  for (uint32_t cp = 0; cp < 0x10000; ++cp) {
    (*table)[cp] = kUnencodableKey + cp;
    // Lone surrogates are not characters, so they keep the fallback key.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>(cp >> 8), 0, 0};
    unsigned char out[8];
    char* in_ptr = in;
    char* out_ptr = reinterpret_cast<char*>(out);
    size_t in_left = sizeof in;
    size_t out_left = sizeof out;
    // Resets the converter's state so that a failed conversion does not affect the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) continue;
    const size_t length = sizeof out - out_left;
    // Output longer than four bytes cannot fit a 32-bit key.
    if (length == 0 || length > 4) continue;
    uint32_t key = 0;
    // A two-byte output such as 81 40 gives the key 0x81400000.
    for (size_t i = 0; i < 4; ++i) key = (key << 8) | (i < length ? out[i] : 0);
    (*table)[cp] = key;
  }
  iconv_close(cd);
  return table;
}

const KeyTable& key_table() {
  static const std::unique_ptr<KeyTable> table = build_key_table();  // thread-safe initialisation
  return *table;
}

}  // namespace

const uint32_t* gb18030_bmp_keys() { return key_table().data(); }

uint32_t gb18030_key(char32_t cp) {
  // ASCII encodes as the single byte itself, so 'A' (0x41) gives 0x41000000.
  if (cp < 0x80) return static_cast<uint32_t>(cp) << 24;
  if (cp < 0x10000) return key_table()[cp];
  return kUnencodableKey + static_cast<uint32_t>(cp);
}

int gb18030_length(char32_t cp) {
  if (cp < 0x80) return 1;
  // Code points above the plane take four GB18030 bytes; values from kInvalidByteBase up count as
  // one.
  if (cp >= 0x10000) return cp < kInvalidByteBase ? 4 : 1;
  const uint32_t key = key_table()[cp];
  if (key >= kUnencodableKey) return 1;
  const uint32_t second = (key >> 16) & 0xFF;
  // In four-byte GB18030 sequences the second byte is a digit from 0x30 to 0x39, which no two-byte
  // sequence uses.
  return second >= 0x30 && second <= 0x39 ? 4 : 2;
}

}  // namespace qomar::db
