// Built-ins that people's T-SQL uses and the reports do not: characters and
// their codes, repeated and quoted text, CONCAT, TRIM, DATALENGTH,
// logarithms, CHOOSE, ISDATE and the datetime constructors. Each entry translates a call into
// SQLite SQL over the backend's functions (functions_scalar.cpp).
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sqlite/emitter/emitter_internal.h"

#include "platform/db/column_size.h"

namespace qomar::db::tsql {

// Calls holds one static translator per built-in. Each evaluates the call's arguments through the
// emitter and returns a Value whose sql is SQLite text and whose type is the T-SQL result type.
// The translators are reached only through the kEntries table below.
struct Emitter::ScalarBuiltins::Calls {
  // Binds the result to the call expression e, its type and its SQL. nullable is left at Value's
  // default; translators whose SQL can never yield NULL set it to false afterwards.
  static Value typed(const Expr& e, const TypeRef& type, std::string sql) {
    Value v;
    v.expr = &e;
    v.type = type;
    v.sql = std::move(sql);
    return v;
  }

  // Float result type shared by EXP, LOG, LOG10 and PI; their arguments are converted to it with
  // assign before being passed on.
  static TypeRef float_type() { return TypeRef{SqlType::Float, 0, 53, 0}; }

  static Value char_of(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.arguments(e, scope);
    // The code argument goes through int_argument, so the backend always receives an integer
    // expression; the result is a single character.
    return typed(e, TypeRef::varchar(1), "tsql_char(" + em.int_argument(a[0]) + ")");
  }

  static Value nchar_of(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.arguments(e, scope);
    return typed(e, TypeRef::nvarchar(1), "tsql_nchar(" + em.int_argument(a[0]) + ")");
  }

  static Value ascii(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.text_arguments(e, scope);
    // ASCII goes to the backend's tsql_ascii, while UNICODE below uses SQLite's built-in
    // unicode(), which gives the code point of the first character.
    return typed(e, TypeRef::integer(), "tsql_ascii(" + a[0].sql + ")");
  }

  static Value unicode(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.text_arguments(e, scope);
    return typed(e, TypeRef::integer(), "unicode(" + a[0].sql + ")");
  }

  // REPLICATE(s, n): as long as varchar(8000) or nvarchar(4000) holds, unless
  // s is of a max type.
  static Value replicate(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.text_arguments(e, scope);
    const bool unicode = a[0].type.is_unicode_text();
    // A text argument with a negative length is a max type; REPLICATE then declares a max result
    // and passes -1 as the limit.
    const bool unlimited = a[0].type.is_text() && a[0].type.length < 0;
    // Example: varchar(10) gives limit 8000 and varchar(8000); nvarchar(20) gives 4000 and
    // nvarchar(4000); nvarchar(max) gives -1 and nvarchar(max). The same limit goes to
    // tsql_replicate as its third argument, so the SQL and the declared type use one number.
    const int limit = unlimited ? -1 : unicode ? 4000 : 8000;
    const TypeRef type = unicode ? TypeRef::nvarchar(limit) : TypeRef::varchar(limit);
    return typed(e, type,
                 "tsql_replicate(" + a[0].sql + "," + em.int_argument(a[1]) + "," + std::to_string(limit) + ")");
  }

  // CONCAT: NULL adds nothing, every value is added as its text.
  static Value concat(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.text_arguments(e, scope);
    bool unicode = false, unlimited = false;
    std::string sql = "(";
    for (size_t i = 0; i < a.size(); ++i) {
      unicode = unicode || a[i].type.is_unicode_text();
      unlimited = unlimited || (a[i].type.is_text() && a[i].type.length < 0);
      // SQLite's || yields NULL if any operand is NULL, so each argument is wrapped in
      // ifnull(x,''). For example, CONCAT('a', NULL, 'b') becomes (ifnull('a','') ||
      // ifnull(NULL,'') || ifnull('b','')), which is 'ab'.
      sql += (i ? " || " : "") + std::string("ifnull(") + a[i].sql + ",'')";
    }
    sql += ")";
    // Any unicode argument makes the result nvarchar, and any max argument makes it max; otherwise
    // the length is 4000 or 8000.
    const TypeRef type = unicode ? TypeRef::nvarchar(unlimited ? -1 : 4000) : TypeRef::varchar(unlimited ? -1 : 8000);
    Value v = typed(e, type, sql);
    // The ifnull wrapping means the concatenation can never be NULL.
    v.nullable = false;
    return v;
  }

