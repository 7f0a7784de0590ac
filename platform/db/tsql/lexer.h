// T-SQL tokens.
//
// The lexer turns a batch into tokens once; the parser decides where each
// statement ends. Comments are dropped here (a `--` comment ends at CR or LF),
// `[x]` and `"x"` become quoted identifiers, `N'x'` a Unicode string, and a
// number that touches a keyword (`0update`) ends before the letters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qomar::db::tsql {

enum class TokenKind {
  Identifier,        // plain name or keyword, `#temp` names included
  QuotedIdentifier,  // [name] or "name", text without the delimiters
  Variable,          // @name, text includes the @
  String,            // '...', text unescaped
  UnicodeString,     // N'...'
  Integer,
  Decimal,    // digits with a '.'
  Float,      // digits with an exponent
  Money,      // $, an optional sign, digits with an optional '.': text without the '$'
  Parameter,  // ?
  Operator,   // punctuation and operators: ( ) , . ; = <> != < > <= >= + - * / % & | ^ ~ !< !>
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  size_t offset = 0;  // byte offset in the batch
  size_t end = 0;     // offset just past the token

  bool is_op(std::string_view op) const { return kind == TokenKind::Operator && text == op; }
  // Case-insensitive match of an unquoted word.
  bool is_word(std::string_view word) const;
};

// Throws TsqlError kSyntaxError on an unterminated string, identifier or comment.
std::vector<Token> tokenize(std::string_view batch);

bool iequals(std::string_view a, std::string_view b);
std::string to_lower(std::string_view s);

}  // namespace qomar::db::tsql
