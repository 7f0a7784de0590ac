/*
 * Reads a report request's JSON body into a ReportRequest and turns it, with the signed-in
 * accounting user, into the CallInputs a method is called with. parse_report_request accepts only
 * the members side, language, options, arguments and unage and checks each one; report_inputs
 * refuses arguments the server fills itself, builds the descriptor and fills the inputs. Bad input
 * throws std::invalid_argument, which error_reply answers as 400.
 */
#include "server/report_request.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "call/json_text.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/text.h"

namespace qomar::server {
namespace {

std::string text_member(const nlohmann::json& body, const char* name) {
  // Callers pass only keys that the body holds, so `at` finds the member.
  const nlohmann::json& value = body.at(name);
  if (!value.is_string()) throw std::invalid_argument(std::string("\"") + name + "\" must be a string");
  return value.get<std::string>();
}

// The name of a user as the database knows it, for the descriptor's UserName.
std::string accounting_user_name(const Database& database, int accounting_user) {
  // An empty connection string means the SQLite file of `database`.
  auto cn = db::open_connection(database.connection_string.empty() ? db::sqlite_connection_string(database.file)
                                                                   : database.connection_string);
  const db::Rowset rows =
      db::first_rowset(cn->execute("select FName from t_User where FUserID = ?", {int64_t{accounting_user}}));
  if (!rows.rows.empty()) {
    if (const auto* name = std::get_if<std::string>(&rows.rows.front().front())) return *name;
  }
  // A user without a row, or with a name that is not text, gets e.g. "user7" for id 7.
  return "user" + std::to_string(accounting_user);
}

bool supplied_by_server(const ParamInfo& param) {
  // Names are matched ignoring case; any parameter of type Connection is also filled by the
  // server.
  for (std::string_view name : {"sdsn", "arp", "prop", "rsUnage"}) {
    if (iequals(param.name, name)) return true;
  }
  return iequals(param.type, "Connection");
}

}  // namespace

ReportRequest parse_report_request(std::string_view body) {
  ReportRequest request;
  request.options = Dictionary::create();
  // An empty or blank body means the defaults of ReportRequest with an empty options dictionary.
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return request;
  const nlohmann::json document = call::parse_json_text(body, "the request body");
  if (!document.is_object()) throw std::invalid_argument("the request body must be a JSON object");
  for (const auto& [key, value] : document.items()) {
    if (key == "side") {
      const std::string side = text_member(document, "side");
      if (side != "AR" && side != "AP") throw std::invalid_argument("\"side\" is \"AR\" or \"AP\", not: " + side);
      request.ap = side == "AP";
    } else if (key == "language") {
      // Lowered before the check, so "EN" is accepted as "en".
      request.language = to_lower_ascii(text_member(document, "language"));
      if (request.language != "chs" && request.language != "cht" && request.language != "en") {
        throw std::invalid_argument("\"language\" is \"chs\", \"cht\" or \"en\", not: " + request.language);
      }
    } else if (key == "options") {
      if (!value.is_object()) throw std::invalid_argument("\"options\" must be a JSON object");
      // The object replaces the options as a whole, passed to options_from_json as JSON text.
      request.options = call::options_from_json(value.dump());
    } else if (key == "arguments") {
      if (!value.is_object()) throw std::invalid_argument("\"arguments\" must be a JSON object");
      for (const auto& [name, argument] : value.items()) {
        // Names are lowered and values that are not strings are kept as JSON text, e.g. 5 becomes
        // "5" and true "true"; names differing only in case overwrite each other.
        request.arguments[to_lower_ascii(name)] = argument.is_string() ? argument.get<std::string>() : argument.dump();
      }
    } else if (key == "unage") {
      request.unage = text_member(document, "unage");
    } else {
      // Any other member is refused rather than ignored.
      throw std::invalid_argument("unknown member \"" + key +
                                  "\" of the request body (side, language, options, arguments, unage)");
    }
  }
  return request;
}

call::CallInputs report_inputs(const ReportRequest& request, const call::Target& target, const Database& database,
                               int accounting_user) {
  for (const ParamInfo& param : target.method.params) {
    // The lowered parameter name matches how parse_report_request stores argument names.
    if (supplied_by_server(param) && request.arguments.contains(to_lower_ascii(param.name))) {
      throw std::invalid_argument("the argument " + param.name +
                                  " is set by the server from the sign-in and the request, not by a caller");
    }
  }
  call::DescriptorFacts facts;
  facts.db_file = database.file;
  facts.connection_string = database.connection_string;
  facts.user_id = accounting_user;
  facts.language = request.language;
  // The descriptor's sub_id and arp both follow the side: AR gives arp true, AP false.
  facts.sub_id = request.ap ? "AP" : "AR";
  facts.user_name = accounting_user_name(database, accounting_user);
  call::CallInputs inputs;
  inputs.sdsn = call::build_descriptor(facts);
  inputs.arp = !request.ap;
  // The same dictionary as request.options, so what the method writes into it is seen through the
  // request too.
  inputs.prop = request.options;
  inputs.unage = call::unage_groups(request.unage);
  inputs.named = request.arguments;
  return inputs;
}

}  // namespace qomar::server
