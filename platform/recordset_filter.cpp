/*
 * Compiles filter criteria text into a tree of nodes, evaluates that tree against each row, and
 * supplies the value comparison shared by filtering and sorting. Parser reads the text one token
 * at a time and appends nodes to Filter::nodes; each child is added before its parent, and each
 * comparison holds a field index and a literal already converted to the field's type.
 * Filter::compile returns the finished filter with root set, and the recordset calls matches on
 * each row while rebuilding its view. compare_values decides whether and how numbers, text, dates
 * and mixed pairs order, and compare_for_sort extends it to a total order for sorting.
 */
#include "platform/recordset_filter.h"

#include <charconv>

#include "platform/automation_error.h"
#include "platform/db/collation.h"
#include "platform/text.h"

namespace qomar {
namespace {

// A number from text, exactly when it has at most four decimals.
std::optional<Variant> number_from_text(std::string_view text) {
  // Text with at most four decimals becomes an exact Currency, e.g. "12.5"; "0.12345" has five
  // decimals and becomes a double. Text that neither parses as Currency nor converts to a double
  // yields no number.
  if (auto exact = Currency::try_parse(text)) {
    // try_parse rounds beyond four decimals; keep such text as a double.
    std::string trimmed = trim(text);
    size_t point = trimmed.find('.');
    if (point == std::string::npos || trimmed.size() - point - 1 <= 4) return Variant(*exact);
  }
  try {
    return Variant(Variant(std::string(text)).to_double());
  } catch (const AutomationError&) {
    return std::nullopt;
  }
}

}  // namespace

namespace detail {
namespace {

// Exact value of a non-Double number at four decimals.
__int128 units_of(const Variant& v) {
  // Scales integers to Currency's unit count, so an Integer and a Currency compare exactly;
  // __int128 leaves room for the multiplication.
  switch (v.type()) {
    case VarType::Currency: return v.to_currency().units();
    default: return static_cast<__int128>(v.to_long()) * Currency::kUnitsPerOne;
  }
}

template <class T>
int order(const T& a, const T& b) {
  // Three-way result built from operator< alone, so T needs nothing more.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// Returns nullopt when the pair has no defined order: either side missing or an object, or a mixed
// pair that does not convert. Numbers compare as doubles when either side is a Double and exactly
// in units otherwise. A Date against text parses the text as a date, and against a non-Boolean
// number reads the number as a serial date. Text against another kind is read as a number and
// compared again.
std::optional<int> compare_values(const Variant& a, const Variant& b) {
  if (a.is_null() || a.is_empty() || b.is_null() || b.is_empty() || a.is_object() || b.is_object()) return std::nullopt;
  if (a.is_numeric() && b.is_numeric()) {
    if (a.type() == VarType::Double || b.type() == VarType::Double) return order(a.to_double(), b.to_double());
    return order(units_of(a), units_of(b));
  }
  // Text compares as the database collation does (letter case, width and trailing
  // blanks ignored, Chinese in pinyin order), so a recordset sorts and filters
  // its rows the way the query that read them would.
  if (a.type() == VarType::String && b.type() == VarType::String) return db::compare_text(a.to_string(), b.to_string());
  if (a.type() == VarType::Date && b.type() == VarType::Date) return order(a.to_date(), b.to_date());
  if (a.type() == VarType::Date || b.type() == VarType::Date) {
    const Variant& other = a.type() == VarType::Date ? b : a;
    std::optional<Date> date;
    if (other.type() == VarType::String) {
      date = Date::try_parse(other.to_string());
    } else if (other.is_numeric() && other.type() != VarType::Boolean) {
      date = Date::from_serial(other.to_double());
    }
    if (!date) return std::nullopt;
    return a.type() == VarType::Date ? order(a.to_date(), *date) : order(*date, b.to_date());
  }
  if (a.type() == VarType::String || b.type() == VarType::String) {
    const Variant& text = a.type() == VarType::String ? a : b;
    auto number = number_from_text(text.to_string());
    if (!number) return std::nullopt;
    // Recurses at most once here: number_from_text yields a Currency or a Double, and the other
    // side is not a String in this branch.
    return a.type() == VarType::String ? compare_values(*number, b) : compare_values(a, *number);
  }
  return std::nullopt;
}

// Turns compare_values into a total order for sorting. Missing values (Null or Empty) come before
// any value and tie with each other. Pairs with no defined order are grouped by VarType, then
// objects tie and anything else compares by its text.
int compare_for_sort(const Variant& a, const Variant& b) {
  bool a_missing = a.is_null() || a.is_empty(), b_missing = b.is_null() || b.is_empty();
  if (a_missing || b_missing) return order(!a_missing, !b_missing);
  if (auto c = compare_values(a, b)) return *c;
  if (a.type() != b.type()) return order(static_cast<int>(a.type()), static_cast<int>(b.type()));
  if (a.is_object()) return 0;
  return order(a.to_string(), b.to_string());
}

}  // namespace detail

namespace {

constexpr const char* kFilterSource = "Recordset";
// Deeper parentheses than criteria are ever written with; far below what
// would exhaust the stack.
constexpr int kMaxNesting = 200;

enum class TokenKind { Name, Text, Number, DateLiteral, Op, Open, Close, End };

struct Token {
  TokenKind kind;
  std::string text;
};

// A recursive-descent parser with one token of lookahead in token_: the constructor reads the
// first token, and each parse_ function leaves token_ on the first token it did not consume. Nodes
// go straight into filter_.nodes and are referred to by index.
class Parser {
 public:
  Parser(std::string_view criteria, const std::vector<Field>& fields, Recordset::Filter& filter)
      : criteria_(criteria), fields_(fields), filter_(filter) {
    advance();
  }

