#include "platform/db/collation.h"

#include <algorithm>
#include <string_view>

#include "platform/db/gb18030.h"

namespace qomar::db {
namespace {

constexpr uint32_t kBlankKey = uint32_t{' '} << 24;

constexpr char32_t fold_ascii(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Reads one character and returns its sort key. The key table is only asked
// for here, so that a process comparing ASCII text alone never builds it.
inline uint32_t next_key(const unsigned char*& p, const unsigned char* end) {
  if (*p < 0x80) return fold_ascii(*p++) << 24;
  const char32_t cp = fold_character(decode_utf8(p, end));
  if (cp < 0x10000) return gb18030_bmp_keys()[cp];
  return kUnencodableKey + static_cast<uint32_t>(cp);
}

inline bool is_continuation(std::string_view s, size_t i) {
  return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
}

}  // namespace

char32_t fold_character(char32_t cp) {
  if (cp < 0x80) return fold_ascii(cp);
  if (cp >= 0xFF01 && cp <= 0xFF5E) return fold_ascii(cp - 0xFEE0);  // full-width ASCII
  if (cp == 0x3000) return ' ';                                      // ideographic space
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;        // Latin-1 capitals
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32;     // Greek capitals
  if (cp >= 0x410 && cp <= 0x42F) return cp + 32;                    // Cyrillic capitals
  if (cp >= 0x400 && cp <= 0x40F) return cp + 80;                    // Cyrillic Ѐ..Џ
  return cp;
}

// SQL Server pads the shorter text with blanks before comparing, which is what
// makes trailing blanks irrelevant: once one side ends, the rest of the other
// is compared with blanks.
int compare_text(std::string_view a, std::string_view b) {
  // Identical leading bytes compare equal; skip them, backing up to the start
  // of a character so that decoding resumes on a character boundary.
  size_t same = 0;
  const size_t shorter = std::min(a.size(), b.size());
  while (same < shorter && a[same] == b[same]) ++same;
  while (same > 0 && (is_continuation(a, same) || is_continuation(b, same))) --same;

  auto p = reinterpret_cast<const unsigned char*>(a.data()) + same;
  auto q = reinterpret_cast<const unsigned char*>(b.data()) + same;
  const auto p_end = reinterpret_cast<const unsigned char*>(a.data()) + a.size();
  const auto q_end = reinterpret_cast<const unsigned char*>(b.data()) + b.size();
  while (p < p_end && q < q_end) {
    if ((*p | *q) < 0x80) {  // both ASCII: their keys compare as the folded bytes
      const char32_t ca = fold_ascii(*p++);
      const char32_t cb = fold_ascii(*q++);
      if (ca != cb) return ca < cb ? -1 : 1;
      continue;
    }
    const uint32_t ka = next_key(p, p_end);
    const uint32_t kb = next_key(q, q_end);
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  while (p < p_end) {
    const uint32_t ka = next_key(p, p_end);
    if (ka != kBlankKey) return ka < kBlankKey ? -1 : 1;
  }
  while (q < q_end) {
    const uint32_t kb = next_key(q, q_end);
    if (kb != kBlankKey) return kBlankKey < kb ? -1 : 1;
  }
  return 0;
}

}  // namespace qomar::db