  // DATALENGTH(x): the bytes of the value as SQL Server stores it; NULL for NULL.
  static Value datalength(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.arguments(e, scope);
    const TypeRef& t = a[0].type;
    // A bare NULL literal has no type to measure, so the result is a typed SQL NULL.
    if (t.null_literal) return typed(e, TypeRef::integer(), "NULL");
    if (t.is_text()) {
      // Text length depends on the value, so the backend measures it; the second argument is 1 for
      // unicode text and 0 otherwise.
      return typed(e, TypeRef::integer(), "tsql_datalength_text(" + a[0].sql + (t.is_unicode_text() ? ",1)" : ",0)"));
    }
    // Other types take their fixed byte size from column_size.h; a size of 0 means no fixed size
    // is known, and the call is rejected.
    const int bytes = fixed_size(t.type, t.precision);
    if (bytes == 0) fail(kNotSupported, "DATALENGTH of a value of type " + type_name(t) + " is not supported.");
    // The CASE keeps a NULL value giving NULL instead of the byte count.
    return typed(e, TypeRef::integer(),
                 "(CASE WHEN " + a[0].sql + " IS NULL THEN NULL ELSE " + std::to_string(bytes) + " END)");
  }

  static Value trim(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.text_arguments(e, scope);
    // The argument's text type, length included, carries over to the result; a non-text argument
    // falls back to varchar(8000). The ' ' argument makes SQLite trim only spaces from both ends.
    const TypeRef type = a[0].type.is_text() ? a[0].type : TypeRef::varchar(8000);
    return typed(e, type, "trim(" + a[0].sql + ",' ')");
  }

  static Value exp(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.arguments(e, scope);
    return typed(e, float_type(), "tsql_exp(" + em.assign(a[0], float_type()) + ")");
  }

  // LOG(x [, base]) and LOG10(x).
  static Value log(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.arguments(e, scope);
    // The function name comes from the call: LOG becomes tsql_log and LOG10 becomes tsql_log10.
    std::string sql = "tsql_" + e.name + "(" + em.assign(a[0], float_type());
    // Only LOG's entry allows a second argument, the base, which is converted to float like x.
    if (a.size() > 1) sql += "," + em.assign(a[1], float_type());
    return typed(e, float_type(), sql + ")");
  }

  static Value pi(Emitter&, const Expr& e, const Scope&) {
    // A constant literal, so the result is never NULL.
    Value v = typed(e, float_type(), "3.141592653589793");
    v.nullable = false;
    return v;
  }

  // CHOOSE(i, a, b, ...): the i-th value, NULL for an i out of the list.
  static Value choose(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.arguments(e, scope);
    TypeRef type = TypeRef::null();
    // The result type is unified over the choices only, starting from the null type; the index
    // a[0] takes no part in it.
    for (size_t i = 1; i < a.size(); ++i) type = unify(type, a[i].type);
    std::string sql = "(CASE " + em.int_argument(a[0]);
    // Each choice is coerced to the unified type. The CASE has no ELSE, so an index matching no
    // WHEN gives NULL. For example, CHOOSE(3,'a','b') becomes (CASE 3 WHEN 1 THEN 'a' WHEN 2 THEN
    // 'b' END), which is NULL.
    for (size_t i = 1; i < a.size(); ++i) sql += " WHEN " + std::to_string(i) + " THEN " + em.coerce(a[i], type);
    return typed(e, type, sql + " END)");
  }

  static Value quotename(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.text_arguments(e, scope);
    // Without a second argument, the quote character defaults to the SQL string literal '['.
    const std::string quote = a.size() > 1 ? a[1].sql : std::string("'['");
    return typed(e, TypeRef::nvarchar(258), "tsql_quotename(" + a[0].sql + "," + quote + ")");
  }

  static Value isdate(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.text_arguments(e, scope);
    Value v = typed(e, TypeRef::integer(), "tsql_isdate(" + a[0].sql + ")");
    v.nullable = false;
    return v;
  }

  // DATETIMEFROMPARTS (7 parts) and SMALLDATETIMEFROMPARTS (5 parts).
  static Value from_parts(Emitter& em, const Expr& e, const Scope& scope) {
    // The parts are passed in call order, each as an integer expression, to the backend function
    // named after the call.
    auto a = em.arguments(e, scope);
    std::string sql = "tsql_" + e.name + "(";
    for (size_t i = 0; i < a.size(); ++i) sql += (i ? "," : "") + em.int_argument(a[i]);
    const bool small = e.name == "smalldatetimefromparts";
    return typed(e, small ? TypeRef::of(SqlType::SmallDateTime) : TypeRef::datetime(), sql + ")");
  }

