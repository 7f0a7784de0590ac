#include "platform/db/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/session_catalog.h"
#include "platform/db/sqlite/value_reader.h"
#include "platform/db/tsql/emitter.h"
#include "platform/db/tsql/errors.h"
#include "platform/db/tsql/lexer.h"
#include "platform/db/tsql/parser.h"

namespace qomar::db::sqlite {
namespace {

using tsql::StatementKind;
using tsql::TsqlError;
using tsql::TypeRef;

constexpr const char* kSource = "qomarLedger SQLite";
constexpr int kBusyTimeoutMs = 10000;
constexpr size_t kStatementCacheSize = 512;

// An SQLite failure while running a translated statement.
struct SqliteFailure {
  int number;
  std::string message;
};

std::string sql_state_for(int number) {
  switch (number) {
    case 207: return "42S22";
    case 208:
    case 3701: return "42S02";
    case 2714: return "42S01";
    case 8134: return "22012";
    case 8152: return "22001";
    case 241:
    case 242: return "22007";
    case 245:
    case 8114:
    case 235: return "22018";
    case 8115: return "22003";
    case 515:
    case 2627: return "23000";
    default: return "42000";
  }
}

// "[8134] Divide by zero ..." -> 8134 and the message; SQLite's own
// constraint messages in SQL Server's words.
SqliteFailure failure_from_message(const std::string& raw) {
  if (raw.size() > 2 && raw[0] == '[') {
    const size_t close = raw.find(']');
    if (close != std::string::npos) {
      const int number = std::atoi(raw.c_str() + 1);
      std::string message = raw.substr(close + 1);
      if (!message.empty() && message[0] == ' ') message.erase(0, 1);
      if (number > 0) return {number, message};
    }
  }
  if (raw.starts_with("NOT NULL constraint failed: ")) {
    std::string target = raw.substr(28);
    const size_t dot = target.find('.');
    const std::string table = target.substr(0, dot);
    const std::string column = dot == std::string::npos ? target : target.substr(dot + 1);
    return {515, "Cannot insert the value NULL into column '" + column + "', table '" + table +
                     "'; column does not allow nulls. INSERT fails."};
  }
  if (raw.starts_with("UNIQUE constraint failed")) {
    return {2627, "Violation of PRIMARY KEY or UNIQUE KEY constraint. Cannot insert duplicate key (" + raw + ")."};
  }
  return {50000, raw};
}

// A duplicated sqlite3_value that frees itself.
class OwnedValue {
 public:
  OwnedValue() = default;
  explicit OwnedValue(const sqlite3_value* v) : v_(v ? sqlite3_value_dup(v) : nullptr) {}
  OwnedValue(const OwnedValue& o) : v_(o.v_ ? sqlite3_value_dup(o.v_) : nullptr) {}
  OwnedValue(OwnedValue&& o) noexcept : v_(o.v_) { o.v_ = nullptr; }
  OwnedValue& operator=(OwnedValue o) noexcept {
    std::swap(v_, o.v_);
    return *this;
  }
  ~OwnedValue() { sqlite3_value_free(v_); }
  sqlite3_value* get() const { return v_; }