  int parse() {
    int node = parse_or();
    // Anything left after a complete or-expression is an error, e.g. the ")" in "A=1)".
    if (token_.kind != TokenKind::End) fail("unexpected \"" + token_.text + "\"");
    return node;
  }

 private:
  using Filter = Recordset::Filter;

  [[noreturn]] void fail(const std::string& what) const {
    throw AutomationError(hresult::kRecordsetArgument, kFilterSource,
                          "invalid filter \"" + std::string(criteria_) + "\": " + what);
  }

  bool is_keyword(std::string_view word) const { return token_.kind == TokenKind::Name && iequals(token_.text, word); }

  // Reads the token starting at pos_, skipping blanks and tabs; the first character decides the
  // kind. An operator takes at most one more character, giving = < > <= >= <>, and also ==, which
  // parse_comparison then refuses as unknown.
  void advance() {
    while (pos_ < criteria_.size() && (criteria_[pos_] == ' ' || criteria_[pos_] == '\t')) ++pos_;
    if (pos_ >= criteria_.size()) {
      token_ = {TokenKind::End, "end of text"};
      return;
    }
    char c = criteria_[pos_];
    // Any byte with the high bit set counts as a name character, so UTF-8 field names tokenize as
    // names without being decoded.
    auto name_char = [](char ch) {
      return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' ||
             (static_cast<unsigned char>(ch) & 0x80);
    };
    if (c == '(' || c == ')') {
      token_ = {c == '(' ? TokenKind::Open : TokenKind::Close, std::string(1, c)};
      ++pos_;
    } else if (c == '=' || c == '<' || c == '>') {
      size_t start = pos_++;
      if (pos_ < criteria_.size() && (criteria_[pos_] == '=' || (c == '<' && criteria_[pos_] == '>'))) ++pos_;
      token_ = {TokenKind::Op, std::string(criteria_.substr(start, pos_ - start))};
    } else if (c == '\'') {
      std::string text;
      ++pos_;
      while (true) {
        if (pos_ >= criteria_.size()) fail("unterminated text");
        if (criteria_[pos_] == '\'') {
          if (pos_ + 1 < criteria_.size() && criteria_[pos_ + 1] == '\'') {
            text += '\'';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        text += criteria_[pos_++];
      }
      token_ = {TokenKind::Text, text};
    } else if (c == '#') {
      size_t end = criteria_.find('#', pos_ + 1);
      if (end == std::string_view::npos) fail("unterminated date");
      token_ = {TokenKind::DateLiteral, std::string(criteria_.substr(pos_ + 1, end - pos_ - 1))};
      pos_ = end + 1;
    } else if (c == '[') {
      size_t end = criteria_.find(']', pos_ + 1);
      if (end == std::string_view::npos) fail("unterminated [name]");
      token_ = {TokenKind::Name, std::string(criteria_.substr(pos_ + 1, end - pos_ - 1))};
      pos_ = end + 1;
    } else if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+') {
      size_t start = pos_++;
      while (pos_ < criteria_.size() && ((criteria_[pos_] >= '0' && criteria_[pos_] <= '9') || criteria_[pos_] == '.'))
        ++pos_;
      token_ = {TokenKind::Number, std::string(criteria_.substr(start, pos_ - start))};
    } else if (name_char(c)) {
      size_t start = pos_;
      while (pos_ < criteria_.size() && name_char(criteria_[pos_])) ++pos_;
      token_ = {TokenKind::Name, std::string(criteria_.substr(start, pos_ - start))};
    } else {
      fail("unexpected character '" + std::string(1, c) + "'");
    }
  }

  static Filter::Node combine(Filter::Kind kind, int left, int right) {
    Filter::Node node;
    node.kind = kind;
    node.left = left;
    node.right = right;
    return node;
  }

  int add(Filter::Node node) {
    filter_.nodes.push_back(std::move(node));
    // Returns an index rather than a reference, since indices stay valid as the vector grows.
    return static_cast<int>(filter_.nodes.size() - 1);
  }

  // "a and b and c" becomes a and (b and c): evaluate() follows the right side
  // of a chain in a loop, so that a chain of any length nests no calls.
  int chain(Filter::Kind kind, const std::vector<int>& terms) {
    int node = terms.back();
    // Builds from the right: for terms t0, t1, t2 it first makes n = Kind(t1, t2), then Kind(t0,
    // n). `i-- > 0` counts from size-2 down to 0, and a single term is returned unchanged.
    for (size_t i = terms.size() - 1; i-- > 0;) node = add(combine(kind, terms[i], node));
    return node;
  }

  int parse_or() {
    std::vector<int> terms{parse_and()};
    // and is parsed one level below or, so "A=1 or B=2 and C=3" groups as A=1 or (B=2 and C=3).
    while (is_keyword("or")) {
      advance();
      terms.push_back(parse_and());
    }
    return chain(Filter::Kind::Or, terms);
  }

  int parse_and() {
    std::vector<int> terms{parse_primary()};
    while (is_keyword("and")) {
      advance();
      terms.push_back(parse_primary());
    }
    return chain(Filter::Kind::And, terms);
  }

  int parse_primary() {
    if (token_.kind == TokenKind::Open) {
      // Each level of parentheses nests calls here and in evaluate().
      if (++depth_ > kMaxNesting) fail("parentheses nested more than " + std::to_string(kMaxNesting) + " deep");
      advance();
      int node = parse_or();
      if (token_.kind != TokenKind::Close) fail("missing \")\"");
      advance();
      --depth_;
      return node;
    }
    return parse_comparison();
  }

  int parse_comparison() {
    // Field names match case-insensitively and the first match wins; the field is stored by index
    // so evaluate reads values[node.field] directly.
    if (token_.kind != TokenKind::Name) fail("expected a field name, found \"" + token_.text + "\"");
    std::string name = token_.text;
    size_t field = fields_.size();
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (iequals(fields_[i].name, name)) {
        field = i;
        break;
      }
    }
    if (field == fields_.size()) fail("unknown field \"" + name + "\"");
    advance();

    Filter::Node node;
    node.field = field;
    if (token_.kind == TokenKind::Op) {
      static const std::pair<const char*, Filter::Op> kOps[] = {
          {"=", Filter::Op::Equal},   {"<>", Filter::Op::NotEqual},  {"<", Filter::Op::Less},
          {">", Filter::Op::Greater}, {"<=", Filter::Op::LessEqual}, {">=", Filter::Op::GreaterEqual}};
      bool known = false;
      for (const auto& [text, op] : kOps) {
        if (token_.text == text) {
          node.op = op;
          known = true;
        }
      }
      if (!known) fail("unknown operator \"" + token_.text + "\"");
    } else if (is_keyword("like")) {
      node.op = Filter::Op::Like;
    } else {
      fail("expected an operator after \"" + name + "\"");
    }
    advance();
    // The value is read after the operator because null is allowed only with = and <>, and like
    // needs quoted text. The pattern is lowercased once here, so evaluate lowercases only the
    // row's text.
    node.literal = read_literal(fields_[field], node.op);
    if (node.op == Filter::Op::Like) node.pattern = to_lower_ascii(node.literal.to_string());
    // Consumes the value token, leaving token_ on whatever follows the comparison.
    advance();
    return add(std::move(node));
  }

