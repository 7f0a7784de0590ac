/*
 * Turns command-line input into what a late-bound method call takes: a connection descriptor,
 * option dictionaries from JSON, NAME=VALUE pairs, a recordset of aging limits, and the ordered
 * argument list. JSON becomes Variants recursively, with arrays as Vectors and objects as
 * Dictionaries. build_arguments walks a method's declared parameters in order. It fills each one
 * from a named value, the shared sdsn/arp/prop/unage inputs, a newly opened connection, a default
 * or an empty object. It erases named values as it uses them, so any left over are reported as
 * unknown.
 */
#include "call/call_arguments.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

#include "call/json_text.h"
#include "frame/cparse.h"
#include "platform/connection_object.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/text.h"

namespace qomar::call {
namespace {

Variant variant_from_json(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return Variant::null();
    case nlohmann::json::value_t::boolean: return Variant(value.get<bool>());
    case nlohmann::json::value_t::number_integer:
    // Integers that fit int64 stay exact. Unsigned values above int64's maximum become doubles, so
    // 18446744073709551615 turns into about 1.8e19 and loses precision.
    case nlohmann::json::value_t::number_unsigned: {
      if (value.is_number_unsigned() &&
          value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return Variant(value.get<double>());
      }
      return Variant::from_int64(value.get<int64_t>());
    }
    case nlohmann::json::value_t::number_float: return Variant(value.get<double>());
    case nlohmann::json::value_t::string: return Variant(value.get<std::string>());
    case nlohmann::json::value_t::array: {
      auto items = Vector::create();
      for (const auto& item : value) items->add(variant_from_json(item));
      return Variant(items);
    }
    case nlohmann::json::value_t::object: {
      auto entries = Dictionary::create();
      for (const auto& [key, item] : value.items()) entries->set(key, variant_from_json(item));
      return Variant(entries);
    }
    // Reached by the JSON kinds not handled above, such as binary and discarded values.
    default: throw std::invalid_argument("--opts: unsupported JSON value");
  }
}

bool is_one_of(const std::string& name, std::initializer_list<std::string_view> names) {
  for (std::string_view candidate : names)
    if (iequals(name, candidate)) return true;
  return false;
}

}  // namespace

std::string build_descriptor(const DescriptorFacts& facts) {
  // The descriptor separates entries with ';' and wraps the connection string in braces, so these
  // characters in the file name would break parsing. The three user values must also avoid '=',
  // which separates a key from its value.
  if (facts.db_file.find_first_of(";{}") != std::string::npos) {
    throw std::invalid_argument("the database file name must not contain ';', '{' or '}': " + facts.db_file);
  }
  for (const std::string* value : {&facts.user_name, &facts.language, &facts.sub_id}) {
    if (value->find_first_of(";{}=") != std::string::npos) {
      throw std::invalid_argument("a descriptor value must not contain ';', '{', '}' or '=': " + *value);
    }
  }
  // A connection string may hold ';' and '=', since the braces enclose it, but not braces. The
  // error text shows it redacted.
  if (facts.connection_string.find_first_of("{}") != std::string::npos) {
    throw std::invalid_argument("a connection string with '{' or '}' cannot be carried by a descriptor: " +
                                db::redact_connection_string(facts.connection_string));
  }
  // Without a connection string, a SQLite one is built from the file. For example, file a.db with
  // user 1 gives "ConnectString={Provider=SQLite;Data Source=a.db};UserID=1;UserName=…".
  const std::string database =
      facts.connection_string.empty() ? "Provider=SQLite;Data Source=" + facts.db_file : facts.connection_string;
  return "ConnectString={" + database + "};UserID=" + std::to_string(facts.user_id) + ";UserName=" + facts.user_name +
         ";LANGUAGE=" + facts.language + ";SubID=" + facts.sub_id;
}

std::shared_ptr<Dictionary> options_from_json(const std::string& json_text) {
  const nlohmann::json document = parse_json_text(json_text, "--opts: the file");
  // Only an object is accepted, so the conversion below always yields a Dictionary.
  if (!document.is_object()) throw std::invalid_argument("--opts: the file must hold a JSON object of options");
  return variant_from_json(document).to_dictionary("--opts");
}