 private:
  sqlite3_value* v_ = nullptr;
};

struct Variable {
  TypeRef type;
  OwnedValue value;
};

// Literals of a cached statement are bound as ?1, ?2, ... in token order (such
// a batch has no `?` parameters of its own).
constexpr int kFirstLiteralParameter = 1;

// The translation of an INSERT ... VALUES, UPDATE, DELETE or plain SELECT
// statement, kept by the statement's shape (its tokens with the bound
// literals reduced to their signature). The engine sends thousands of such
// statements, in batches of any mix, that differ only in their literals.
struct CachedStatement {
  uint64_t generation = 0;
  bool cacheable = true;  // false: a batch with this statement takes the ordinary path
  StatementKind kind = StatementKind::Insert;
  std::string sql;            // Insert, Delete
  tsql::UpdatePlan update;    // Update
  tsql::EmittedQuery select;  // Select: its SQL and the column types the values are read with
};

constexpr size_t kShapeCacheSize = 512;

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
  const tsql::Token& next = tokens[i + 1];  // tokens end with End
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
  const tsql::Token& next = tokens[i + 1];  // tokens end with End
  if (!next.is_op(",") && !next.is_op(")")) return false;
  size_t before = i - 1;
  if (tokens[before].is_op("-")) --before;
  return tokens[before].is_op("(") || tokens[before].is_op(",");
}

bool starts_dml(const tsql::Token& t) { return t.is_word("insert") || t.is_word("update") || t.is_word("delete"); }

// The shape of a batch, or false when it cannot be cached (variables, `?`
// parameters, `;`, subqueries of INSERT, UPDATE or DELETE, numbers too long
// for a signature). A batch of INSERT, UPDATE and DELETE statements is split
// where each starts; a batch that starts with SELECT is one statement, and
// only its literals compared in WHERE, ON and HAVING conditions are bound:
// elsewhere (select list, TOP, ORDER BY positions) a literal may decide a
// column's type or the plan, so it stays in the key as written.
bool shape_of(const std::vector<tsql::Token>& tokens, Shape& shape) {
  shape.count = 0;
  shape.bound.clear();
  if (tokens.empty() || tokens.front().kind == tsql::TokenKind::End) return false;
  const bool select_batch = tokens.front().is_word("select");
  if (!select_batch && !starts_dml(tokens.front())) return false;
  std::string* key = nullptr;
  bool in_values = false;  // in the rows of an INSERT ... VALUES
  auto start_statement = [&](size_t i) {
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
      case tsql::TokenKind::End:
        shape.statements[shape.count - 1].token_end = i;
        return true;
      case tsql::TokenKind::Identifier:
        if (!select_batch && t.is_word("select")) return false;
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
    case tsql::TokenKind::Float: return std::strtod(t.text.c_str(), nullptr);
    default: return t.text;
  }
}

class SqliteConnection : public Connection {
 public:
  explicit SqliteConnection(sqlite3* handle) : handle_(handle), catalog_(handle) {}
  ~SqliteConnection() override { close(); }

  std::vector<Result> execute(std::string_view batch) override { return run_batch(batch, nullptr); }
  std::vector<Result> execute(std::string_view statement, const std::vector<Value>& params) override {
    return run_batch(statement, &params);
  }
  const std::vector<ErrorInfo>& errors() const override { return errors_; }
  void clear_errors() override { errors_.clear(); }
  std::string_view backend() const override { return "sqlite"; }
  bool is_open() const override { return handle_ != nullptr; }

  void close() override {
    if (!handle_) return;
    clear_statement_cache();
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
  }

  std::vector<std::string> translate(std::string_view batch);

 private:
  std::vector<Result> run_batch(std::string_view batch, const std::vector<Value>* params);
  bool run_shaped(std::string_view batch, const std::vector<tsql::Token>& tokens, Shape& shape,
                  const std::vector<tsql::StatementPtr>* parsed, std::vector<Result>& results);
  void run_cached(std::string_view batch, const std::vector<tsql::Token>& tokens, const Shape& shape,
                  std::vector<Result>& results);
  Result read_rowset(const tsql::EmittedQuery& eq);
  void run(const tsql::Statement& s, std::vector<Result>& results);
  void run_select(const tsql::Statement& s, std::vector<Result>& results);
  void run_row_update(const tsql::Statement& s, std::vector<Result>& results);
  int64_t run_update(const tsql::UpdatePlan& plan);
  void run_create_table(const tsql::Statement& s);
  void run_create_index(const tsql::Statement& s);
  void run_drop(const tsql::Statement& s);
  int64_t run_dml(const std::string& sql);
  void record_error(int number, const std::string& message, const tsql::Statement* s);
  void record_error(int number, const std::string& message, std::string_view statement_text);

  sqlite3_stmt* prepare(const std::string& sql);
  void bind(sqlite3_stmt* stmt, const std::map<std::string, const sqlite3_value*>* row = nullptr);
  void step_done(sqlite3_stmt* stmt);
  OwnedValue scalar(const std::string& sql, const std::map<std::string, const sqlite3_value*>* row = nullptr);
  void exec(const std::string& sql);
  [[noreturn]] void raise_sqlite();
  void clear_statement_cache();
  void require_handle();

  tsql::VariableTypes variable_types() const {
    tsql::VariableTypes types;
    for (const auto& [name, v] : variables_) types[name] = v.type;
    return types;
  }