  // The value token, converted to the field's type where the field has one.
  Variant read_literal(const Field& field, Filter::Op op) {
    // Converts the literal once, at compile time, so that evaluate compares like with like: for a
    // numeric field '12' becomes the number 12, and for a Date field text becomes a date. Any
    // conversion that throws is reported as a filter error naming the field.
    const FieldType type = field.type;
    Variant literal;
    switch (token_.kind) {
      case TokenKind::Text: literal = Variant(token_.text); break;
      case TokenKind::Number: {
        // A number becomes the narrowest exact kind: no decimals and a magnitude within int32
        // gives a 32-bit integer, up to four decimals gives Currency, more gives a double; e.g. 7
        // -> integer, 7.25 -> Currency, 7.12345 -> double. A number that Currency::try_parse
        // refuses is an error, even one that would have gone to a double.
        auto exact = Currency::try_parse(token_.text);
        size_t point = token_.text.find('.');
        size_t decimals = point == std::string::npos ? 0 : token_.text.size() - point - 1;
        if (!exact) fail("bad number \"" + token_.text + "\"");
        if (decimals > 4) {
          literal = Variant(Variant(token_.text).to_double());
        } else if (decimals == 0 && exact->units() % Currency::kUnitsPerOne == 0 &&
                   std::abs(exact->units() / Currency::kUnitsPerOne) <= 2147483647) {
          literal = Variant(static_cast<int32_t>(exact->units() / Currency::kUnitsPerOne));
        } else {
          literal = Variant(*exact);
        }
        break;
      }
      case TokenKind::DateLiteral: {
        auto date = Date::try_parse(token_.text);
        if (!date) fail("bad date #" + token_.text + "#");
        literal = Variant(*date);
        break;
      }
      case TokenKind::Name:
        if (is_keyword("true") || is_keyword("false")) {
          literal = Variant(is_keyword("true"));
        } else if (is_keyword("null")) {
          if (op != Filter::Op::Equal && op != Filter::Op::NotEqual) fail("null compares only with = or <>");
          // Returns before the field conversion; evaluate treats a null literal as an is-null or
          // is-not-null test.
          return Variant::null();
        } else {
          fail("expected a value, found \"" + token_.text + "\"");
        }
        break;
      // Reached for an operator, a parenthesis or the end of the text where a value was expected.
      default: fail("expected a value, found \"" + token_.text + "\"");
    }
    if (op == Filter::Op::Like) {
      if (literal.type() != VarType::String) fail("like needs a quoted pattern");
      return literal;
    }
    try {
      switch (type) {
        case FieldType::Boolean: return Variant(literal.to_bool());
        case FieldType::Date: return literal.type() == VarType::String ? Variant(literal.to_date()) : literal;
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Double:
        case FieldType::Currency:
          if (literal.type() == VarType::String) {
            auto number = number_from_text(literal.to_string());
            if (!number) fail("'" + literal.to_string() + "' is not a number for field \"" + field.name + "\"");
            return *number;
          }
          return literal;
        case FieldType::Text:
        case FieldType::Variant: return literal;
      }
    } catch (const AutomationError&) {
      fail("'" + literal.to_string() + "' does not compare with field \"" + field.name + "\"");
    }
    return literal;
  }

