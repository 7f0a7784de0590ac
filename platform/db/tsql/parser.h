// Parser of T-SQL batches.
//
// A batch is split into statements by the grammar, as SQL Server does: a
// statement ends where the next one can start, with or without `;`.
#pragma once

#include <string_view>
#include <vector>

#include "platform/db/tsql/ast.h"
#include "platform/db/tsql/lexer.h"

namespace qomar::db::tsql {

// Levels of nesting a statement may have: expressions within expressions,
// queries, derived tables, nested statements and the links of a chain such as
// `a and b and c`. Deeper statements fail with SQL Server's error 191
// (kNestedTooDeeply) rather than exhausting the stack of the recursive
// parser and translator; the bound leaves room for both under the sanitizers.
inline constexpr int kMaxNesting = 128;

// Parses every statement of a batch. Throws TsqlError (kSyntaxError, kSyntaxErrorNearKeyword) on a syntax
// error; as on SQL Server, nothing of such a batch runs.
std::vector<StatementPtr> parse_batch(std::string_view batch);

// The same, from the batch's tokens (which must outlive the call only).
std::vector<StatementPtr> parse_tokens(std::string_view batch, const std::vector<Token>& tokens);

// Parses a single select (used for view definitions read back from the database).
QueryPtr parse_query(std::string_view text);

}  // namespace qomar::db::tsql