  sqlite3* handle_;
  SessionCatalog catalog_;
  std::vector<ErrorInfo> errors_;
  std::map<std::string, Variable> variables_;
  const std::vector<Value>* params_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
  std::set<int> update_tables_;  // work tables of two-step UPDATEs created on this handle
  std::unordered_map<std::string, CachedStatement> shapes_;
  Shape shape_;                        // of the batch being run, kept for its buffers
  std::vector<Value> literal_values_;  // of the batch being run from the shape cache
  bool literal_mode_ = false;          // `?N` is the batch's N-th literal
};

// ------------------------------------------------------------ statements --

void SqliteConnection::require_handle() {
  if (!handle_) throw DbError({ErrorInfo{kErrorInCommand, kSource, "The connection is closed.", 0, "08003"}});
}

void SqliteConnection::clear_statement_cache() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
}

[[noreturn]] void SqliteConnection::raise_sqlite() {
  SqliteFailure f = failure_from_message(sqlite3_errmsg(handle_));
  throw f;
}

sqlite3_stmt* SqliteConnection::prepare(const std::string& sql) {
  if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
  if (statements_.size() >= kStatementCacheSize) clear_statement_cache();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(handle_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    raise_sqlite();
  }
  statements_.emplace(sql, stmt);
  return stmt;
}

void bind_value(sqlite3_stmt* stmt, int index, const Value& v) {
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Null>) {
          sqlite3_bind_null(stmt, index);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          sqlite3_bind_int64(stmt, index, x);
        } else if constexpr (std::is_same_v<T, bool>) {
          sqlite3_bind_int(stmt, index, x ? 1 : 0);
        } else if constexpr (std::is_same_v<T, double>) {
          sqlite3_bind_double(stmt, index, x);
        } else if constexpr (std::is_same_v<T, Decimal>) {
          long double d = static_cast<long double>(x.units);
          for (int i = 0; i < x.scale; ++i) d /= 10;
          sqlite3_bind_double(stmt, index, static_cast<double>(d));
        } else if constexpr (std::is_same_v<T, std::string>) {
          sqlite3_bind_text(stmt, index, x.data(), static_cast<int>(x.size()), SQLITE_TRANSIENT);
        } else if constexpr (std::is_same_v<T, DateTime>) {
          char buf[32];
          if (x.hour == 0 && x.minute == 0 && x.second == 0 && x.millisecond == 0) {
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", x.year, x.month, x.day);
          } else if (x.millisecond == 0) {
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", x.year, x.month, x.day, x.hour, x.minute,
                          x.second);
          } else {
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", x.year, x.month, x.day, x.hour,
                          x.minute, x.second, x.millisecond);
          }
          sqlite3_bind_text(stmt, index, buf, -1, SQLITE_TRANSIENT);
        }
      },
      v);
}

// Binds `?N` to the statement's parameters, `@name` to batch variables and
// `@__...` to the row values of a running-total UPDATE.
void SqliteConnection::bind(sqlite3_stmt* stmt, const std::map<std::string, const sqlite3_value*>* row) {
  const int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    if (!name) continue;
    if (name[0] == '?') {
      const size_t index = std::strtoul(name + 1, nullptr, 10);
      if (literal_mode_) {
        const size_t k = index - kFirstLiteralParameter;
        if (k < literal_values_.size()) {
          bind_value(stmt, i, literal_values_[k]);
        } else {
          sqlite3_bind_null(stmt, i);
        }
        continue;
      }
      if (!params_ || index < 1 || index > params_->size()) {
        throw SqliteFailure{
            8178, "The parameterized query expects parameter " + std::to_string(index) + ", which was not supplied."};
      }
      bind_value(stmt, i, (*params_)[index - 1]);
      continue;
    }
    if (name[1] == '_' && name[2] == '_') {
      if (row) {
        auto it = row->find(name);
        if (it != row->end()) {
          sqlite3_bind_value(stmt, i, it->second);
          continue;
        }
      }
      sqlite3_bind_null(stmt, i);
      continue;
    }
    auto it = variables_.find(name);
    if (it != variables_.end() && it->second.value.get()) {
      sqlite3_bind_value(stmt, i, it->second.value.get());
    } else {
      sqlite3_bind_null(stmt, i);
    }
  }
}

void SqliteConnection::step_done(sqlite3_stmt* stmt) {
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
  if (rc != SQLITE_DONE) {
    SqliteFailure f = failure_from_message(sqlite3_errmsg(handle_));
    sqlite3_reset(stmt);
    throw f;
  }
  sqlite3_reset(stmt);
}

int64_t SqliteConnection::run_dml(const std::string& sql) {
  sqlite3_stmt* stmt = prepare(sql);
  bind(stmt);
  step_done(stmt);
  return sqlite3_changes64(handle_);
}

