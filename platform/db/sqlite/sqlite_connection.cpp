#include "platform/db/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "platform/db/sqlite/emitter/emitter.h"
#include "platform/db/sqlite/functions_datetime.h"
#include "platform/db/sqlite/functions_support.h"
#include "platform/db/sqlite/handle_memory.h"
#include "platform/db/sqlite/raiserror_text.h"
#include "platform/db/sqlite/row_inserter.h"
#include "platform/db/sqlite/session_catalog.h"
#include "platform/db/sqlite/shape_cache.h"
#include "platform/db/sqlite/sqlite_failure.h"
#include "platform/db/sqlite/sqlite_handle.h"
#include "platform/db/sqlite/translation_listing.h"
#include "platform/db/sqlite/value_reader.h"
#include "platform/db/tsql/errors.h"
#include "platform/db/tsql/lexer.h"
#include "platform/db/tsql/parser.h"

namespace qomar::db::sqlite {
namespace {

using tsql::StatementKind;
using tsql::TsqlError;
using tsql::TypeRef;

struct Variable {
  TypeRef type;
  OwnedValue value;
};

// The date order SET DATEFORMAT names ("ymd", "dmy", ...).
DateOrder date_order_named(std::string_view name) {
  static constexpr std::pair<std::string_view, DateOrder> kOrders[] = {
      {"ymd", DateOrder::kYmd}, {"mdy", DateOrder::kMdy}, {"dmy", DateOrder::kDmy},
      {"ydm", DateOrder::kYdm}, {"myd", DateOrder::kMyd}, {"dym", DateOrder::kDym},
  };
  for (const auto& [written, order] : kOrders) {
    if (written == name) return order;
  }
  assert(false && "the parser passes only the six orders");
  return DateOrder::kYmd;
}

// An error a CATCH block handles.
struct CaughtError {
  int number;
  std::string message;
  int severity;
  int state;
};

// An error raised inside a TRY block: the rest of the block is skipped.
struct CaughtInTry {};
// THROW outside a TRY block: the rest of the batch is skipped.
struct BatchEnded {};

// Runs T-SQL batches statement by statement on one handle: from the shape
// cache where it can, otherwise parsed and translated, interpreting what
// SQLite has no statement for.
class SqliteConnection : public Connection {
 public:
  SqliteConnection(const std::string& path, OpenMode mode)
      : db_(path, mode), catalog_(db_.get(), db_.memory().tables), shapes_(&db_.memory().shapes) {}
  ~SqliteConnection() override { close(); }

  std::vector<Result> execute(std::string_view batch) override { return run_batch(batch, nullptr); }
  std::vector<Result> execute(std::string_view statement, const std::vector<Value>& params) override {
    return run_batch(statement, &params);
  }
  void query_chunks(std::string_view batch, const std::function<void(const Rowset& chunk)>& take) override;
  std::unique_ptr<RowInserter> insert_rows(std::string_view table, const std::vector<std::string>& columns) override;
  const std::vector<ErrorInfo>& errors() const override { return errors_; }
  void clear_errors() override { errors_.clear(); }
  void set_command_timeout(int seconds) override { timeout_seconds_ = std::max(0, seconds); }
  std::string_view backend() const override { return "sqlite"; }
  bool is_open() const override { return db_.is_open(); }
  void close() override {
    catalog_.close();
    db_.close();
  }

  std::vector<std::string> translate(std::string_view batch) {
    require_handle();
    catalog_.refresh();
    return list_translation(catalog_, batch);
  }

 private:
  using RowValues = std::map<std::string, const sqlite3_value*>;

