/*
 * Turns a whole batch into a flat vector of tokens in one left-to-right scan, choosing each
 * token's kind from its first one or two bytes and skipping whitespace and comments. Every token
 * records its start offset and the offset just past it, so the parser can slice exact source text
 * back out. The vector always ends with an End token placed at the batch length. Unclosed
 * comments, strings and quoted identifiers, binary constants and stray characters stop the scan
 * with a TsqlError.
 */
#include "platform/db/tsql/lexer.h"

#include <algorithm>
#include <cctype>

#include "platform/db/tsql/errors.h"

namespace qomar::db::tsql {
namespace {

// '#' lets temporary-table names such as #t start a word, and bytes of 0x80 and above let UTF-8
// names lex as one identifier; digits, '@' and '$' cannot start one.
bool is_word_start(unsigned char c) { return std::isalpha(c) || c == '_' || c == '#' || c >= 0x80; }
// Whether the digits of a money constant start at `i`: [sign] digits or '.' digit.
bool starts_money_digits(std::string_view s, size_t i) {
  // One optional sign, then an optional '.', then a digit: "-.5" and "12" qualify, "-" and "+-5"
  // do not.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  if (i < s.size() && s[i] == '.') ++i;
  return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
}
// '@' and '$' may continue a word, so "@@rowcount" is one Variable and "a$b" one Identifier.
bool is_word_char(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '#' || c == '@' || c == '$' || c >= 0x80;
}
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
// Keywords and names fold ASCII letters only, whatever the C locale.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

[[noreturn]] void unterminated(std::string_view what, size_t offset) {
  throw TsqlError(kSyntaxError, "Unclosed " + std::string(what) + " at offset " + std::to_string(offset) + ".");
}

}  // namespace

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

std::string to_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = fold(c);
  return out;
}

bool Token::is_word(std::string_view word) const { return kind == TokenKind::Identifier && iequals(text, word); }

std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> tokens;
  size_t i = 0;
  const size_t n = s.size();
  tokens.reserve(n / 4 + 1);  // the engine's batches have a token every four to six characters
  // The lambda reads i by reference as the token's end, so every branch must move i past its token
  // before calling push.
  auto push = [&](TokenKind kind, std::string text, size_t offset) {
    tokens.push_back(Token{kind, std::move(text), offset, i});
  };
  while (i < n) {
    const unsigned char c = s[i];
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    const size_t start = i;
    // The comment stops before the CR or LF, which the whitespace branch then skips; on the last
    // line it runs to the end of the batch.
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n' && s[i] != '\r') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      if (end == std::string_view::npos) unterminated("comment", start);
      i = end + 2;
      continue;
    }
    // The N prefix counts only at a token's start: inside a word such as "xn" the letter was
    // already taken by the identifier branch.
    if (c == '\'' || ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'')) {
      const bool unicode = c != '\'';
      i += unicode ? 2 : 1;
      std::string text;
      for (;;) {
        if (i >= n) unterminated("quotation mark", start);
        // A doubled quote is one literal quote: 'it''s' yields it's.
        if (s[i] == '\'') {
          if (i + 1 < n && s[i + 1] == '\'') {
            text += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text += s[i++];
      }
      push(unicode ? TokenKind::UnicodeString : TokenKind::String, std::move(text), start);
      continue;
    }
    // The closing delimiter escapes itself by doubling: [a]]b] gives the name a]b.
    if (c == '[' || c == '"') {
      const char close = c == '[' ? ']' : '"';
      ++i;
      std::string text;
      for (;;) {
        if (i >= n) unterminated("identifier", start);
        if (s[i] == close) {
          if (i + 1 < n && s[i + 1] == close) {
            text += close;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text += s[i++];
      }
      push(TokenKind::QuotedIdentifier, std::move(text), start);
      continue;
    }
    if (c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
      // Read as the number 0 and the alias x1F, 0x1F would answer silently.
      size_t end = i + 2;
      while (end < n && std::isxdigit(static_cast<unsigned char>(s[end]))) ++end;
      throw TsqlError(kNotSupported, "The binary constant " +
                                         std::string(s.substr(start, std::min<size_t>(end - start, 34))) +
                                         " is not supported by the embedded database.");
    }
    // A leading '.' needs a digit after it, so ".5" is a Decimal while a lone '.' reaches the
    // operator table; "1." is also a Decimal.
    if (is_digit(c) || (c == '.' && i + 1 < n && is_digit(s[i + 1]))) {
      TokenKind kind = TokenKind::Integer;
      while (i < n && is_digit(s[i])) ++i;
      if (i < n && s[i] == '.') {
        kind = TokenKind::Decimal;
        ++i;
        while (i < n && is_digit(s[i])) ++i;
      }
      // An exponent only when digits follow; otherwise the letters start the next token (`0else`).
      if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < n && is_digit(s[j])) {
          kind = TokenKind::Float;
          i = j;
          while (i < n && is_digit(s[i])) ++i;
        }
      }
      push(kind, std::string(s.substr(start, i - start)), start);
      continue;
    }
    // The text drops the '$' and a '+' but keeps a '-': "$+12.5" gives "12.5" and "$-123.45" gives
    // "-123.45".
    if (c == '$' && starts_money_digits(s, i + 1)) {
      // A money constant: $23.12, $-123.45.
      ++i;
      // starts_money_digits already proved a digit lies ahead, so these unchecked reads stay
      // inside the batch.
      if (s[i] == '+') ++i;
      const size_t digits = i;
      if (s[i] == '-') ++i;
      while (i < n && is_digit(s[i])) ++i;
      if (i < n && s[i] == '.') {
        ++i;
        while (i < n && is_digit(s[i])) ++i;
      }
      push(TokenKind::Money, std::string(s.substr(digits, i - digits)), start);
      continue;
    }
    if (c == '@') {
      ++i;
      while (i < n && is_word_char(s[i])) ++i;
      push(TokenKind::Variable, std::string(s.substr(start, i - start)), start);
      continue;
    }
    if (is_word_start(c)) {
      ++i;
      while (i < n && is_word_char(s[i])) ++i;
      push(TokenKind::Identifier, std::string(s.substr(start, i - start)), start);
      continue;
    }
    if (c == '?') {
      ++i;
      push(TokenKind::Parameter, "?", start);
      continue;
    }
    // Two-character operators are tried first so "<=" is not split into "<" and "="; "+=" and its
    // kin are absent here and come out as two tokens that the parser rejoins.
    static constexpr std::string_view kTwoChar[] = {"<>", "!=", "<=", ">=", "!<", "!>"};
    bool matched = false;
    if (i + 1 < n) {
      for (std::string_view op : kTwoChar) {
        if (s.substr(i, 2) == op) {
          i += 2;
          push(TokenKind::Operator, std::string(op), start);
          matched = true;
          break;
        }
      }
    }
    if (matched) continue;
    static constexpr std::string_view kOneChar = "(),.;=<>+-*/%&|^~";
    if (kOneChar.find(static_cast<char>(c)) != std::string_view::npos) {
      ++i;
      push(TokenKind::Operator, std::string(1, static_cast<char>(c)), start);
      continue;
    }
    // Only the offending byte is quoted, such as '{' or a '!' not followed by '=', '<' or '>'.
    throw TsqlError(kSyntaxError, "Incorrect syntax near '" + std::string(1, static_cast<char>(c)) + "'.");
  }
  push(TokenKind::End, "", n);
  return tokens;
}

}  // namespace qomar::db::tsql