  // DATEFROMPARTS, TIMEFROMPARTS and DATETIME2FROMPARTS; the last two end
  // with the precision, which must be an integer literal of 0 to 7.
  static Value precise_from_parts(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.arguments(e, scope);
    std::string sql = "tsql_" + e.name + "(";
    for (size_t i = 0; i < a.size(); ++i) sql += (i ? "," : "") + em.int_argument(a[i]);
    // DATEFROMPARTS has no precision, so it returns before the literal check.
    if (e.name == "datefromparts") return typed(e, TypeRef::of(SqlType::Date), sql + ")");
    const Expr& last = *e.args.back();
    // text.size() > 1 rejects any multi-digit literal, so only single digits 0 to 7 pass.
    if (last.kind != ExprKind::Literal || last.literal != LiteralKind::Integer || last.text.size() > 1 ||
        last.text[0] > '7') {
      fail(kInvalidScale, "The precision of " + e.name + " must be an integer literal from 0 to 7.");
    }
    const SqlType type = e.name == "timefromparts" ? SqlType::Time : SqlType::DateTime2;
    // The precision digit becomes the type's precision: the literal 3 gives '3' - '0' = 3, so
    // DATETIME2FROMPARTS(..., 3) is typed datetime2(3). The digit has already been passed to the
    // backend among the integer arguments.
    return typed(e, TypeRef::precise_time(type, last.text[0] - '0'), sql + ")");
  }

  // SYSDATETIME, SYSUTCDATETIME and SYSDATETIMEOFFSET: now, to 100 ns.
  static Value sysdatetime(Emitter&, const Expr& e, const Scope&) {
    const bool offset = e.name == "sysdatetimeoffset";
    // Chooses the backend's mode as a quoted SQL literal: 'offset', 'utc' or 'local'. Precision 7
    // matches the 100 ns resolution.
    const char* kind = offset ? "'offset'" : e.name == "sysutcdatetime" ? "'utc'" : "'local'";
    Value v = typed(e, TypeRef::precise_time(offset ? SqlType::DateTimeOffset : SqlType::DateTime2, 7),
                    std::string("tsql_sysdatetime(") + kind + ")");
    v.nullable = false;
    return v;
  }

  // ERROR_NUMBER() ... in a CATCH block: the connection binds the caught
  // error's parts ($error_number ...); NULL outside one.
  static Value error_part(Emitter&, const Expr& e, const Scope&) {
    const bool message = e.name == "error_message";
    // The SQL is a parameter named after the function, for example $error_number for ERROR_NUMBER.
    // ERROR_MESSAGE is nvarchar(4000) and the rest are integer. nullable is not cleared, because
    // the value is NULL outside a CATCH block.
    return typed(e, message ? TypeRef::nvarchar(4000) : TypeRef::integer(), "$" + e.name);
  }

  // ISNUMERIC: a number is numeric, a date is not, text when it reads as one.
  static Value isnumeric(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.arguments(e, scope);
    const TypeRef& t = a[0].type;
    std::string sql = "tsql_isnumeric(" + a[0].sql + ")";
    // The checks run in order and the later one wins: date and time types are constant 0.
    if (t.is_datetime() || t.is_precise_time()) sql = "0";
    // Exact numbers are 1 unless the value is NULL, when they are 0. Text, floats and NULL
    // literals keep the runtime tsql_isnumeric check.
    if (t.is_exact() && !t.null_literal) sql = "(CASE WHEN " + a[0].sql + " IS NULL THEN 0 ELSE 1 END)";
    Value v = typed(e, TypeRef::integer(), sql);
    v.nullable = false;
    return v;
  }

  // CONCAT_WS(separator, a, b, ...): the values that are not NULL, joined.
  static Value concat_ws(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.text_arguments(e, scope);
    bool unicode = false;
    std::string sql = "tsql_concat_ws(";
    for (size_t i = 0; i < a.size(); ++i) {
      unicode = unicode || a[i].type.is_unicode_text();
      // The separator a[0] is passed along with the values, and a unicode separator also makes the
      // result nvarchar.
      sql += (i ? "," : "") + a[i].sql;
    }
    Value v = typed(e, unicode ? TypeRef::nvarchar(4000) : TypeRef::varchar(8000), sql + ")");
    v.nullable = false;
    return v;
  }