  std::vector<Result> run_batch(std::string_view batch, const std::vector<Value>* params);
  void run_statements(std::string_view batch, const std::vector<Value>* params, std::vector<Result>& results);
  void end_batch();
  static int check_deadline(void* connection);
  bool run_shaped(std::string_view batch, const std::vector<tsql::Token>& tokens,
                  const std::vector<tsql::StatementPtr>* parsed, std::vector<Result>& results);
  void run_cached(std::string_view batch, const std::vector<tsql::Token>& tokens, const Shape& shape,
                  std::vector<Result>& results);
  Result read_rowset(const tsql::EmittedQuery& eq);
  void run(const tsql::Statement& s, std::vector<Result>& results);
  void run_statement(const tsql::Statement& s, std::vector<Result>& results);
  void run_try_catch(const tsql::Statement& s, std::vector<Result>& results);
  void run_raised(const tsql::Statement& s);
  std::optional<std::string> text_value(const tsql::Expr& e);
  void run_select(const tsql::Statement& s, std::vector<Result>& results);
  void run_row_update(const tsql::Statement& s, std::vector<Result>& results);
  void run_assigning_select(const tsql::Query& q);
  int64_t run_update(const tsql::UpdatePlan& plan);
  void run_create_table(const tsql::Statement& s);
  void run_create_index(const tsql::Statement& s);
  void run_drop(const tsql::Statement& s);
  int64_t run_dml(const std::string& sql);
  void record_error(int number, const std::string& message, const tsql::Statement* s);
  void record_error(int number, const std::string& message, std::string_view statement_text);

  void bind(sqlite3_stmt* stmt, const RowValues* row = nullptr);
  OwnedValue scalar(const std::string& sql, const RowValues* row = nullptr);
  void require_handle();

  tsql::VariableTypes variable_types() const {
    tsql::VariableTypes types;
    for (const auto& [name, v] : variables_) types[name] = v.type;
    return types;
  }

