/*
 * Serves the SystemProfile automation object: GetList and GetSysProfile each open the descriptor
 * database named by sdsn and query the settings tables, while invoke dispatches late-bound calls
 * by name through a method table built once. Caller text never enters GetList's SQL, because
 * parse_key_filter accepts only a key comparison against one quoted literal, take_quoted unescapes
 * that literal, and the value is bound as a parameter beside a fixed comparison word.
 */
#include "components/system_profile.h"

#include <optional>

#include "components/component_database.h"
#include "platform/text.h"

namespace qomar::components {
namespace {

struct KeyFilter {
  std::string comparison;  // "like" or "="
  std::string value;
};

// Reads "'text'" at the start of `rest` (with '' for a quote) and consumes it.
std::optional<std::string> take_quoted(std::string_view& rest) {
  // Fails unless the text opens with a quote; rest is changed only once a closing quote is found,
  // so on every failure the caller's view is left as it was.
  if (rest.empty() || rest.front() != '\'') return std::nullopt;
  std::string value;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] != '\'') {
      value += rest[i];
    } else if (i + 1 < rest.size() && rest[i + 1] == '\'') {
      // A doubled quote stands for one quote and its second half is skipped: 'it''s' yields it's.
      value += '\'';
      ++i;
    } else {
      // A single quote closes the literal; everything through it is consumed, so the caller can
      // test whether anything follows.
      rest.remove_prefix(i + 1);
      return value;
    }
  }
  return std::nullopt;
}

std::optional<KeyFilter> parse_key_filter(std::string_view filter) {
  const std::string trimmed = trim(filter);
  std::string_view rest = trimmed;
  if (rest.size() < 4 || !iequals(rest.substr(0, 4), "FKey")) return std::nullopt;
  rest.remove_prefix(4);
  // ltrim returns a new string, and after_key keeps it alive for the rest of the function because
  // rest views it.
  const std::string after_key = ltrim(rest);
  rest = after_key;
  KeyFilter parsed;
  // like needs a following blank so that a longer word is not taken for it; only the four letters
  // are consumed, and the trim below drops the blank. Example: FKey like 'A%' leaves 'A%'.
  if (rest.size() > 4 && iequals(rest.substr(0, 4), "like") && rest[4] == ' ') {
    parsed.comparison = "like";
    rest.remove_prefix(4);
  } else if (!rest.empty() && rest.front() == '=') {
    parsed.comparison = "=";
    rest.remove_prefix(1);
  } else {
    return std::nullopt;
  }
  const std::string value_text = trim(rest);
  std::string_view value_rest = value_text;
  std::optional<std::string> value = take_quoted(value_rest);
  // Any text after the closing quote, such as a second condition, rejects the whole filter.
  if (!value || !value_rest.empty()) return std::nullopt;
  parsed.value = *value;
  return parsed;
}

}  // namespace

std::shared_ptr<Recordset> SystemProfile::GetList(const std::string& sdsn, const std::string& filter) {
  std::string statement = "select FCategory, FKey, FValue from t_RP_SystemProfile";
  std::vector<db::Value> params;
  // An all-blank filter selects every row; otherwise an unparsable filter throws before any
  // connection is opened.
  if (!trim(filter).empty()) {
    std::optional<KeyFilter> key_filter = parse_key_filter(filter);
    if (!key_filter) {
      throw AutomationError(hresult::kInvalidArgument, std::string(kProgId),
                            "GetList accepts only a filter FKey like '...' or FKey = '...', not: " + trim(filter));
    }
    // Only the fixed comparison word enters the text: FKey like 'AR%' becomes where FKey like ?
    // with AR% bound.
    statement += " where FKey " + key_filter->comparison + " ?";
    params.emplace_back(key_filter->value);
  }
  statement += " order by FKey";
  auto connection = open_descriptor_database(sdsn);
  return Recordset::from_rowset(query_rows(*connection, statement, params));
}

std::string SystemProfile::GetSysProfile(const std::string& sdsn, const std::string& category, const std::string& key,
                                         int32_t /*flag*/) {
  auto connection = open_descriptor_database(sdsn);
  // The ARP branch compares UPPER(FCategory) with a literal, so stored categories match in any
  // case; the other branch compares the category as given.
  const db::Rowset rows =
      iequals(category, "ARP")
          ? query_rows(*connection, "select FValue from t_RP_SystemProfile where UPPER(FCategory) = 'ARP' and FKey = ?",
                       {key})
          : query_rows(*connection, "select FValue from t_SystemProfile where FCategory = ? and FKey = ?",
                       {category, key});
  // When several rows share a category and key, the value used is whichever the server returns
  // first, since no order is set.
  if (rows.rows.empty()) return "";
  return nz(Variant::from_db(rows.rows.front().front()), "").to_string("FValue");
}

const MethodTable<SystemProfile>& SystemProfile::method_table() {
  // Built once on first use; strFilter defaults to the empty text, which GetList reads as no
  // filter, and lFlag defaults to 0.
  static const MethodTable<SystemProfile> table =
      MethodTable<SystemProfile>()
          .add({"GetList", {{"sdsn", "String"}, {"strFilter", "String", false, true, Variant("")}}, "Recordset"},
               [](SystemProfile& self, std::vector<Variant>& args) {
                 return Variant(self.GetList(args[0].to_string("sdsn"), args[1].to_string("strFilter")));
               })
          .add({"GetSysProfile",
                {{"sdsn", "String"},
                 {"sCategory", "String"},
                 {"sKey", "String"},
                 {"lFlag", "Long", false, true, Variant(int32_t{0})}},
                "String"},
               [](SystemProfile& self, std::vector<Variant>& args) {
                 return Variant(self.GetSysProfile(args[0].to_string("sdsn"), args[1].to_string("sCategory"),
                                                   args[2].to_string("sKey"), args[3].to_long("lFlag")));
               });
  return table;
}

Variant SystemProfile::invoke(std::string_view method, std::vector<Variant>& args) {
  return method_table().invoke(*this, kProgId, method, args);
}

}  // namespace qomar::components