void SqliteConnection::exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    SqliteFailure f = failure_from_message(message ? message : sqlite3_errmsg(handle_));
    sqlite3_free(message);
    throw f;
  }
}

OwnedValue SqliteConnection::scalar(const std::string& sql, const std::map<std::string, const sqlite3_value*>* row) {
  sqlite3_stmt* stmt = prepare(sql);
  bind(stmt, row);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    OwnedValue v(sqlite3_column_value(stmt, 0));
    sqlite3_reset(stmt);
    return v;
  }
  SqliteFailure f = failure_from_message(sqlite3_errmsg(handle_));
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE) return OwnedValue();
  throw f;
}

// ----------------------------------------------------------------- batch --

void SqliteConnection::record_error(int number, const std::string& message, const tsql::Statement* s) {
  record_error(number, message, s ? std::string_view(s->text) : std::string_view());
}

void SqliteConnection::record_error(int number, const std::string& message, std::string_view statement_text) {
  std::string description = message;
  if (!statement_text.empty()) {
    description += "\nStatement: ";
    description += statement_text.size() > 400 ? std::string(statement_text.substr(0, 400)) + "..." : statement_text;
  }
  errors_.push_back(ErrorInfo{kErrorInCommand, kSource, description, number, sql_state_for(number)});
}

std::vector<Result> SqliteConnection::run_batch(std::string_view batch, const std::vector<Value>* params) {
  require_handle();
  errors_.clear();
  std::vector<tsql::Token> tokens;
  std::vector<tsql::StatementPtr> statements;
  catalog_.refresh();
  std::vector<Result> results;
  const bool shaped = !params && [&] {
    try {
      tokens = tsql::tokenize(batch);
    } catch (const TsqlError&) {
      return false;
    }
    return shape_of(tokens, shape_);
  }();
  if (shaped && run_shaped(batch, tokens, shape_, nullptr, results)) {
    if (!errors_.empty()) throw DbError(errors_, std::move(results));
    return results;
  }
  try {
    if (tokens.empty()) tokens = tsql::tokenize(batch);
    statements = tsql::parse_tokens(batch, tokens);
  } catch (const TsqlError& e) {
    // As on SQL Server, a batch with a syntax error runs nothing.
    record_error(e.number(), e.what(), nullptr);
    throw DbError(errors_);
  }
  if (shaped && run_shaped(batch, tokens, shape_, &statements, results)) {
    if (!errors_.empty()) throw DbError(errors_, std::move(results));
    return results;
  }
  params_ = params;
  variables_.clear();
  for (const tsql::StatementPtr& s : statements) run(*s, results);
  variables_.clear();
  params_ = nullptr;
  if (!errors_.empty()) throw DbError(errors_, std::move(results));
  return results;
}