  SqliteHandle db_;
  SessionCatalog catalog_;
  std::vector<ErrorInfo> errors_;
  std::map<std::string, Variable> variables_;
  const std::vector<Value>* params_ = nullptr;
  std::set<int> update_tables_;        // work tables of two-step UPDATEs created on this handle
  ShapeCache* shapes_;                 // the handle's: translations outlive the session (see handle_memory.h)
  Shape shape_;                        // of the batch being run, kept for its buffers
  std::vector<Value> literal_values_;  // of the batch being run from the shape cache
  bool literal_mode_ = false;          // `?N` is the batch's N-th literal
  // While query_chunks runs: where the first rowset's rows go, and what the
  // receiver threw (kept until the batch has ended cleanly).
  const std::function<void(const Rowset&)>* chunk_taker_ = nullptr;
  std::exception_ptr taker_error_;
  // The command timeout: while a batch runs with one, SQLite's progress
  // handler stops the statement running at the deadline, once.
  int timeout_seconds_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  bool deadline_passed_ = false;
  // @@ROWCOUNT and @@ERROR of the last statement, and the errors caught by
  // the CATCH blocks running (ERROR_NUMBER() ... read the innermost).
  int date_first_ = 7;                      // SET DATEFIRST, kept for the connection's later batches
  DateOrder date_order_ = DateOrder::kYmd;  // SET DATEFORMAT, likewise
  int64_t last_row_count_ = 0;
  int last_error_ = 0;
  int try_depth_ = 0;
  std::vector<CaughtError> caught_;
  std::optional<CaughtError> last_raised_;  // by the last RAISERROR or THROW
};

// Virtual machine steps between two looks at the clock: a few microseconds.
constexpr int kStepsPerDeadlineCheck = 1000;

// Rows a chunk of query_chunks holds: small beside any rowset worth streaming.
constexpr std::size_t kRowsPerChunk = 1024;

void SqliteConnection::query_chunks(std::string_view batch, const std::function<void(const Rowset& chunk)>& take) {
  chunk_taker_ = &take;
  taker_error_ = nullptr;
  try {
    execute(batch);
  } catch (...) {
    chunk_taker_ = nullptr;
    if (taker_error_) std::rethrow_exception(std::exchange(taker_error_, nullptr));
    throw;
  }
  chunk_taker_ = nullptr;
  if (taker_error_) std::rethrow_exception(std::exchange(taker_error_, nullptr));
}

std::unique_ptr<RowInserter> SqliteConnection::insert_rows(std::string_view table,
                                                           const std::vector<std::string>& columns) {
  require_handle();
  if (columns.empty()) throw std::invalid_argument("insert_rows into " + std::string(table) + " names no column");
  catalog_.refresh();
  const tsql::TableInfo* info = catalog_.find(table);
  if (!info || info->view) {
    throw DbError({error_info(kInvalidObject, "Invalid object name '" + std::string(table) + "'.")});
  }
  return make_row_inserter(db_.get(), *info, columns);
}

// ------------------------------------------------------------ statements --

void SqliteConnection::require_handle() {
  if (!db_.is_open())
    throw DbError({ErrorInfo{kErrorInCommand, kErrorSource, "The connection is closed.", 0, "08003"}});
}

// Binds `?N` to the statement's parameters, `@name` to batch variables and
// `@__...` to the row values of a running-total UPDATE.
void SqliteConnection::bind(sqlite3_stmt* stmt, const RowValues* row) {
  const int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    if (!name) continue;
    if (name[0] == '?') {
      const size_t index = std::strtoul(name + 1, nullptr, 10);
      if (literal_mode_) {
        const size_t k = index - kFirstLiteralParameter;
        if (k < literal_values_.size()) {
          bind_value(stmt, i, literal_values_[k], DecimalBinding::kLiteralUnits);
        } else {
          sqlite3_bind_null(stmt, i);
        }
        continue;
      }
      if (!params_ || index < 1 || index > params_->size()) {
        throw SqliteFailure{kParameterNotSupplied, "The parameterized query expects parameter " +
                                                       std::to_string(index) + ", which was not supplied."};
      }
      bind_value(stmt, i, (*params_)[index - 1]);
      continue;
    }
    if (name[0] == '$') {  // the session's state: @@ROWCOUNT, @@ERROR, the caught error
      const std::string_view state = name + 1;
      const CaughtError* caught = caught_.empty() ? nullptr : &caught_.back();
      if (state == "datefirst") {
        sqlite3_bind_int(stmt, i, date_first_);
      } else if (state == "rowcount") {
        sqlite3_bind_int64(stmt, i, last_row_count_);
      } else if (state == "error") {
        sqlite3_bind_int(stmt, i, last_error_);
      } else if (!caught) {
        sqlite3_bind_null(stmt, i);
      } else if (state == "error_number") {
        sqlite3_bind_int(stmt, i, caught->number);
      } else if (state == "error_severity") {
        sqlite3_bind_int(stmt, i, caught->severity);
      } else if (state == "error_state") {
        sqlite3_bind_int(stmt, i, caught->state);
      } else {
        sqlite3_bind_text(stmt, i, caught->message.data(), static_cast<int>(caught->message.size()), SQLITE_STATIC);
      }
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

int64_t SqliteConnection::run_dml(const std::string& sql) {
  sqlite3_stmt* stmt = db_.prepare(sql);
  bind(stmt);
  db_.step_done(stmt);
  return db_.changes();
}

OwnedValue SqliteConnection::scalar(const std::string& sql, const RowValues* row) {
  sqlite3_stmt* stmt = db_.prepare(sql);
  bind(stmt, row);
  return db_.first_value(stmt);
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
  errors_.push_back(error_info(number, std::move(description)));
}

int SqliteConnection::check_deadline(void* connection) {
  auto* self = static_cast<SqliteConnection*>(connection);
  // Only the statement running at the deadline is stopped: the clean-up
  // after it (a rollback to a savepoint) must still run.
  if (self->deadline_passed_ || std::chrono::steady_clock::now() < self->deadline_) return 0;
  self->deadline_passed_ = true;
  return 1;
}

std::vector<Result> SqliteConnection::run_batch(std::string_view batch, const std::vector<Value>* params) {
  require_handle();
  errors_.clear();
  session_settings().date_first = date_first_;
  session_settings().date_order = date_order_;
  std::vector<Result> results;
  if (timeout_seconds_ > 0) {
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds_);
    deadline_passed_ = false;
    sqlite3_progress_handler(db_.get(), kStepsPerDeadlineCheck, check_deadline, this);
  }
  // The handle outlives this connection (handle_pool.h): the handler goes with the batch.
  struct ProgressHandlerOff {
    sqlite3* handle;
    ~ProgressHandlerOff() { sqlite3_progress_handler(handle, 0, nullptr, nullptr); }
  } handler_off{db_.get()};
  try {
    run_statements(batch, params, results);
  } catch (const Interrupted&) {
    end_batch();
    // An interrupted write may have rolled its transaction back, and with it
    // schema changes this connection's catalog still shows.
    catalog_.forget_shared();
    errors_.push_back(timeout_error_info());
    throw DbError(errors_, std::move(results));
  }
  // PRINT and RAISERROR of severity 10 or less leave messages, not errors.
  if (std::any_of(errors_.begin(), errors_.end(), [](const ErrorInfo& e) { return e.number != 0; })) {
    throw DbError(errors_, std::move(results));
  }
  return results;
}

// What a batch set up for its statements, cleared when it ends.
void SqliteConnection::end_batch() {
  literal_mode_ = false;
  literal_values_.clear();
  variables_.clear();
  params_ = nullptr;
}

// Runs the statements of a batch: their results go to `results`, their
// errors to errors_.
void SqliteConnection::run_statements(std::string_view batch, const std::vector<Value>* params,
                                      std::vector<Result>& results) {
  std::vector<tsql::Token> tokens;
  std::vector<tsql::StatementPtr> statements;
  catalog_.refresh();
  // A translation folds date literals in the session's DATEFORMAT: the shape
  // cache holds those of the default one only.
  const bool shaped = !params && date_order_ == DateOrder::kYmd && [&] {
    try {
      tokens = tsql::tokenize(batch);
    } catch (const TsqlError&) {
      return false;
    }
    return shape_of(tokens, shape_);
  }();
  if (shaped && run_shaped(batch, tokens, nullptr, results)) return;
  try {
    if (tokens.empty()) tokens = tsql::tokenize(batch);
    statements = tsql::parse_tokens(batch, tokens);
  } catch (const TsqlError& e) {
    // As on SQL Server, a batch with a syntax error runs nothing.
    record_error(e.number(), e.what(), nullptr);
    return;
  }
  if (shaped && run_shaped(batch, tokens, &statements, results)) return;
  params_ = params;
  variables_.clear();
  try {
    for (const tsql::StatementPtr& s : statements) run(*s, results);
  } catch (const BatchEnded&) {
  }
  end_batch();
}

// Runs a batch from the shape cache: from the cached translations of its
// statements, or, with the batch parsed, after translating and caching them.
// False when a statement is not (yet) in the cache or cannot be cached.
bool SqliteConnection::run_shaped(std::string_view batch, const std::vector<tsql::Token>& tokens,
                                  const std::vector<tsql::StatementPtr>* parsed, std::vector<Result>& results) {
  const uint64_t generation = catalog_.generation();
  const bool ready =
      parsed ? shapes_->translate(tokens, *parsed, shape_, catalog_, generation) : shapes_->find(shape_, generation);
  if (!ready) return false;
  run_cached(batch, tokens, shape_, results);
  return true;
}

void SqliteConnection::run_cached(std::string_view batch, const std::vector<tsql::Token>& tokens, const Shape& shape,
                                  std::vector<Result>& results) {
  literal_mode_ = true;
  auto bound = shape.bound.begin();
  for (const ShapedStatement& st : std::span(shape.statements.data(), shape.count)) {
    assert(st.cached != nullptr && st.token_begin < st.token_end);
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

// Runs a statement and keeps what @@ROWCOUNT and @@ERROR give after it. An
// error inside a TRY block goes to its CATCH block.
void SqliteConnection::run(const tsql::Statement& s, std::vector<Result>& results) {
  const StatementKind kind = s.kind;
  if (kind == StatementKind::Block || kind == StatementKind::If || kind == StatementKind::TryCatch) {
    return run_statement(s, results);
  }
  const size_t errors_before = errors_.size();
  const size_t results_before = results.size();
  run_statement(s, results);
  const auto failed = std::find_if(errors_.begin() + static_cast<std::ptrdiff_t>(errors_before), errors_.end(),
                                   [](const ErrorInfo& e) { return e.number != 0; });
  last_error_ = failed == errors_.end() ? 0 : failed->native_error;
  if (results.size() > results_before) {
    const Result& r = results.back();
    last_row_count_ = r.is_rowset ? static_cast<int64_t>(r.rowset.rows.size()) : std::max<int64_t>(r.row_count, 0);
  } else {
    // An assignment counts one row; other statements none.
    last_row_count_ = kind == StatementKind::SetVariable || (kind == StatementKind::Select && !last_error_) ? 1 : 0;
  }
  if (failed != errors_.end() && try_depth_ > 0) throw CaughtInTry{};
}

void SqliteConnection::run_try_catch(const tsql::Statement& s, std::vector<Result>& results) {
  const size_t errors_before = errors_.size();
  ++try_depth_;
  try {
    run(*s.body[0], results);
    --try_depth_;
    return;
  } catch (const CaughtInTry&) {
    --try_depth_;
  }
  // The caught error leaves the collection: the CATCH block handles it.
  const auto failed = std::find_if(errors_.begin() + static_cast<std::ptrdiff_t>(errors_before), errors_.end(),
                                   [](const ErrorInfo& e) { return e.number != 0; });
  assert(failed != errors_.end());
  std::string message = failed->description;
  message.resize(std::min(message.size(), message.find("\nStatement: ")));
  const int number = failed->native_error;
  errors_.erase(failed);
  // An error of RAISERROR or THROW keeps its severity and state; the
  // engine's own are of severity 16.
  CaughtError caught{number, message, 16, 1};
  if (last_raised_ && last_raised_->number == number) caught = *last_raised_;
  last_raised_.reset();
  caught_.push_back(std::move(caught));
  struct Uncaught {
    std::vector<CaughtError>& caught;
    ~Uncaught() { caught.pop_back(); }
  } uncaught{caught_};
  run(*s.body[1], results);
}

void SqliteConnection::run_statement(const tsql::Statement& s, std::vector<Result>& results) {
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
          throw TsqlError(kAlreadyExists, "There is already an object named '" + s.name + "' in the database.");
        }
        db_.exec(emitter.create_view(s));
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
            throw TsqlError(kVariableAlreadyDeclared,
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
          throw TsqlError(kMustDeclareVariable, "Must declare the scalar variable \"" + s.variable + "\".");
        }
        OwnedValue v = scalar(emitter.assignment(*s.value, it->second.type));
        it->second.value = std::move(v);
        return;
      }
      case StatementKind::SetOption:
        if (s.name == "datefirst") session_settings().date_first = date_first_ = std::stoi(s.variable);
        if (s.name == "dateformat") session_settings().date_order = date_order_ = date_order_named(s.variable);
        return;
      case StatementKind::Print: {
        // A message, not an error: the batch goes on and does not fail.
        std::optional<std::string> text = text_value(*s.value);
        errors_.push_back(ErrorInfo{0, kErrorSource, text.value_or(""), 0, "01000"});
        return;
      }
      case StatementKind::Raiserror:
      case StatementKind::Throw: run_raised(s); return;
      case StatementKind::TryCatch: run_try_catch(s, results); return;
      // IMMEDIATE: the transaction takes the write lock at once, waiting the
      // busy timeout for another writer, as a write on SQL Server waits for
      // its locks. A deferred one that has read cannot wait: its first write
      // fails at once while another writer holds the lock, or has committed
      // since the read.
      case StatementKind::Begin: db_.exec("BEGIN IMMEDIATE"); return;
      case StatementKind::Commit: db_.exec("COMMIT"); return;
      case StatementKind::Save: db_.exec("SAVEPOINT " + tsql::quote_identifier(s.name)); return;
      case StatementKind::Rollback:
        db_.exec(s.name.empty() ? std::string("ROLLBACK") : "ROLLBACK TO " + tsql::quote_identifier(s.name));
        catalog_.forget_shared();
        return;
    }
  } catch (const TsqlError& e) {
    record_error(e.number(), e.what(), &s);
  } catch (const SqliteFailure& f) {
    record_error(f.number, f.message, &s);
  }
}

// The value of an expression of the batch as text; nullopt for NULL.
std::optional<std::string> SqliteConnection::text_value(const tsql::Expr& e) {
  tsql::Emitter emitter(catalog_, variable_types());
  OwnedValue v = scalar(emitter.assignment(e, tsql::TypeRef::nvarchar(-1)));
  if (!v.get() || sqlite3_value_type(v.get()) == SQLITE_NULL) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v.get())), sqlite3_value_bytes(v.get()));
}

