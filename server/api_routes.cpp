/*
 * Registers the JSON API's routes on an httplib server and holds their handlers. add_api_routes
 * wraps each handler so that it receives the shared ServerState and so that whatever it throws is
 * answered through error_reply. A report call authenticates, checks the origin and its options,
 * takes a call slot, builds its inputs, runs the method and answers with JSON or a file. Sign-ins
 * and report calls each take a slot from a bounded pool, and a full pool is refused with 503 and a
 * Retry-After header.
 */
#include "server/api_routes.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <sstream>

#include "call/description_output.h"
#include "call/json_text.h"
#include "call/late_call.h"
#include "call/method_description.h"
#include "call/option_check.h"
#include "classes/report_catalog.h"
#include "platform/db/call_deadline.h"
#include "platform/db/connection_string.h"
#include "platform/registry.h"
#include "server/api_error.h"
#include "server/document_output.h"
#include "server/result_json.h"
#include "server/sign_in.h"

namespace qomar::server {
namespace {

// Only registered classes whose progid starts with this are listed; it is cut off to give the
// names the routes take, e.g. "qomarLedger.X" is listed as "X".
constexpr std::string_view kLibraryPrefix = "qomarLedger.";

// dump with no indentation and ensure_ascii off keeps text as UTF-8; the replace handler puts
// U+FFFD for invalid bytes instead of throwing.
void send_json(httplib::Response& response, const nlohmann::json& body, int status = 200) {
  response.status = status;
  // Text from the books that is not valid UTF-8 must not fail the answer.
  response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// Runs `handler`, answering what it throws as an error.
template <class Handler>
httplib::Server::Handler guarded(Handler handler) {
  // The handler is copied into the returned function, which owns it for the server's lifetime.
  return [handler](const httplib::Request& request, httplib::Response& response) {
    try {
      handler(request, response);
    } catch (...) {
      // error_reply gives 503 only for an ApiError raised with that status, here the refusals of a
      // full slot pool; the header asks for a retry after one second.
      const ErrorReply reply = error_reply(std::current_exception());
      if (reply.status == 503) response.set_header("Retry-After", "1");
      send_json(response, reply.body, reply.status);
    }
  };
}

call::Target target_of(const std::string& class_method) {
  try {
    // find_target reports an unknown name as invalid_argument, which error_reply would answer as
    // 400; rethrown as ApiError it becomes a 404.
    return call::find_target(class_method);
  } catch (const std::invalid_argument& error) {
    throw ApiError(404, "catalog", error.what());
  }
}

std::string text_field(const nlohmann::json& body, const char* name) {
  const auto found = body.find(name);
  // A missing member and a non-string value get the same 400, naming the member.
  if (found == body.end() || !found->is_string()) {
    throw ApiError(400, "sign-in",
                   std::string("the sign-in takes {\"user\": ..., \"password\": ...}; \"") + name +
                       "\" is missing or not a string");
  }
  return found->get<std::string>();
}

void sign_in(const httplib::Request& request, httplib::Response& response, ServerState& state) {
  check_origin(request);
  // A form of another site cannot send JSON without the browser asking first.
  if (!request.get_header_value("Content-Type").starts_with("application/json")) {
    throw ApiError(415, "sign-in", "the sign-in takes a JSON body (Content-Type: application/json)");
  }
  // Any parse failure gets one fixed message rather than the parser's own.
  nlohmann::json body;
  try {
    body = call::parse_json_text(request.body, "the sign-in body");
  } catch (const std::invalid_argument&) {
    throw ApiError(400, "sign-in", "the sign-in body is not a JSON object");
  }
  // Valid JSON that is not an object, such as an array or a string, is refused too.
  if (!body.is_object()) throw ApiError(400, "sign-in", "the sign-in body is not a JSON object");
  const std::string name = text_field(body, "user");
  const std::string password = text_field(body, "password");
  // The slot is taken before the password check and released when this function returns, so the
  // number of concurrent sign-ins is bounded.
  const auto slot = state.sign_ins.try_take();
  if (!slot) throw ApiError(503, "limit", "too many sign-ins at once; try again shortly");
  const WorkbenchUser* user = state.users.sign_in(name, password);
  // One message for an unknown user and for a wrong password.
  if (!user) throw ApiError(401, "sign-in", "the user name or the password is wrong");
  // The body repeats the CSRF token so that a client can send it back as X-CSRF-Token; expires_in
  // is the count of the session lifetime.
  const auto [id, session] = state.sessions.open(user->name, user->accounting_user);
  response.set_header("Set-Cookie", session_cookie(id, state.sessions.lifetime(), state.settings.secure_cookie));
  send_json(
      response,
      {{"user", user->name}, {"csrf_token", session.csrf_token}, {"expires_in", state.sessions.lifetime().count()}});
}

void who_is_signed_in(const httplib::Request& request, httplib::Response& response, ServerState& state) {
  const Caller caller = authenticate(request, state.users, state.sessions);
  nlohmann::json body = {{"user", caller.user}};
  // Only a session caller has a CSRF token to return.
  if (caller.by_session) body["csrf_token"] = caller.csrf_token;
  send_json(response, body);
}

void sign_out(const httplib::Request& request, httplib::Response& response, ServerState& state) {
  const Caller caller = authenticate(request, state.users, state.sessions);
  check_same_site(request, caller);
  if (caller.by_session) state.sessions.close(caller.session_id);
  // An empty id with a zero lifetime clears the cookie, also for a caller that did not sign in by
  // session.
  response.set_header("Set-Cookie", session_cookie("", std::chrono::seconds(0), state.settings.secure_cookie));
  send_json(response, {{"signed_out", caller.user}});
}

void list_methods(const httplib::Request& request, httplib::Response& response, ServerState& state) {
  // The result is unused: the call only refuses a caller who is not signed in.
  authenticate(request, state.users, state.sessions);
  nlohmann::json methods = nlohmann::json::array();
  for (const Registry::ClassInfo& info : Registry::instance().classes()) {
    if (!info.progid.starts_with(kLibraryPrefix)) continue;
    const std::string class_name = info.progid.substr(kLibraryPrefix.size());
    for (const MethodInfo& method : info.methods) {
      nlohmann::json parameters = nlohmann::json::array();
      for (const ParamInfo& param : method.params) {
        parameters.push_back({{"name", param.name}, {"type", param.type}, {"optional", param.optional}});
      }
      // Looked up by the full progid; a method without a catalog entry is listed with a null title
      // and "described": false.
      const frame::ReportDescription* description = classes::find_report_description(info.progid + "." + method.name);
      nlohmann::json title = nullptr;
      if (description) {
        title = {{"chs", description->title.in("chs")},
                 {"cht", description->title.in("cht")},
                 {"en", description->title.in("en")}};
      }
      methods.push_back({{"method", class_name + "." + method.name},
                         {"title", std::move(title)},
                         {"described", description != nullptr},
                         {"parameters", std::move(parameters)}});
    }
  }
  send_json(response, {{"methods", std::move(methods)}});
}

void describe_method(const httplib::Request& request, httplib::Response& response, ServerState& state) {
  authenticate(request, state.users, state.sessions);
  // Group 1 of method_path, e.g. "X.Y".
  const std::string class_method = request.matches[1];
  const frame::ReportDescription* description = call::find_method_description(target_of(class_method));
  if (!description) throw ApiError(404, "catalog", class_method + " has no description in the report catalog yet");
  std::ostringstream text;
  call::write_description_json(text, *description);
  // The description is already JSON text, so it is sent as is rather than through send_json.
  response.set_content(text.str(), "application/json");
}

// A file name for a header: letters, digits, '.', '-' and '_' kept, anything else '_'.
std::string header_safe(std::string_view name) {
  std::string safe;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // The ASCII test comes first because isalnum of bytes above 0x7F depends on the locale; every
    // byte of a multibyte character becomes '_', so "Ü-1" gives "__-1", and quotes cannot break
    // the filename="..." header.
    safe += byte < 0x80 && (std::isalnum(byte) || c == '.' || c == '-' || c == '_') ? c : '_';
  }
  return safe;
}

std::vector<call::NamedRowset> outcome_tables(const call::CallOutcome& outcome, const call::Target& target) {
  // When the method wrote named rowsets, those are the tables; otherwise the tables come from its
  // return value, named after the method.
  return outcome.written.empty() ? call::result_tables(outcome.result, target.method.name)
                                 : call::named_result_tables(outcome.written);
}

void run_report(const httplib::Request& request, httplib::Response& response, ServerState& state) {
  const Caller caller = authenticate(request, state.users, state.sessions);
  check_same_site(request, caller);
  const std::string format = request.has_param("format") ? request.get_param_value("format") : "json";
  if (format != "json" && !is_download_format(format)) {
    throw ApiError(400, "request", "?format is json, csv, html, xlsx or pdf, not: " + format);
  }
  const std::string class_method = request.matches[1];
  const call::Target target = target_of(class_method);
  const ReportRequest report = parse_report_request(request.body);
  // What a person typed is checked before anything runs, as `qledger run` does.
  const frame::ReportDescription* description = call::find_method_description(target);
  // Only methods with a catalog description have their options checked; the others run with the
  // options unchecked.
  if (description) call::check_options(*description, *report.options);
  // ?contact=ID (with ?format=pdf): the statement sent to that contact.
  const std::string contact = request.has_param("contact") ? request.get_param_value("contact") : "";
  // A contact without pdf, or an empty one, is refused, e.g. ?format=csv&contact=7 gives 400.
  if (request.has_param("contact") && (format != "pdf" || contact.empty())) {
    throw ApiError(400, "request", "?contact=ID goes with ?format=pdf");
  }
  // The options as given, before the method writes into them: they decide
  // which drills hold, and a statement's aging runs with them.
  const auto given = std::make_shared<Dictionary>(*report.options);

  // The slot is held until the handler returns, over the call and the writing of the answer.
  const auto slot = state.calls.try_take();
  if (!slot) {
    throw ApiError(503, "limit",
                   std::to_string(state.calls.limit()) +
                       " report calls are running, the most this server runs at "
                       "once; try again shortly");
  }
  const db::CallDeadline deadline(std::chrono::steady_clock::now() + state.settings.call_time);
  call::CallInputs inputs = report_inputs(report, target, state.settings.database, caller.accounting_user);
  const std::string method = target.progid.substr(kLibraryPrefix.size()) + "." + target.method.name;
  // Built before call_method, from the inputs as they stand before the method runs.
  const DownloadCall prepared = download_call(format, description, method, inputs, report.language, report.unage,
                                              {report.arguments.begin(), report.arguments.end()});
  // A new object per request, created from the registry by progid.
  std::shared_ptr<AutomationObject> object = Registry::instance().create(target.progid);
  const call::CallOutcome outcome = call::call_method(*object, target, inputs);
  const std::vector<call::NamedRowset> tables = outcome_tables(outcome, target);
  if (format == "json") {
    // Charts are drawn from `prepared`; a method without a description gets none.
    send_json(response,
              result_json(tables, description, method, report.language, {given.get(), table_charts(tables, prepared)}));
    return;
  }
  const Download download =
      contact.empty()
          ? write_download(format, tables, prepared)
          : write_contact_download(tables, prepared, {inputs.sdsn, inputs.arp, given, inputs.unage, {}}, contact);
  // A download that names itself gets "Method-Name", e.g. a contact statement "Method-<contact
  // number>.pdf"; otherwise the method's name.
  const std::string name = download.name.empty() ? target.method.name : target.method.name + "-" + download.name;
  response.set_header("Content-Disposition",
                      "attachment; filename=\"" + header_safe(name) + "." + download.extension + "\"");
  response.set_content(download.body, download.content_type);
}

}  // namespace

void add_api_routes(httplib::Server& http, ServerState& state) {
  // Every handler shares this one ServerState through the pointer, so the state must outlive the
  // server's handlers.
  ServerState* shared = &state;
  const auto with_state = [shared](auto handler) {
    return guarded([shared, handler](const httplib::Request& request, httplib::Response& response) {
      handler(request, response, *shared);
    });
  };
  // Class and method names: letters, digits, '_' and one '.'.
  const std::string method_path = R"(([A-Za-z0-9_]+\.[A-Za-z0-9_]+))";
  http.Post("/api/session", with_state(sign_in));
  http.Get("/api/session", with_state(who_is_signed_in));
  http.Delete("/api/session", with_state(sign_out));
  http.Get("/api/methods", with_state(list_methods));
  http.Get("/api/methods/" + method_path, with_state(describe_method));
  // The pattern allows exactly one dot, so "A.B.C" matches neither method route.
  http.Post("/api/reports/" + method_path, with_state(run_report));
}

}  // namespace qomar::server