// Runs a batch from the shape cache: from the cached translations of its
// statements, or, with the batch parsed, after translating and caching them.
// False when a statement is not (yet) in the cache or cannot be cached.
bool SqliteConnection::run_shaped(std::string_view batch, const std::vector<tsql::Token>& tokens, Shape& shape,
                                  const std::vector<tsql::StatementPtr>* parsed, std::vector<Result>& results) {
  const uint64_t generation = catalog_.generation();
  if (!parsed) {
    for (size_t n = 0; n < shape.count; ++n) {
      auto it = shapes_.find(shape.statements[n].key);
      if (it == shapes_.end() || it->second.generation != generation || !it->second.cacheable) return false;
      shape.statements[n].cached = &it->second;
    }
    run_cached(batch, tokens, shape, results);
    return true;
  }
  // The parser must see the statements where the shape does.
  if (parsed->size() != shape.count) return false;
  for (size_t n = 0; n < shape.count; ++n) {
    const ShapedStatement& st = shape.statements[n];
    if ((*parsed)[n]->token_begin != st.token_begin || (*parsed)[n]->token_end != st.token_end) return false;
    auto it = shapes_.find(st.key);
    if (it != shapes_.end() && it->second.generation == generation && !it->second.cacheable) return false;
    shape.statements[n].cached = it != shapes_.end() && it->second.generation == generation ? &it->second : nullptr;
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
      const tsql::Statement& s = *(*parsed)[n];
      tsql::Emitter emitter(catalog_, no_variables);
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
  if (shapes_.size() + shape.count > kShapeCacheSize) {
    // Keep the translations this batch reuses.
    for (size_t n = 0; n < shape.count; ++n) {
      if (shape.statements[n].cached) translated[n] = *shape.statements[n].cached;
    }
    shapes_.clear();
  }
  bool cacheable = true;
  for (size_t n = 0; n < shape.count; ++n) {
    if (shape.statements[n].cached) {
      if (auto it = shapes_.find(shape.statements[n].key); it != shapes_.end()) {
        shape.statements[n].cached = &it->second;
        continue;
      }
    }
    cacheable = cacheable && translated[n].cacheable;
    CachedStatement& stored = shapes_[shape.statements[n].key] = std::move(translated[n]);
    shape.statements[n].cached = &stored;
  }
  if (!cacheable) return false;
  run_cached(batch, tokens, shape, results);
  return true;
}

void SqliteConnection::run_cached(std::string_view batch, const std::vector<tsql::Token>& tokens, const Shape& shape,
                                  std::vector<Result>& results) {
  literal_mode_ = true;
  auto bound = shape.bound.begin();
  for (const ShapedStatement& st : std::span(shape.statements.data(), shape.count)) {
    const CachedStatement& c = *st.cached;
    literal_values_.clear();
    while (bound != shape.bound.end() && *bound < st.token_begin) ++bound;
    for (; bound != shape.bound.end() && *bound < st.token_end; ++bound) {
      literal_values_.push_back(literal_value(tokens[*bound]));
    }
    try {
      if (c.kind == StatementKind::Select) {
        results.push_back(read_rowset(c.select));
        continue;
      }
      Result r;
      r.row_count = c.kind == StatementKind::Update ? run_update(c.update) : run_dml(c.sql);
      results.push_back(std::move(r));
    } catch (const SqliteFailure& f) {
      const size_t begin = tokens[st.token_begin].offset;
      const size_t end = tokens[st.token_end - 1].end;
      record_error(f.number, f.message, batch.substr(begin, end - begin));
    }
  }
  literal_mode_ = false;
  literal_values_.clear();
}

void SqliteConnection::run(const tsql::Statement& s, std::vector<Result>& results) {
  try {
    const tsql::VariableTypes types = variable_types();
    tsql::Emitter emitter(catalog_, types);
    auto row_count = [&](int64_t n) {
      Result r;
      r.row_count = n;
      results.push_back(std::move(r));
    };
    switch (s.kind) {
      case StatementKind::Select: run_select(s, results); return;
      case StatementKind::Insert: row_count(run_dml(emitter.insert(s))); return;
      case StatementKind::Update: {
        for (const tsql::SetItem& item : s.sets) {
          if (!item.variable.empty()) {
            run_row_update(s, results);
            return;
          }
        }
        row_count(run_update(emitter.update(s)));
        return;
      }
      case StatementKind::Delete: row_count(run_dml(emitter.delete_rows(s))); return;
      case StatementKind::Truncate: {
        tsql::Statement del;
        del.kind = StatementKind::Delete;
        del.table = s.table;
        run_dml(emitter.delete_rows(del));
        return;
      }
      case StatementKind::CreateTable: run_create_table(s); return;
      case StatementKind::CreateIndex: run_create_index(s); return;
      case StatementKind::CreateView: {
        if (catalog_.find(s.name)) {
          throw TsqlError(tsql::kAlreadyExists, "There is already an object named '" + s.name + "' in the database.");
        }
        exec(emitter.create_view(s));
        catalog_.refresh();
        return;
      }
      case StatementKind::DropTable:
      case StatementKind::DropView: run_drop(s); return;
      case StatementKind::If: {
        OwnedValue v = scalar(emitter.condition(*s.condition));
        const bool yes = v.get() && sqlite3_value_int(v.get()) != 0;
        if (yes) {
          run(*s.body[0], results);
        } else if (s.body.size() > 1) {
          run(*s.body[1], results);
        }
        return;
      }
      case StatementKind::Block:
        for (const tsql::StatementPtr& child : s.body) run(*child, results);
        return;
      case StatementKind::Declare:
        for (const tsql::VariableDecl& d : s.declarations) {
          const std::string name = tsql::to_lower(d.name);
          if (variables_.count(name)) {
            throw TsqlError(tsql::kVariableAlreadyDeclared,
                            "The variable name '" + d.name +
                                "' has already been declared. Variable names must be unique within a query batch or "
                                "stored procedure.");
          }
          variables_[name].type = d.type;
          if (d.init) {
            tsql::Emitter init(catalog_, variable_types());
            variables_[name].value = scalar(init.assignment(*d.init, d.type));
          }
        }
        return;
      case StatementKind::SetVariable: {
        auto it = variables_.find(tsql::to_lower(s.variable));
        if (it == variables_.end()) {
          throw TsqlError(tsql::kMustDeclareVariable, "Must declare the scalar variable \"" + s.variable + "\".");
        }
        OwnedValue v = scalar(emitter.assignment(*s.value, it->second.type));
        it->second.value = std::move(v);
        return;
      }
      case StatementKind::SetOption: return;
      case StatementKind::Begin: exec("BEGIN"); return;
      case StatementKind::Commit: exec("COMMIT"); return;
      case StatementKind::Rollback: exec("ROLLBACK"); return;
    }
  } catch (const TsqlError& e) {
    record_error(e.number(), e.what(), &s);
  } catch (const SqliteFailure& f) {
    record_error(f.number, f.message, &s);
  }
}

void SqliteConnection::run_select(const tsql::Statement& s, std::vector<Result>& results) {
  const tsql::VariableTypes types = variable_types();
  tsql::Emitter emitter(catalog_, types);
  const tsql::Query& q = *s.query;
  if (!q.cores.front().into.empty()) {
    const std::string& target = q.cores.front().into;
    if (catalog_.find(target)) {
      throw TsqlError(tsql::kAlreadyExists, "There is already an object named '" + target + "' in the database.");
    }
    tsql::TableInfo table;
    auto [create, insert] = emitter.select_into(q, table);
    exec("SAVEPOINT select_into");
    try {
      exec(create);
      const int64_t n = run_dml(insert);
      exec("RELEASE select_into");
      if (table.temporary) {
        catalog_.add_temporary(std::move(table));
      } else {
        catalog_.refresh();
      }
      Result r;
      r.row_count = n;
      results.push_back(std::move(r));
    } catch (...) {
      exec("ROLLBACK TO select_into");
      exec("RELEASE select_into");
      throw;
    }
    return;
  }
  results.push_back(read_rowset(emitter.select(q)));
}

// Runs a translated SELECT; the values are read with the column types of its
// translation.
Result SqliteConnection::read_rowset(const tsql::EmittedQuery& eq) {
  sqlite3_stmt* stmt = prepare(eq.sql);
  bind(stmt);
  Result r;
  r.is_rowset = true;
  std::vector<bool> unknown;
  r.rowset.columns.reserve(eq.columns.size());
  unknown.reserve(eq.columns.size());
  for (const tsql::OutputColumn& c : eq.columns) {
    Column col;
    col.name = c.name;
    col.type = c.type.type;
    col.size = tsql::display_size(c.type);
    col.precision = c.type.precision;
    col.scale = c.type.scale;
    col.nullable = c.nullable;
    r.rowset.columns.push_back(std::move(col));
    unknown.push_back(c.type.unknown_type());
  }
  int rc;
  const int n = static_cast<int>(eq.columns.size());
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<Value> row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) {
      sqlite3_value* v = sqlite3_column_value(stmt, i);
      if (unknown[i] && sqlite3_value_type(v) != SQLITE_NULL) {
        // An expression whose type only shows at run time: its first value decides.
        r.rowset.columns[i].type = type_of_value(v);
        unknown[i] = false;
      }
      row.push_back(read_value(v, eq.columns[i].type));
    }
    r.rowset.rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    SqliteFailure f = failure_from_message(sqlite3_errmsg(handle_));
    sqlite3_reset(stmt);
    throw f;
  }
  sqlite3_reset(stmt);
  return r;
}