  // These refer to the caller's criteria and field list, which compile keeps alive for as long as
  // the parser runs.
  std::string_view criteria_;
  const std::vector<Field>& fields_;
  Filter& filter_;
  size_t pos_ = 0;
  Token token_{TokenKind::End, ""};
  int depth_ = 0;  // parentheses open around the current token
};

// * and % match any run of characters. One pass that goes back only to the
// last wildcard: time at most the product of the lengths, and no recursion
// (trying every split at every wildcard took exponential time).
bool like(std::string_view text, std::string_view pattern) {
  auto wildcard = [&](size_t at) { return at < pattern.size() && (pattern[at] == '*' || pattern[at] == '%'); };
  size_t t = 0;
  size_t p = 0;
  size_t star = std::string_view::npos;  // the last wildcard passed
  size_t star_text = 0;                  // where the text resumes when going back to it
  // Compares byte by byte; callers lowercase both sides first. Example with text "abxc" and
  // pattern "a*c": a matches, then * records star=1 and star_text=1. c fails against b, so t
  // resumes at 2 and fails against x, then resumes at 3 and matches c; both are used up, so the
  // text matches.
  while (t < text.size()) {
    if (wildcard(p)) {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (wildcard(p)) ++p;
  return p == pattern.size();
}

}  // namespace

std::shared_ptr<const Recordset::Filter> Recordset::Filter::compile(std::string_view criteria,
                                                                    const std::vector<Field>& fields) {
  // A parse error throws out of the Parser, and the partly built filter is freed with its
  // shared_ptr.
  auto filter = std::make_shared<Filter>();
  Parser parser(criteria, fields, *filter);
  filter->root = parser.parse();
  return filter;
}

bool Recordset::Filter::matches(const std::vector<Variant>& values) const { return evaluate(root, values); }

// Only the left side of an and/or recurses, while the right side continues in the loop, so call
// depth grows with parentheses, not with chain length. A false left ends an and with false, and a
// true left ends an or with true.
bool Recordset::Filter::evaluate(int index, const std::vector<Variant>& values) const {
  // A chain of and/or continues on its right side (see Parser::chain).
  while (nodes[static_cast<size_t>(index)].kind != Kind::Compare) {
    const Node& link = nodes[static_cast<size_t>(index)];
    const bool left = evaluate(link.left, values);
    if (link.kind == Kind::And ? !left : left) return left;
    index = link.right;
  }
  const Node& node = nodes[static_cast<size_t>(index)];
  const Variant& value = values[node.field];
  bool missing = value.is_null() || value.is_empty();
  // A null literal tests for a missing value: = null matches Null or Empty, and <> null matches
  // anything else. Every other comparison fails on a missing value, so A <> 1 does not match a
  // Null A.
  if (node.literal.is_null()) return node.op == Op::Equal ? missing : !missing;
  if (missing) return false;
  if (node.op == Op::Like) {
    // Trailing blanks of the value are dropped before matching, so a padded 'ab  ' still matches
    // like 'ab'.
    std::string text = rtrim(value.to_string());
    return like(to_lower_ascii(text), node.pattern);
  }
  auto c = detail::compare_values(value, node.literal);
  // A pair with no defined order, such as non-numeric text against a number, matches no operator,
  // <> included.
  if (!c) return false;
  switch (node.op) {
    case Op::Equal: return *c == 0;
    case Op::NotEqual: return *c != 0;
    case Op::Less: return *c < 0;
    case Op::Greater: return *c > 0;
    case Op::LessEqual: return *c <= 0;
    case Op::GreaterEqual: return *c >= 0;
    case Op::Like: break;
  }
  return false;
}

}  // namespace qomar
