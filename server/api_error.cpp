/*
 * Turns an exception carried by an exception_ptr into an HTTP status and a JSON error body by
 * rethrowing it and catching its kinds from the most specific to the most general. Every reply is
 * built by `reply`, so every message passes connection-string redaction. The number is null for
 * the server's own refusals and the engine's hex-formatted number for engine and database errors.
 */
#include "server/api_error.h"

#include <utility>

#include "components/security_info.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"

namespace qomar::server {
namespace {

// `number` is null for refusals of the server itself and the text from format_hresult for engine
// and database errors; only `message` is redacted.
ErrorReply reply(int status, nlohmann::json number, const std::string& source, const std::string& message) {
  return {status,
          {{"error",
            {{"number", std::move(number)}, {"source", source}, {"message", db::redact_connection_string(message)}}}}};
}

}  // namespace

ErrorReply error_reply(int status, const std::string& source, const std::string& message) {
  return reply(status, nullptr, source, message);
}

ErrorReply error_reply(std::exception_ptr error) {
  try {
    // Rethrowing is how the handlers below learn the dynamic type; std::exception must stay after
    // ApiError and invalid_argument, which derive from it, or it would catch them first.
    std::rethrow_exception(std::move(error));
  } catch (const ApiError& e) {
    return reply(e.status(), nullptr, e.source(), e.what());
  } catch (const std::invalid_argument& e) {
    return reply(400, nullptr, "request", e.what());
  } catch (const AutomationError& e) {
    const int status = e.number() == components::kAccessDenied ? 403 : 422;
    return reply(status, format_hresult(e.number()), e.source(), e.description());
  } catch (const db::DbError& e) {
    // An empty error list yields a default-constructed ErrorInfo, so the timeout test and the
    // native_error test below still read an object.
    const db::ErrorInfo first = e.errors().empty() ? db::ErrorInfo{} : e.errors().front();
    if (first.number == db::kQueryTimeoutExpired) {
      return reply(504, format_hresult(first.number), first.source, "the call ran past its time limit");
    }
    const AutomationError raised = AutomationError::from_db_error(e);
    // The body still comes from `reply`, so its message is redacted; native_error is added to it
    // only when the first error carries a nonzero one.
    nlohmann::json body = reply(500, format_hresult(raised.number()), raised.source(), raised.description()).body;
    if (first.native_error != 0) body["error"]["native_error"] = first.native_error;
    return {500, std::move(body)};
  } catch (const std::exception& e) {
    return reply(500, nullptr, "server", e.what());
  } catch (...) {
    return reply(500, nullptr, "server", "an unknown failure");
  }
}

}  // namespace qomar::server