std::pair<std::string, std::string> split_assignment(const std::string& text, const std::string& option_name) {
  // Splits at the first '=', so "a=b=c" gives ("a", "b=c") and "a=" gives ("a", ""). A leading '='
  // leaves no name and is rejected.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw std::invalid_argument(option_name + " takes NAME=VALUE, not: " + text);
  }
  return {text.substr(0, equals), text.substr(equals + 1)};
}

std::shared_ptr<Recordset> unage_groups(const std::string& days) {
  auto groups = Recordset::create();
  groups->append_field("FMaxDay", FieldType::Integer);
  groups->open();
  std::string rest = days;
  // Takes one comma-separated item per pass, trimmed, in input order. Blank input yields an empty
  // recordset, and a trailing comma adds no record because the loop stops once only blanks remain.
  while (!trim(rest).empty()) {
    const std::size_t comma = rest.find(',');
    const std::string item = trim(rest.substr(0, comma));
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    groups->add_new();
    groups->set_value("FMaxDay", Variant(item).to_long("--unage"));
    groups->update();
  }
  // The cursor is moved to the first record only when one exists.
  if (groups->record_count() > 0) groups->move_first();
  return groups;
}

std::vector<Variant> build_arguments(const std::string& class_method, const MethodInfo& method, CallInputs& inputs) {
  std::vector<Variant> args;
  // Only supplied arguments advance this count. Optional parameters left at their defaults after
  // the last supplied one are cut off by the resize at the end. Those between supplied ones keep
  // their defaults. For example, parameters (sdsn, x optional, y optional) give a single argument.
  std::size_t supplied = 0;  // arguments up to the last one something supplied
  for (const ParamInfo& param : method.params) {
    // The lookup uses the lowered parameter name, so it matches only keys stored in lower case.
    const std::string key = to_lower_ascii(param.name);
    auto named = inputs.named.find(key);
    if (named != inputs.named.end()) {
      // A Variant parameter given as a JSON array or object (the question
      // rows of GetDataForReport2) arrives as Vectors and Dictionaries.
      const std::string text = trim(named->second);
      // Only a Variant parameter whose trimmed text starts with '[' or '{' is parsed as JSON. Any
      // other value is passed as the original, untrimmed string.
      const bool json = iequals(param.type, "Variant") && !text.empty() && (text[0] == '[' || text[0] == '{');
      args.emplace_back(json ? variant_from_json(parse_json_text(text, "--arg " + param.name))
                             : Variant(named->second));
      // Erasing the used entry leaves only unknown names for the check after the loop.
      inputs.named.erase(named);
      supplied = args.size();
    } else if (is_one_of(param.name, {"sdsn", "sDsn"})) {
      args.emplace_back(inputs.sdsn);
      supplied = args.size();
    } else if (iequals(param.name, "arp")) {
      args.emplace_back(inputs.arp);
      supplied = args.size();
    } else if (iequals(param.name, "prop")) {
      args.emplace_back(inputs.prop);
      supplied = args.size();
    } else if (iequals(param.name, "rsUnage")) {
      args.emplace_back(inputs.unage);
      supplied = args.size();
    } else if (iequals(param.type, "Connection")) {
      // Each Connection parameter opens its own new connection from the connection string inside
      // sdsn.
      frame::CParse descriptor;
      descriptor.ParseString(inputs.sdsn);
      args.emplace_back(ConnectionObject::create(db::open_connection(descriptor.ConStr())));
      supplied = args.size();
    } else if (param.optional) {
      args.push_back(param.default_value);
    } else if (param.by_ref) {
      // An in/out object the method fills (a result dictionary): it starts as Nothing.
      args.emplace_back(std::shared_ptr<Object>());
      supplied = args.size();
    } else {
      throw std::invalid_argument(class_method + " needs --arg " + param.name + "=VALUE (" + param.type + ")");
    }
  }
  if (!inputs.named.empty()) {
    // Only the first leftover name in the container's order is reported.
    throw std::invalid_argument(class_method + " has no parameter named " + inputs.named.begin()->first);
  }
  args.resize(supplied);
  return args;
}

}  // namespace qomar::call
