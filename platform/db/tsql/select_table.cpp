/*
 * Finds the table named after the outer FROM by scanning tokens rather than parsing. A parenthesis
 * depth count skips the FROM of any subquery, and the first top-level FROM wins. A multi-part name
 * is returned as its own source slice, with dots and quoting as written. A tokenize error, or a
 * non-name after FROM, gives "".
 */
#include "platform/db/tsql/select_table.h"

#include <vector>

#include "platform/db/tsql/errors.h"
#include "platform/db/tsql/lexer.h"

namespace qomar::db::tsql {
namespace {

bool is_name(const Token& t) { return t.kind == TokenKind::Identifier || t.kind == TokenKind::QuotedIdentifier; }

}  // namespace

std::string table_of_select(std::string_view statement) {
  std::vector<Token> tokens;
  try {
    tokens = tokenize(statement);
  } catch (const TsqlError&) {
    return "";
  }
  int depth = 0;  // a subquery's FROM is not the statement's
  // Stopping before the last token keeps tokens[i + 1], the first name after FROM, in range.
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.is_op("(")) {
      ++depth;
    } else if (t.is_op(")")) {
      --depth;
    } else if (depth == 0 && t.is_word("from")) {
      const size_t first = i + 1;
      if (!is_name(tokens[first])) return "";
      size_t last = first;  // the last part of a name of one or more parts
      while (last + 2 < tokens.size() && tokens[last + 1].is_op(".") && is_name(tokens[last + 2])) last += 2;
      return std::string(statement.substr(tokens[first].offset, tokens[last].end - tokens[first].offset));
    }
  }
  return "";
}

}  // namespace qomar::db::tsql
