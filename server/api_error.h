// Errors as the API answers them: an HTTP status and a JSON body
//   {"error": {"number": "0x80070005" | null, "source": ..., "message": ...}}
// with the engine's number and source where the engine raised the error.
// Messages pass through connection-string redaction, so that no password of
// a connection string reaches a caller or a log.
#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>
#include <string>

namespace qomar::server {

// A refusal of the server itself (sign-in, limits, a malformed request).
class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string source, const std::string& message)
      : std::runtime_error(message), status_(status), source_(std::move(source)) {}
  int status() const { return status_; }
  const std::string& source() const { return source_; }

 private:
  int status_;
  std::string source_;
};

struct ErrorReply {
  int status = 500;
  nlohmann::json body;
};

// The reply for an exception a handler let through:
//   ApiError                        its status
//   std::invalid_argument           400 (an unknown option, argument or value)
//   access denied (0x80070005)      403
//   other engine errors             422, with the engine's number and source
//   a database command timeout      504
//   other database errors           500, with the server's error number
//   anything else                   500
ErrorReply error_reply(std::exception_ptr error);

ErrorReply error_reply(int status, const std::string& source, const std::string& message);

}  // namespace qomar::server