// RAISERROR (message, severity, state, arguments...) and THROW [number,
// message, state]. Severity 10 or less is a message; above, error 50000 of
// that message. THROW outside a TRY block ends the batch; THROW alone, in a
// CATCH block, raises the caught error again.
void SqliteConnection::run_raised(const tsql::Statement& s) {
  const auto number_of = [&](const tsql::Expr& e, const char* what) {
    const std::optional<std::string> text = text_value(e);
    if (!text)
      throw TsqlError(kUserError, std::string("The ") + what + " of " +
                                      (s.kind == StatementKind::Throw ? "THROW" : "RAISERROR") + " is NULL.");
    return std::strtoll(text->c_str(), nullptr, 10);
  };
  CaughtError raised{kUserError, "", 16, 1};
  if (s.kind == StatementKind::Throw) {
    if (s.values.empty()) {
      if (caught_.empty()) {
        throw TsqlError(kThrowOutsideCatch,
                        "To rethrow an error, a THROW statement must be used inside a CATCH block. Insert the THROW "
                        "statement inside a CATCH block, or add error parameters to the THROW statement.");
      }
      raised = caught_.back();
    } else {
      const std::vector<tsql::ExprPtr>& a = s.values[0];
      raised.number = static_cast<int>(number_of(*a[0], "error number"));
      if (raised.number < 50000) {
        throw TsqlError(kThrowNumberTooSmall, "Error number " + std::to_string(raised.number) +
                                                  " in the THROW statement is outside the valid range. Specify an "
                                                  "error number in the valid range of 50000 to 2147483647.");
      }
      raised.message = text_value(*a[1]).value_or("");
      raised.state = static_cast<int>(number_of(*a[2], "state"));
    }
  } else {
    const std::vector<tsql::ExprPtr>& a = s.values[0];
    const std::string format = text_value(*a[0]).value_or("");
    raised.severity = static_cast<int>(number_of(*a[1], "severity"));
    raised.state = static_cast<int>(number_of(*a[2], "state"));
    std::vector<std::optional<std::string>> args;
    for (size_t i = 3; i < a.size(); ++i) args.push_back(text_value(*a[i]));
    raised.message = raiserror_text(format, args);
    if (raised.severity <= 10) {
      errors_.push_back(ErrorInfo{0, kErrorSource, raised.message, kUserError, "01000"});
      return;
    }
  }
  record_error(raised.number, raised.message, std::string_view());
  last_raised_ = raised;
  if (s.kind == StatementKind::Throw && try_depth_ == 0) {
    last_error_ = raised.number;
    throw BatchEnded{};
  }
}