int64_t SqliteConnection::run_update(const tsql::UpdatePlan& plan) {
  if (!plan.direct.empty()) return run_dml(plan.direct);
  const int n = plan.value_count;
  if (update_tables_.insert(n).second) exec(tsql::create_update_values_table(n));
  const std::string clear = "DELETE FROM " + tsql::update_values_table(n);
  run_dml(clear);
  try {
    run_dml(plan.fill);
    const int64_t changed = run_dml(plan.apply);
    run_dml(clear);
    return changed;
  } catch (...) {
    run_dml(clear);
    throw;
  }
}

// UPDATE ... SET @v = col = expr: rows in clustered-key order (ties in
// insertion order), items left to right, columns read as they were before
// the row's update, variables as last assigned.
void SqliteConnection::run_row_update(const tsql::Statement& s, std::vector<Result>& results) {
  const tsql::VariableTypes types = variable_types();
  tsql::Emitter emitter(catalog_, types);
  tsql::RowUpdatePlan plan = emitter.row_update(s);
  const size_t ncol = plan.table->columns.size();

  std::vector<std::vector<OwnedValue>> rows;
  {
    sqlite3_stmt* stmt = prepare(plan.select_rows);
    bind(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<OwnedValue> row;
      row.reserve(ncol + 1);
      for (size_t i = 0; i <= ncol; ++i) row.emplace_back(sqlite3_column_value(stmt, static_cast<int>(i)));
      rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
      SqliteFailure f = failure_from_message(sqlite3_errmsg(handle_));
      sqlite3_reset(stmt);
      throw f;
    }
    sqlite3_reset(stmt);
  }

  std::vector<std::string> names;
  for (size_t i = 0; i < ncol; ++i) names.push_back("@__c" + std::to_string(i));
  exec("SAVEPOINT row_update");
  try {
    for (const std::vector<OwnedValue>& row : rows) {
      std::map<std::string, const sqlite3_value*> before;
      for (size_t i = 0; i < ncol; ++i) before[names[i]] = row[i + 1].get();
      std::vector<OwnedValue> after(row.begin() + 1, row.end());
      for (const tsql::RowUpdatePlan::Step& step : plan.steps) {
        OwnedValue value = scalar(step.value_sql, &before);
        if (!step.variable.empty()) {
          std::map<std::string, const sqlite3_value*> holder{{"@__value", value.get()}};
          variables_[step.variable].value = scalar(step.variable_sql, &holder);
        }
        if (step.column >= 0) after[step.column] = std::move(value);
      }
      if (!plan.write_row.empty()) {
        std::map<std::string, const sqlite3_value*> write;
        for (size_t i = 0; i < ncol; ++i) write[names[i]] = after[i].get();
        write["@__rowid"] = row[0].get();
        sqlite3_stmt* stmt = prepare(plan.write_row);
        bind(stmt, &write);
        step_done(stmt);
      }
    }
    exec("RELEASE row_update");
  } catch (...) {
    exec("ROLLBACK TO row_update");
    exec("RELEASE row_update");
    throw;
  }
  Result r;
  r.row_count = static_cast<int64_t>(rows.size());
  results.push_back(std::move(r));
}

