/*
 * Builds the facts a report shows besides its tables: title, method, language, run time, the
 * parameters as caption and value pairs, and the money decimals. report_facts walks the call's
 * property dictionary twice. The first pass finds range ends whose start is also present; the
 * second emits every other entry with its option's caption and its value in words, folding a
 * range's end into its start's line. Currency names and decimals come from a query that currency
 * makes on a connection it opens for each lookup.
 */
#include "outputs/report_facts.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "frame/cparse.h"
#include "outputs/words.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/text.h"

namespace qomar::outputs {
namespace {

struct Currency {
  int decimals = 2;
  std::string name;
};

// The currency `id` of the call's database; the base currency (id 1) for
// all currencies; 2 decimals when the database does not say.
Currency currency(const std::string& sdsn, int64_t id) {
  // An id of 0 or below asks for id 1. A missing row keeps 2 decimals and an empty name. A
  // non-integer FScale also keeps 2, while an integer one is held to 0..10, so 12 gives 10.
  frame::CParse descriptor;
  descriptor.ParseString(sdsn);
  auto cn = db::open_connection(descriptor.ConStr());
  const db::Rowset rows = db::first_rowset(
      cn->execute("select FScale, FName from t_Currency where FCurrencyID = ?", {id > 0 ? id : int64_t{1}}));
  Currency found;
  if (rows.rows.empty()) return found;
  if (const auto* scale = std::get_if<int64_t>(&rows.rows.front()[0])) {
    found.decimals = static_cast<int>(std::clamp<int64_t>(*scale, 0, 10));
  }
  if (const auto* name = std::get_if<std::string>(&rows.rows.front()[1])) found.name = *name;
  return found;
}

// An absent, null or empty CurrencyID gives none, and the caller then falls back to id 1.
std::optional<int64_t> currency_id(const Dictionary& prop) {
  if (!prop.exists("CurrencyID")) return std::nullopt;
  const Variant& id = prop.get("CurrencyID");
  if (id.is_null() || id.is_empty()) return std::nullopt;
  return id.to_long("CurrencyID");
}

// The text must be strictly longer than the suffix, so a key that is only "From" is not a range
// start; the comparison ignores case.
bool ends_with_ci(std::string_view text, std::string_view suffix) {
  return text.size() > suffix.size() && iequals(text.substr(text.size() - suffix.size()), suffix);
}

// The key that ends the range `key` begins ("DateFrom" -> "DateTo",
// "iStartYear" -> "iEndYear"), or empty.
std::string range_end_key(std::string_view key) {
  if (ends_with_ci(key, "From")) return std::string(key.substr(0, key.size() - 4)) + "To";
  // The search for "start" ignores case, but the cut uses the original key: "PeriodStart" gives
  // "PeriodEnd", keeping whatever follows "start".
  const std::size_t start = to_lower_ascii(std::string(key)).find("start");
  if (start == std::string::npos) return "";
  return std::string(key.substr(0, start)) + "End" + std::string(key.substr(start + 5));
}

// A range's caption: the first end's, without its "from" or "start".
std::string range_caption(std::string caption) {
  for (std::string_view from : {"从", "從", " from"}) {
    // A suffix is cut as it stands: "Date from" becomes "Date".
    if (ends_with_ci(caption, from)) return caption.substr(0, caption.size() - from.size());
  }
  for (std::string_view start : {"起始", "Start ", "From "}) {
    // A leading prefix is cut and the next ASCII letter raised: "Start date" becomes "Date".
    if (caption.size() > start.size() && iequals(std::string_view(caption).substr(0, start.size()), start)) {
      caption.erase(0, start.size());
      if (std::islower(static_cast<unsigned char>(caption[0])))
        caption[0] = static_cast<char>(std::toupper(caption[0]));
      return caption;
    }
  }
  return caption;
}

std::string value_in_words(const frame::OptionDescription* option, const Variant& value, const std::string& language,
                           const std::string& sdsn) {
  // Objects show their type name, or Nothing when unset, instead of their contents.
  if (value.is_object()) return value.is_nothing() ? "Nothing" : value.to_object()->type_name();
  // Redaction applies to every value's text, whether or not its option is known.
  std::string text = db::redact_connection_string(value.to_string());
  if (!option) return text;
  if (option->type == frame::OptionType::Boolean) {
    const std::string lower = to_lower_ascii(trim(text));
    // Only true, 1, -1 and yes, trimmed and in any case, count as yes; every other text, empty
    // included, reads as no.
    const bool yes = lower == "true" || lower == "1" || lower == "-1" || lower == "yes";
    return std::string(word(yes ? Word::Yes : Word::No, language));
  }
  if (iequals(option->key, "CurrencyID")) {
    const int64_t id = value.to_long("CurrencyID");
    // An id of 0 or below names all currencies. Otherwise the database's name is used, or the raw
    // value when that name is empty.
    if (id <= 0) return std::string(word(Word::AllCurrencies, language));
    const std::string name = currency(sdsn, id).name;
    return name.empty() ? text : name;
  }
  return text;
}

}  // namespace

ReportFacts report_facts(const frame::ReportDescription* description, const std::string& method,
                         const call::CallInputs& inputs, const std::string& language, const std::string& unage,
                         const std::vector<std::pair<std::string, std::string>>& args, const std::string& run_time) {
  ReportFacts facts;
  facts.method = method;
  facts.language = language;
  facts.run_time = run_time;
  facts.title = description ? description->title.in(language) : method;
  // The side, receivable or payable by inputs.arp, is always the first parameter.
  facts.parameters.emplace_back(word(Word::Side, language),
                                word(inputs.arp ? Word::Receivable : Word::Payable, language));
  if (inputs.prop) {
    const Dictionary& prop = *inputs.prop;
    // The ends collected here are skipped in the second pass and shown on their start's line
    // instead; an end with no start keeps its own line.
    std::vector<std::string> ends;  // the second ends of the ranges given, in lower case
    for (const auto& [key, value] : prop.entries()) {
      const std::string end_key = range_end_key(key);
      if (!end_key.empty() && prop.exists(end_key)) ends.push_back(to_lower_ascii(end_key));
    }
    for (const auto& [key, value] : prop.entries()) {
      if (std::find(ends.begin(), ends.end(), to_lower_ascii(key)) != ends.end()) continue;
      const frame::OptionDescription* option = description ? description->find_option(key) : nullptr;
      std::string caption = option ? option->caption.in(language) : key;
      std::string text = value_in_words(option, value, language, inputs.sdsn);
      const std::string end_key = range_end_key(key);
      // A range prints as one line: the start's caption without its from or start wording, the
      // start's value, the To word, then the end's value.
      if (!end_key.empty() && prop.exists(end_key)) {
        const frame::OptionDescription* end = description ? description->find_option(end_key) : nullptr;
        caption = range_caption(caption);
        text += std::string(word(Word::To, language)) + value_in_words(end, prop.get(end_key), language, inputs.sdsn);
      }
      facts.parameters.emplace_back(std::move(caption), std::move(text));
    }
    // Money decimals follow the chosen currency, or the base currency when none is chosen or there
    // are no properties.
    facts.money_decimals = currency(inputs.sdsn, currency_id(prop).value_or(1)).decimals;
  } else {
    facts.money_decimals = currency(inputs.sdsn, 1).decimals;
  }
  if (!unage.empty()) facts.parameters.emplace_back(word(Word::NotDueGroups, language), unage);
  // Extra arguments come last, each value redacted like the options.
  for (const auto& [name, value] : args) facts.parameters.emplace_back(name, db::redact_connection_string(value));
  return facts;
}

}  // namespace qomar::outputs