  // FORMAT(value, format [, culture]): numbers and dates under en-US, the
  // only culture the embedded database has.
  static Value format(Emitter& em, const Expr& e, const Scope& scope) {
    auto a = em.arguments(e, scope);
    if (a.size() > 2) {
      const Expr& culture = *e.args[2];
      // The culture is checked only when it is a string literal, compared case-insensitively, so
      // 'EN-us' passes. A culture given by a variable or expression is rejected even if it would
      // hold en-US.
      const bool en_us = (culture.kind == ExprKind::Literal &&
                          (culture.literal == LiteralKind::String || culture.literal == LiteralKind::UnicodeString) &&
                          to_lower(culture.text) == "en-us");
      if (!en_us) fail(kNotSupported, "FORMAT with a culture other than 'en-US' is not supported.");
    }
    const TypeRef& t = a[0].type;
    std::string value = a[0].sql, kind = "0";
    if (t.is_datetime() || t.is_precise_time()) {
      // Date and time values send their type name to the backend as a quoted literal. For all
      // other values, kind stays '0'.
      kind = "'" + type_name(t) + "'";
    } else if (t.is_exact() && !t.null_literal) {
      // Exact numbers are first turned to text by exact_text; other numeric values pass unchanged,
      // and any non-numeric type is rejected.
      value = em.exact_text(a[0], -1);
    } else if (!t.is_numeric()) {
      fail(kInvalidArgumentType,
           "Argument data type " + type_name(t) + " is invalid for argument 1 of format function.");
    }
    return typed(e, TypeRef::nvarchar(4000), "tsql_format(" + value + "," + a[1].sql + "," + kind + ")");
  }

  // NEWID: a GUID as its text (the embedded database has no uniqueidentifier).
  static Value newid(Emitter&, const Expr& e, const Scope&) {
    // The GUID text has 36 characters, and the result is never NULL.
    Value v = typed(e, TypeRef::varchar(36), "tsql_newid()");
    v.nullable = false;
    return v;
  }

  static Value getutcdate(Emitter&, const Expr& e, const Scope&) {
    // SQLite's strftime with 'now' gives UTC time, and %f gives seconds with milliseconds;
    // tsql_to_datetime then converts that text to the datetime form.
    return typed(e, TypeRef::datetime(), "tsql_to_datetime(strftime('%Y-%m-%d %H:%M:%f','now'))");
  }
};

// Each row pairs a lowercase name with two argument counts and its translator; one translator can
// serve several names and tells them apart by e.name. The rows are kept in alphabetical order.
const Emitter::ScalarBuiltins::Entry Emitter::ScalarBuiltins::kEntries[] = {
    {"ascii", 1, 1, Calls::ascii},
    {"char", 1, 1, Calls::char_of},
    {"choose", 2, 255, Calls::choose},
    {"concat", 2, 254, Calls::concat},
    {"concat_ws", 3, 254, Calls::concat_ws},
    {"datalength", 1, 1, Calls::datalength},
    {"datefromparts", 3, 3, Calls::precise_from_parts},
    {"datetime2fromparts", 8, 8, Calls::precise_from_parts},
    {"datetimefromparts", 7, 7, Calls::from_parts},
    {"error_message", 0, 0, Calls::error_part},
    {"error_number", 0, 0, Calls::error_part},
    {"error_severity", 0, 0, Calls::error_part},
    {"error_state", 0, 0, Calls::error_part},
    {"exp", 1, 1, Calls::exp},
    {"format", 2, 3, Calls::format},
    {"getutcdate", 0, 0, Calls::getutcdate},
    {"isdate", 1, 1, Calls::isdate},
    {"isnumeric", 1, 1, Calls::isnumeric},
    {"log", 1, 2, Calls::log},
    {"log10", 1, 1, Calls::log},
    {"nchar", 1, 1, Calls::nchar_of},
    {"newid", 0, 0, Calls::newid},
    {"pi", 0, 0, Calls::pi},
    {"quotename", 1, 2, Calls::quotename},
    {"replicate", 2, 2, Calls::replicate},
    {"smalldatetimefromparts", 5, 5, Calls::from_parts},
    {"sysdatetime", 0, 0, Calls::sysdatetime},
    {"sysdatetimeoffset", 0, 0, Calls::sysdatetime},
    {"sysutcdatetime", 0, 0, Calls::sysdatetime},
    {"timefromparts", 5, 5, Calls::precise_from_parts},
    {"trim", 1, 1, Calls::trim},
    {"unicode", 1, 1, Calls::unicode},
};

// A linear scan with exact comparison, so a name finds its entry only when spelled as in kEntries;
// an unknown name returns nullptr.
const Emitter::ScalarBuiltins::Entry* Emitter::ScalarBuiltins::find(std::string_view name) {
  for (const Entry& entry : kEntries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace qomar::db::tsql