void SqliteConnection::run_create_table(const tsql::Statement& s) {
  if (catalog_.find(s.table)) {
    throw TsqlError(tsql::kAlreadyExists, "There is already an object named '" + s.table + "' in the database.");
  }
  const tsql::VariableTypes types = variable_types();
  tsql::Emitter emitter(catalog_, types);
  tsql::TableInfo table;
  exec(emitter.create_table(s, table));
  if (table.temporary) {
    catalog_.add_temporary(std::move(table));
  } else {
    catalog_.refresh();
  }
}

void SqliteConnection::run_create_index(const tsql::Statement& s) {
  const tsql::TableInfo* table = catalog_.find(s.table);
  if (!table || table->view) {
    throw TsqlError(1088, "Cannot find the object \"" + s.table + "\" because it does not exist or you do not have permissions.");
  }
  const tsql::VariableTypes types = variable_types();
  tsql::Emitter emitter(catalog_, types);
  const std::string sql = emitter.create_index(s, *table);
  try {
    exec(sql);
  } catch (const SqliteFailure& f) {
    if (f.message.find("already exists") != std::string::npos) {
      throw TsqlError(tsql::kIndexExists, "The operation failed because an index or statistics with name '" + s.name +
                                              "' already exists on table '" + s.table + "'.");
    }
    throw;
  }
  if (s.clustered) catalog_.set_clustered_key(table->name, s.columns);
}

void SqliteConnection::run_drop(const tsql::Statement& s) {
  const bool view = s.kind == StatementKind::DropView;
  for (const std::string& name : s.names) {
    const tsql::TableInfo* table = catalog_.find(name);
    if (!table || table->view != view || tsql::iequals(name, "sysobjects")) {
      throw TsqlError(tsql::kCannotDrop, std::string("Cannot drop the ") + (view ? "view" : "table") + " '" + name +
                                             "', because it does not exist or you do not have permission.");
    }
    // Cached statements may still refer to the table.
    clear_statement_cache();
    exec(std::string("DROP ") + (view ? "VIEW " : "TABLE ") + table->sql_name());
    catalog_.remove(name);
    catalog_.refresh();
  }
}

