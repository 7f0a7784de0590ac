// The shape cache: translations of INSERT ... VALUES, UPDATE, DELETE and plain
// SELECT statements kept by the statement's shape (its tokens with the bound
// literals reduced to their signature). The engine sends thousands of such
// statements, in batches of any mix, that differ only in their literals; a
// statement of a known shape runs from its cached translation with its
// literals bound as parameters, without being parsed again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/sqlite/emitter/emitter.h"
#include "platform/db/tsql/ast.h"
#include "platform/db/tsql/catalog.h"
#include "platform/db/tsql/lexer.h"
#include "platform/db/value.h"

namespace qomar::db::sqlite {

// Literals of a cached statement are bound as ?1, ?2, ... in token order (such
// a batch has no `?` parameters of its own).
inline constexpr int kFirstLiteralParameter = 1;

// SQLite looks the name of each numbered parameter up in a list while it
// compiles a statement, which takes quadratic time in their number (an IN
// list of 100,000 bound numbers took 26 s). A statement with more literals
// than this is not cached: it runs translated with its literals inline.
inline constexpr size_t kMaxBoundLiterals = 1000;

// The translation of one statement, valid for the catalog generation it was
// made in.
struct CachedStatement {
  uint64_t generation = 0;
  bool cacheable = true;  // false: a batch with this statement takes the ordinary path
  tsql::StatementKind kind = tsql::StatementKind::Insert;
  std::string sql;            // Insert, Delete
  tsql::UpdatePlan update;    // Update
  tsql::EmittedQuery select;  // Select: its SQL and the column types the values are read with
};

// A statement of a batch as the shape cache sees it: its tokens and key.
struct ShapedStatement {
  std::string key;
  size_t token_begin = 0, token_end = 0;
  const CachedStatement* cached = nullptr;
};

// A batch's statements and which of its literal tokens are bound as parameters.
struct Shape {
  std::vector<ShapedStatement> statements;
  size_t count = 0;           // statements in use (their keys' buffers are kept)
  std::vector<size_t> bound;  // token indexes, ascending
};

// The shape of a batch (`tokens` end with an End token), or false when it
// cannot be cached (variables, `?` parameters, `;`, subqueries of INSERT,
// UPDATE or DELETE, numbers too long for a signature, a statement of more
// than kMaxBoundLiterals bound literals). A batch of INSERT,
// UPDATE and DELETE statements is split where each starts; a batch that starts
// with SELECT is one statement, and only its literals compared in WHERE, ON
// and HAVING conditions are bound: elsewhere (select list, TOP, ORDER BY
// positions) a literal may decide a column's type or the plan, so it stays in
// the key as written.
bool shape_of(const std::vector<tsql::Token>& tokens, Shape& shape);

// The value a bound literal token is bound with.
Value literal_value(const tsql::Token& t);

class ShapeCache {
 public:
  // Points every statement of `shape` at its translation; false when one is
  // not cached, stale or not cacheable.
  bool find(Shape& shape, uint64_t generation);

  // Translates and caches the statements of `shape` that are not cached yet,
  // from the batch's parsed statements, and points every statement at its
  // translation. False when the parser split the batch otherwise than the
  // shape, or a statement cannot be cached or translated (the ordinary path
  // then runs the batch and reports what failed).
  bool translate(const std::vector<tsql::Token>& tokens, const std::vector<tsql::StatementPtr>& parsed, Shape& shape,
                 tsql::Catalog& catalog, uint64_t generation);

 private:
  std::unordered_map<std::string, CachedStatement> entries_;
};

}  // namespace qomar::db::sqlite
