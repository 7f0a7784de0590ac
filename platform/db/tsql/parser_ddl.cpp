// CREATE TABLE, VIEW and INDEX: columns, keys and data types.
#include "platform/db/tsql/parser_internal.h"

#include <cstdint>
#include <string>

namespace qomar::db::tsql {

// The first advance consumes CREATE. Anything other than TABLE or VIEW is read as an index, so any
// other object type fails where INDEX is expected.
void Parser::create(Statement& s) {
  advance();
  if (accept_word("table")) {
    s.kind = StatementKind::CreateTable;
    s.table = object_name();
    expect_op("(");
    do {
      // A table element that opens with CONSTRAINT, PRIMARY or UNIQUE is a table-level key;
      // anything else is a column definition.
      if (peek().is_word("constraint") || peek().is_word("primary") || peek().is_word("unique")) {
        table_constraint(s);
      } else {
        s.column_defs.push_back(column_def(s));
      }
      // A comma before the closing parenthesis is allowed.
    } while (accept_op(",") && !peek().is_op(")"));
    expect_op(")");
    return;
  }
  if (accept_word("view")) {
    s.kind = StatementKind::CreateView;
    s.name = object_name();
    if (accept_op("(")) {
      do s.columns.push_back(name_part());
      while (accept_op(","));
      expect_op(")");
    }
    expect_word("as");
    s.query = query();
    return;
  }
  s.kind = StatementKind::CreateIndex;
  if (accept_word("unique")) s.unique = true;
  if (accept_word("clustered")) {
    s.clustered = true;
  } else {
    accept_word("nonclustered");
  }
  expect_word("index");
  s.name = name_part();
  expect_word("on");
  s.table = object_name();
  expect_op("(");
  // Only DESC on a clustered index is refused; ASC is accepted, and DESC on a nonclustered index
  // is accepted and not recorded.
  do {
    s.columns.push_back(name_part());
    // Rows are read in clustered-key order ascending (running totals).
    if (!accept_word("asc") && accept_word("desc") && s.clustered) not_supported("CREATE CLUSTERED INDEX ... DESC");
  } while (accept_op(","));
  expect_op(")");
}

// A primary key is clustered unless NONCLUSTERED is given; a UNIQUE key stays nonclustered and
// refuses CLUSTERED. Only a primary key writes its choice into s.primary_key_nonclustered, so
// PRIMARY KEY NONCLUSTERED returns false and sets that flag.
bool Parser::key_clustering(Statement& s, bool primary) {
  bool clustered = primary;
  if (accept_word("clustered")) {
    if (!primary) not_supported("UNIQUE CLUSTERED");
  } else if (accept_word("nonclustered")) {
    clustered = false;
  }
  if (primary) s.primary_key_nonclustered = !clustered;
  return clustered;
}

void Parser::table_constraint(Statement& s) {
  // The constraint's name is read and dropped.
  if (accept_word("constraint")) name_part();
  const bool primary = accept_word("primary");
  if (primary) {
    expect_word("key");
  } else {
    expect_word("unique");
  }
  const bool clustered = key_clustering(s, primary);
  expect_op("(");
  std::vector<std::string> cols;
  do {
    cols.push_back(name_part());
    // Rows are read in clustered-key order ascending (running totals).
    if (!accept_word("asc") && accept_word("desc") && clustered) not_supported("PRIMARY KEY CLUSTERED ... DESC");
  } while (accept_op(","));
  expect_op(")");
  if (primary) {
    s.primary_key = std::move(cols);
  } else {
    s.unique_keys.push_back(std::move(cols));
  }
}

// Options may come in any order and repeat until a token matches none of them; that token,
// normally ',' or ')', is left for create. NULL is accepted and changes nothing.
ColumnDef Parser::column_def(Statement& s) {
  ColumnDef c;
  c.name = name_part();
  c.type = data_type(false, c.name);
  for (;;) {
    if (accept_word("null")) continue;
    if (accept_word("not")) {
      expect_word("null");
      c.not_null = true;
      continue;
    }
    if (accept_word("constraint")) {
      name_part();
      continue;
    }
    // unary() takes a single operand such as -1, 'x' or (1 + 2); a bare 1 + 2 ends after the 1.
    if (accept_word("default")) {
      c.default_value = unary();
      continue;
    }
    if (accept_word("primary")) {
      expect_word("key");
      key_clustering(s, true);
      c.primary_key = true;
      continue;
    }
    if (accept_word("unique")) {
      key_clustering(s, false);
      c.unique = true;
      continue;
    }
    if (accept_word("identity")) {
      c.identity = true;
      if (accept_op("(")) {
        // Numbering starts at 1 and steps by 1 here.
        const size_t begin = pos_;
        ExprPtr seed = expr();
        expect_op(",");
        ExprPtr increment = expr();
        expect_op(")");
        auto is_one = [](const Expr& e) {
          return e.kind == ExprKind::Literal && e.literal == LiteralKind::Integer && e.text == "1";
        };
        if (!is_one(*seed) || !is_one(*increment)) not_supported("IDENTITY(" + source_between(begin, pos_ - 1) + ")");
      }
      continue;
    }
    if (accept_word("collate")) {
      // Text compares case-insensitively here: a collation that would
      // compare otherwise is refused rather than ignored.
      const std::string collation = name_part();
      // Latin1_General_CI_AS passes because its lower-cased name contains "_ci";
      // Latin1_General_CS_AS is refused.
      if (to_lower(collation).find("_ci") == std::string::npos) not_supported("COLLATE " + collation);
      continue;
    }
    break;
  }
  return c;
}

// An argument of -2 means none was given and -1 means MAX. In a conversion, a text type without a
// length is resolved with length 30 and any other type is resolved again without it: CAST(x AS
// varchar) gets length 30, CAST(x AS int) drops the 30. A prefix such as sys. is dropped.
TypeRef Parser::data_type(bool in_conversion, std::string_view column) {
  const Token& t = peek();
  if (t.kind != TokenKind::Identifier && t.kind != TokenKind::QuotedIdentifier) syntax_error();
  std::string name = advance().text;
  if (peek().is_op(".")) {  // sys.varchar
    advance();
    name = name_part();
  }
  int a1 = -2, a2 = -2;
  if (accept_op("(")) {
    if (accept_word("max")) {
      a1 = -1;
    } else {
      a1 = type_argument();
      if (accept_op(",")) a2 = type_argument();
    }
    expect_op(")");
  }
  auto type = type_from_name(name, in_conversion && a1 == -2 ? 30 : a1, a2);
  if (!type) throw TsqlError(kUnknownDataType, "Column, parameter, or variable: cannot find data type " + name + ".");
  if (in_conversion && a1 == -2 && !type->is_text()) type = type_from_name(name, a1, a2);
  if (type->type == SqlType::Decimal) check_decimal(*type);
  // Fractional-second precision must lie from 0 through 7, so datetime2(8) fails here.
  if (type->is_precise_time() && (type->precision < 0 || type->precision > 7)) {
    throw TsqlError(kInvalidScale, "Specified scale " + std::to_string(type->precision) + " is invalid.");
  }
  if (type->is_text()) check_length(*type, column);
  return *type;
}

// The limit is 4000 for Unicode text and 8000 otherwise; MAX, stored as -1, always passes. The
// message names the column when there is one, else the type's name cut at its first '('.
void Parser::check_length(const TypeRef& type, std::string_view column) {
  const int most = type.is_unicode_text() ? 4000 : 8000;
  if (type.length <= most) return;
  const std::string name = type_name(type);
  const std::string given_to =
      column.empty() ? "type '" + name.substr(0, name.find('(')) + "'" : "column '" + std::string(column) + "'";
  throw TsqlError(kTypeTooLong, "The size (" + std::to_string(type.length) + ") given to the " + given_to +
                                    " exceeds the maximum allowed for any data type (" + std::to_string(most) + ").");
}

// Digits clamp at INT32_MAX, so an oversized length cannot overflow and fails the range checks
// instead; a sign is an Operator token and so a syntax error.
int Parser::type_argument() {
  if (peek().kind != TokenKind::Integer) syntax_error();
  const std::string& digits = advance().text;
  int64_t value = 0;
  for (char c : digits) value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
  return static_cast<int>(value);
}

// decimal(max) is a syntax error; precision must lie from 1 to kMaxDecimalPrecision and the scale
// may not exceed it, so decimal(10, 12) fails.
void Parser::check_decimal(const TypeRef& type) {
  if (type.precision == -1) syntax_error();  // decimal(max)
  const std::string precision = std::to_string(type.precision);
  if (type.precision > kMaxDecimalPrecision) {
    throw TsqlError(kPrecisionTooLarge, "Column or parameter #1: Specified column precision " + precision +
                                            " is greater than the maximum precision of 38.");
  }
  if (type.precision < 1) {
    throw TsqlError(kPrecisionTooLarge,
                    "Column or parameter #1: Specified column precision " + precision + " is invalid.");
  }
  if (type.scale > type.precision) {
    throw TsqlError(kScaleAbovePrecision, "The scale must be less than or equal to the precision.");
  }
}

}  // namespace qomar::db::tsql