// -------------------------------------------------------------- translate --

std::vector<std::string> SqliteConnection::translate(std::string_view batch) {
  std::vector<std::string> out;
  catalog_.refresh();
  auto statements = tsql::parse_batch(batch);
  tsql::VariableTypes types;
  for (const tsql::StatementPtr& sp : statements) {
    const tsql::Statement& s = *sp;
    tsql::Emitter emitter(catalog_, types);
    switch (s.kind) {
      case StatementKind::Select:
        if (!s.query->cores.front().into.empty()) {
          tsql::TableInfo table;
          auto [create, insert] = emitter.select_into(*s.query, table);
          out.push_back(create);
          out.push_back(insert);
        } else {
          out.push_back(emitter.select(*s.query).sql);
        }
        break;
      case StatementKind::Insert: out.push_back(emitter.insert(s)); break;
      case StatementKind::Update: {
        bool quirky = false;
        for (const tsql::SetItem& item : s.sets) quirky = quirky || !item.variable.empty();
        if (quirky) {
          tsql::RowUpdatePlan plan = emitter.row_update(s);
          out.push_back("-- row by row: " + plan.select_rows);
          for (const auto& step : plan.steps) out.push_back("-- step: " + step.value_sql);
          out.push_back("-- write: " + plan.write_row);
        } else {
          tsql::UpdatePlan plan = emitter.update(s);
          if (plan.direct.empty()) {
            out.push_back(plan.fill);
            out.push_back(plan.apply);
          } else {
            out.push_back(plan.direct);
          }
        }
        break;
      }
      case StatementKind::Delete: out.push_back(emitter.delete_rows(s)); break;
      case StatementKind::CreateTable: {
        tsql::TableInfo table;
        out.push_back(emitter.create_table(s, table));
        break;
      }
      case StatementKind::CreateView: out.push_back(emitter.create_view(s)); break;
      case StatementKind::If: out.push_back("-- if: " + emitter.condition(*s.condition)); break;
      case StatementKind::Declare:
        for (const tsql::VariableDecl& d : s.declarations) types[tsql::to_lower(d.name)] = d.type;
        out.push_back("-- declare");
        break;
      case StatementKind::SetVariable: {
        auto it = types.find(tsql::to_lower(s.variable));
        out.push_back("-- set: " + emitter.assignment(*s.value, it == types.end() ? TypeRef::unknown() : it->second));
        break;
      }
      default: out.push_back("-- " + s.text); break;
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<Connection> open_sqlite(const std::string& path) {
  sqlite3* handle = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
  if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
    std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
    sqlite3_close_v2(handle);
    throw DbError({ErrorInfo{kErrorInCommand, kSource, "Cannot open the database file '" + path + "': " + message, 0,
                             "08001"}});
  }
  sqlite3_busy_timeout(handle, kBusyTimeoutMs);
  sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  // SQLite 3.40's Bloom filters hash the bytes of a join key, so a join on text
  // under TSQL_CI ('x' = 'X ') misses its matches. Switch them off; where the
  // library does not allow that, do without automatic indexes, which carry them.
  constexpr int kBloomFilter = 0x00080000, kBloomPulldown = 0x00100000;
  if (sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, handle, kBloomFilter | kBloomPulldown) != SQLITE_OK) {
    sqlite3_exec(handle, "PRAGMA automatic_index=OFF", nullptr, nullptr, nullptr);
  }
  const int rc = register_tsql_functions(handle);
  const char* view =
      "CREATE TEMP VIEW sysobjects AS SELECT rowid AS id, name, CASE type WHEN 'table' THEN 'U' ELSE 'V' END AS xtype, "
      "CASE type WHEN 'table' THEN 'U' ELSE 'V' END AS type FROM main.sqlite_master WHERE type IN ('table','view')";
  if (rc != SQLITE_OK || sqlite3_exec(handle, view, nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(handle);
    sqlite3_close_v2(handle);
    throw DbError({ErrorInfo{kErrorInCommand, kSource, "Cannot prepare the database connection: " + message, 0, "08001"}});
  }
  return std::make_unique<SqliteConnection>(handle);
}

std::vector<std::string> translate_batch(Connection& connection, std::string_view batch) {
  auto* sqlite = dynamic_cast<SqliteConnection*>(&connection);
  if (!sqlite) throw std::invalid_argument("translate_batch needs a connection from open_sqlite");
  return sqlite->translate(batch);
}

}  // namespace qomar::db::sqlite
