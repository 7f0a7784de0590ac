#include "platform/db/sqlite/shape_cache.h"

#include <cassert>
#include <cstdlib>
#include <span>

#include "platform/db/sqlite/functions_decimal.h"
#include "platform/db/tsql/errors.h"

namespace qomar::db::sqlite {
namespace {

using tsql::StatementKind;
using tsql::TsqlError;

constexpr size_t kShapeCacheSize = 512;

// Words that end a WHERE, ON or HAVING condition of a SELECT (or may: a
// function named `left` ends it too, which only costs a parameter).
bool ends_condition(const tsql::Token& t) {
  for (const char* word : {"group", "order", "union", "except", "intersect", "join", "inner", "left", "right", "full",
                           "cross", "outer", "select", "for", "option", "into", "from"}) {
    if (t.is_word(word)) return true;
  }
  return false;
}

bool is_comparison(const tsql::Token& t) {
  if (t.kind != tsql::TokenKind::Operator) return false;
  for (const char* op : {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"}) {
    if (t.text == op) return true;
  }
  return false;
}

// Whether the token after a bindable literal of a condition ends its operand.
bool ends_operand(const tsql::Token& t) {
  return t.kind == tsql::TokenKind::End || t.is_op(")") || t.is_op(";") || t.is_word("and") || t.is_word("or") ||
         ends_condition(t);
}

// Whether the literal at `i` of a condition is a whole operand of a
// comparison (`col = 5`, `col > -2.5`, `'x' = col`) or an element of an IN
// list (`col in (1, 3)`). Only such literals of a SELECT are bound: inside
// other expressions (`year('2005-03-01')`, `'2005' + '-01'`) the translation
// may fold a literal's text.
bool bindable_in_condition(const std::vector<tsql::Token>& tokens, size_t i, bool in_list) {
  assert(i + 1 < tokens.size());  // tokens end with End, which is no literal
  const tsql::Token& next = tokens[i + 1];
  if (i == 0) return false;
  const tsql::Token& prev = tokens[i - 1];
  if (in_list) return (prev.is_op("(") || prev.is_op(",")) && (next.is_op(",") || next.is_op(")"));
  if (is_comparison(prev)) return ends_operand(next);
  if (prev.is_op("-") && i >= 2 && is_comparison(tokens[i - 2])) return ends_operand(next);
  const bool starts_operand = prev.is_op("(") || prev.is_word("where") || prev.is_word("and") || prev.is_word("or") ||
                              prev.is_word("on") || prev.is_word("having") || prev.is_word("not");
  return starts_operand && is_comparison(next);
}

// The signature of a decimal literal that is a whole item of a VALUES row:
// converted straight to its column's type, it is translated alike for any
// precision up to 38 and any value, so only its scale is kept. Amounts then
// do not split an INSERT into a shape per number of digits.
std::string value_item_signature(const tsql::Token& t) {
  std::string sig = tsql::literal_signature(t);
  if (t.kind != tsql::TokenKind::Decimal || sig.size() < 2 || sig[0] != 'D') return sig;
  const size_t comma = sig.find(',');
  if (comma == std::string::npos || std::atoi(sig.c_str() + 1) > 38) return sig;
  std::string scale = sig.substr(comma + 1);
  if (!scale.empty() && scale.back() == 'z') scale.pop_back();
  return "D*," + scale;
}

// Whether the literal at `i` is a whole item of a VALUES row: `(5.25,` or
// `, -5.25)`.
bool whole_value_item(const std::vector<tsql::Token>& tokens, size_t i) {
  assert(i >= 1 && i + 1 < tokens.size());  // a literal of a VALUES row: after '(' and before End
  const tsql::Token& next = tokens[i + 1];
  if (!next.is_op(",") && !next.is_op(")")) return false;
  size_t before = i - 1;
  if (tokens[before].is_op("-")) --before;
  return tokens[before].is_op("(") || tokens[before].is_op(",");
}

bool starts_dml(const tsql::Token& t) { return t.is_word("insert") || t.is_word("update") || t.is_word("delete"); }

}  // namespace

bool shape_of(const std::vector<tsql::Token>& tokens, Shape& shape) {
  shape.count = 0;
  shape.bound.clear();
  if (tokens.empty() || tokens.front().kind == tsql::TokenKind::End) return false;
  const bool select_batch = tokens.front().is_word("select");
  if (!select_batch && !starts_dml(tokens.front())) return false;
  std::string* key = nullptr;
  bool in_values = false;      // in the rows of an INSERT ... VALUES
  size_t statement_bound = 0;  // the statement's first entry in shape.bound
  auto start_statement = [&](size_t i) {
    statement_bound = shape.bound.size();
    if (shape.count > 0) shape.statements[shape.count - 1].token_end = i;
    if (shape.count == shape.statements.size()) shape.statements.emplace_back();
    ShapedStatement& st = shape.statements[shape.count++];
    st.key.clear();
    st.token_begin = i;
    st.cached = nullptr;
    key = &st.key;
    in_values = false;
  };
  int depth = 0;
  int condition_depth = -1;  // paren depth of the condition being read, or -1
  int in_list_depth = -1;    // paren depth inside an IN list, or -1
  for (size_t i = 0; i < tokens.size(); ++i) {
    const tsql::Token& t = tokens[i];
    bool bind = !select_batch;
    if (i == 0 || (!select_batch && depth == 0 && starts_dml(t))) start_statement(i);
    std::string& k = *key;
    switch (t.kind) {
      case tsql::TokenKind::Variable:
      case tsql::TokenKind::Parameter: return false;
      case tsql::TokenKind::End: shape.statements[shape.count - 1].token_end = i; return true;
      case tsql::TokenKind::Identifier:
        if (!select_batch && t.is_word("select")) return false;
        // TRY_CAST's conversion runs as a statement of its own, which a
        // bound literal of this one would not reach.
        if (t.is_word("try_cast") || t.is_word("try_convert")) return false;
        if (!select_batch && depth == 0 && t.is_word("values")) in_values = true;
        if (select_batch) {
          if (t.is_word("where") || t.is_word("on") || t.is_word("having")) {
            condition_depth = depth;
          } else if (ends_condition(t)) {
            condition_depth = -1;
          }
          if (t.is_word("select")) in_list_depth = -1;
        }
        k += 'w';
        k += t.text;
        break;
      case tsql::TokenKind::QuotedIdentifier:
        k += 'q';
        k += t.text;
        break;
      case tsql::TokenKind::Operator:
        if (t.text == "(") {
          ++depth;
          if (i > 0 && tokens[i - 1].is_word("in")) in_list_depth = depth;
        } else if (t.text == ")") {
          if (in_list_depth == depth) in_list_depth = -1;
          --depth;
          if (condition_depth > depth) condition_depth = -1;
        } else if (t.text == ";") {
          return false;
        }
        k += t.text;
        break;
      default:
        bind = bind || (condition_depth >= 0 && bindable_in_condition(tokens, i, in_list_depth == depth));
        if (bind) {
          const std::string sig = in_values && depth == 1 && whole_value_item(tokens, i) ? value_item_signature(t)
                                                                                         : tsql::literal_signature(t);
          if (sig.empty()) return false;
          k += '\x01';
          k += sig;
          shape.bound.push_back(i);
          if (shape.bound.size() - statement_bound > kMaxBoundLiterals) return false;
        } else {
          k += '\x02';
          k += static_cast<char>('0' + static_cast<int>(t.kind));
          k += std::to_string(t.text.size());
          k += ':';
          k += t.text;
        }
    }
    k += '\x1f';
  }
  return true;
}

Value literal_value(const tsql::Token& t) {
  switch (t.kind) {
    case tsql::TokenKind::Integer: return static_cast<int64_t>(std::strtoll(t.text.c_str(), nullptr, 10));
    case tsql::TokenKind::Decimal:
      // Exact: bound as the units of the literal's type (the translation
      // treats it so); a literal of more than 38 digits is never taken out.
      if (auto d = parse_decimal(t.text)) return *d;
      return std::strtod(t.text.c_str(), nullptr);
    case tsql::TokenKind::Float: return std::strtod(t.text.c_str(), nullptr);
    default: return t.text;
  }
}

bool ShapeCache::find(Shape& shape, uint64_t generation) {
  for (size_t n = 0; n < shape.count; ++n) {
    auto it = entries_.find(shape.statements[n].key);
    if (it == entries_.end() || it->second.generation != generation || !it->second.cacheable) return false;
    shape.statements[n].cached = &it->second;
  }
  return true;
}

bool ShapeCache::translate(const std::vector<tsql::Token>& tokens, const std::vector<tsql::StatementPtr>& parsed,
                           Shape& shape, tsql::Catalog& catalog, uint64_t generation) {
  // The parser must see the statements where the shape does.
  if (parsed.size() != shape.count) return false;
  for (size_t n = 0; n < shape.count; ++n) {
    const ShapedStatement& st = shape.statements[n];
    if (parsed[n]->token_begin != st.token_begin || parsed[n]->token_end != st.token_end) return false;
    auto it = entries_.find(st.key);
    if (it != entries_.end() && it->second.generation == generation && !it->second.cacheable) return false;
    shape.statements[n].cached = it != entries_.end() && it->second.generation == generation ? &it->second : nullptr;
  }
  // Each statement numbers its own literals from ?1, so a statement of a given
  // shape prepares the same SQL wherever it stands in a batch.
  std::unordered_map<size_t, int> parameters;
  auto bound = shape.bound.begin();
  for (const ShapedStatement& st : std::span(shape.statements.data(), shape.count)) {
    int ordinal = kFirstLiteralParameter;
    for (; bound != shape.bound.end() && *bound < st.token_end; ++bound) parameters[tokens[*bound].offset] = ordinal++;
  }
  std::vector<CachedStatement> translated(shape.count);
  const tsql::VariableTypes no_variables;
  try {
    for (size_t n = 0; n < shape.count; ++n) {
      if (shape.statements[n].cached) continue;  // translated with an earlier batch
      const tsql::Statement& s = *parsed[n];
      tsql::Emitter emitter(catalog, no_variables);
      emitter.set_literal_parameters(&parameters);
      CachedStatement& c = translated[n];
      c.generation = generation;
      c.kind = s.kind;
      if (s.kind == StatementKind::Insert && !s.values.empty()) {
        c.sql = emitter.insert(s);
      } else if (s.kind == StatementKind::Update) {
        c.update = emitter.update(s);
      } else if (s.kind == StatementKind::Delete) {
        c.sql = emitter.delete_rows(s);
      } else if (s.kind == StatementKind::Select && s.query->cores.front().into.empty()) {
        c.select = emitter.select(*s.query);
      } else {
        c.cacheable = false;
      }
    }
  } catch (const TsqlError&) {
    return false;  // the ordinary path reports it
  }
  if (entries_.size() + shape.count > kShapeCacheSize) {
    // Keep the translations this batch reuses.
    for (size_t n = 0; n < shape.count; ++n) {
      if (shape.statements[n].cached) translated[n] = *shape.statements[n].cached;
    }
    entries_.clear();
  }
  bool cacheable = true;
  for (size_t n = 0; n < shape.count; ++n) {
    if (shape.statements[n].cached) {
      if (auto it = entries_.find(shape.statements[n].key); it != entries_.end()) {
        shape.statements[n].cached = &it->second;
        continue;
      }
    }
    cacheable = cacheable && translated[n].cacheable;
    CachedStatement& stored = entries_[shape.statements[n].key] = std::move(translated[n]);
    shape.statements[n].cached = &stored;
  }
  return cacheable;
}

}  // namespace qomar::db::sqlite