void SqliteConnection::run_select(const tsql::Statement& s, std::vector<Result>& results) {
  const tsql::VariableTypes types = variable_types();
  tsql::Emitter emitter(catalog_, types);
  const tsql::Query& q = *s.query;
  const std::vector<tsql::SelectItem>& items = q.cores.front().items;
  if (std::any_of(items.begin(), items.end(), [](const tsql::SelectItem& i) { return !i.variable.empty(); })) {
    run_assigning_select(q);
    return;
  }
  if (!q.cores.front().into.empty()) {
    const std::string& target = q.cores.front().into;
    if (catalog_.find(target)) {
      throw TsqlError(kAlreadyExists, "There is already an object named '" + target + "' in the database.");
    }
    tsql::TableInfo table;
    auto [create, insert] = emitter.select_into(q, table);
    db_.exec("SAVEPOINT select_into");
    try {
      db_.exec(create);
      const int64_t n = run_dml(insert);
      db_.exec("RELEASE select_into");
      if (table.temporary) {
        catalog_.add_temporary(std::move(table));
      } else {
        catalog_.refresh();
      }
      Result r;
      r.row_count = n;
      results.push_back(std::move(r));
    } catch (...) {
      db_.rollback_to("select_into");
      throw;
    }
    return;
  }
  results.push_back(read_rowset(emitter.select(q)));
}

// Runs a translated SELECT; the values are read with the column types of its
// translation.
Result SqliteConnection::read_rowset(const tsql::EmittedQuery& eq) {
  sqlite3_stmt* stmt = db_.prepare(eq.sql);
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
  // Only the first rowset of a query_chunks batch is handed over in chunks.
  const std::function<void(const Rowset&)>* take = std::exchange(chunk_taker_, nullptr);
  auto hand_over = [&] {
    try {
      (*take)(r.rowset);
    } catch (...) {
      taker_error_ = std::current_exception();
    }
    r.rowset.rows.clear();
  };
  int rc = SQLITE_DONE;
  const int n = static_cast<int>(eq.columns.size());
  assert(sqlite3_column_count(stmt) == n);  // the translation describes every column it selects
  while (!taker_error_ && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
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
    if (take && r.rowset.rows.size() == kRowsPerChunk) hand_over();
  }
  if (taker_error_) {
    sqlite3_reset(stmt);
    return r;
  }
  if (rc != SQLITE_DONE) db_.fail(stmt);
  sqlite3_reset(stmt);
  if (take) hand_over();
  return r;
}

int64_t SqliteConnection::run_update(const tsql::UpdatePlan& plan) {
  if (!plan.direct.empty()) return run_dml(plan.direct);
  const int n = plan.value_count;
  if (update_tables_.insert(n).second) db_.exec(tsql::create_update_values_table(n));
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

// SELECT @v = expr, ...: the variables take the values of each row in turn.
void SqliteConnection::run_assigning_select(const tsql::Query& q) {
  const tsql::VariableTypes types = variable_types();
  tsql::Emitter emitter(catalog_, types);
  const tsql::AssignmentPlan plan = emitter.assigning_select(q);
  // All rows are read before any is assigned: the steps run statements of their own.
  std::vector<std::vector<OwnedValue>> rows;
  {
    sqlite3_stmt* stmt = db_.prepare(plan.rows);
    const int n = sqlite3_column_count(stmt);
    assert(plan.row_by_row ? n == static_cast<int>(plan.row_parameters.size())
                           : n == static_cast<int>(plan.steps.size()));
    bind(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<OwnedValue> row;
      row.reserve(n);
      for (int i = 0; i < n; ++i) row.emplace_back(sqlite3_column_value(stmt, i));
      // Without steps per row only the last row's values stay.
      if (!plan.row_by_row) rows.clear();
      rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) db_.fail(stmt);
    sqlite3_reset(stmt);
  }
  for (std::vector<OwnedValue>& row : rows) {
    if (!plan.row_by_row) {
      for (size_t i = 0; i < plan.steps.size(); ++i) variables_[plan.steps[i].variable].value = std::move(row[i]);
      continue;
    }
    RowValues values;
    for (size_t i = 0; i < row.size(); ++i) values[plan.row_parameters[i]] = row[i].get();
    for (const tsql::AssignmentPlan::Step& step : plan.steps) {
      variables_[step.variable].value = scalar(step.value_sql, &values);
    }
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
    sqlite3_stmt* stmt = db_.prepare(plan.select_rows);
    assert(sqlite3_column_count(stmt) == static_cast<int>(ncol + 1));  // rowid, then every column
    bind(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<OwnedValue> row;
      row.reserve(ncol + 1);
      for (size_t i = 0; i <= ncol; ++i) row.emplace_back(sqlite3_column_value(stmt, static_cast<int>(i)));
      rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) db_.fail(stmt);
    sqlite3_reset(stmt);
  }

  std::vector<std::string> names;
  for (size_t i = 0; i < ncol; ++i) names.push_back("@__c" + std::to_string(i));
  db_.exec("SAVEPOINT row_update");
  try {
    for (const std::vector<OwnedValue>& row : rows) {
      RowValues before;
      for (size_t i = 0; i < ncol; ++i) before[names[i]] = row[i + 1].get();
      std::vector<OwnedValue> after(row.begin() + 1, row.end());
      for (const tsql::RowUpdatePlan::Step& step : plan.steps) {
        OwnedValue value = scalar(step.value_sql, &before);
        if (!step.variable.empty()) {
          RowValues holder{{"@__value", value.get()}};
          variables_[step.variable].value = scalar(step.variable_sql, &holder);
        }
        if (step.column >= 0) after[step.column] = std::move(value);
      }
      if (!plan.write_row.empty()) {
        RowValues write;
        for (size_t i = 0; i < ncol; ++i) write[names[i]] = after[i].get();
        write["@__rowid"] = row[0].get();
        sqlite3_stmt* stmt = db_.prepare(plan.write_row);
        bind(stmt, &write);
        db_.step_done(stmt);
      }
    }
    db_.exec("RELEASE row_update");
  } catch (...) {
    db_.rollback_to("row_update");
    throw;
  }
  Result r;
  r.row_count = static_cast<int64_t>(rows.size());
  results.push_back(std::move(r));
}

void SqliteConnection::run_create_table(const tsql::Statement& s) {
  if (catalog_.find(s.table)) {
    throw TsqlError(kAlreadyExists, "There is already an object named '" + s.table + "' in the database.");
  }
  const tsql::VariableTypes types = variable_types();
  tsql::Emitter emitter(catalog_, types);
  tsql::TableInfo table;
  try {
    db_.exec(emitter.create_table(s, table));
  } catch (const SqliteFailure& f) {
    // Created by another connection since the catalog was read.
    if (f.message.find("already exists") != std::string::npos) {
      throw TsqlError(kAlreadyExists, "There is already an object named '" + s.table + "' in the database.");
    }
    throw;
  }
  if (table.temporary) {
    catalog_.add_temporary(std::move(table));
  } else {
    catalog_.refresh();
  }
}

void SqliteConnection::run_create_index(const tsql::Statement& s) {
  const tsql::TableInfo* table = catalog_.find(s.table);
  if (!table || table->view) {
    throw TsqlError(kObjectNotFound, "Cannot find the object \"" + s.table +
                                         "\" because it does not exist or you do not have permissions.");
  }
  // The clustered key is the order of the rows: a table has one.
  if (s.clustered && !table->clustered_key.empty()) {
    throw TsqlError(kSecondClusteredIndex, "Cannot create more than one clustered index on table '" + s.table +
                                               "'. Drop the existing clustered index before creating another.");
  }
  const tsql::VariableTypes types = variable_types();
  tsql::Emitter emitter(catalog_, types);
  const std::string sql = emitter.create_index(s, *table);
  try {
    db_.exec(sql);
  } catch (const SqliteFailure& f) {
    if (f.message.find("already exists") != std::string::npos) {
      throw TsqlError(kIndexExists, "The operation failed because an index or statistics with name '" + s.name +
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
      throw TsqlError(kCannotDrop, std::string("Cannot drop the ") + (view ? "view" : "table") + " '" + name +
                                       "', because it does not exist or you do not have permission.");
    }
    // Cached statements may still refer to the table.
    db_.clear_statements();
    db_.exec(std::string("DROP ") + (view ? "VIEW " : "TABLE ") + table->sql_name());
    catalog_.remove(name);
    catalog_.refresh();
  }
}

}  // namespace

std::unique_ptr<Connection> open_sqlite(const std::string& path, OpenMode mode) {
  return std::make_unique<SqliteConnection>(path, mode);
}

std::vector<std::string> translate_batch(Connection& connection, std::string_view batch) {
  auto* sqlite = dynamic_cast<SqliteConnection*>(&connection);
  if (!sqlite) throw std::invalid_argument("translate_batch needs a connection from open_sqlite");
  return sqlite->translate(batch);
}

}  // namespace qomar::db::sqlite
