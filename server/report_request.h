// A report call over HTTP: the request body read into what a late-bound call
// takes, with the descriptor built for the signed-in user, never from the body.
//
// The body: {"side": "AR"|"AP", "language": "chs"|"cht"|"en",
//            "options": {KEY: VALUE, ...}, "arguments": {NAME: VALUE, ...},
//            "unage": "30,60,90"}; every member optional. An argument value
// that is not a string is passed as its JSON text (the question rows of
// GetDataForReport2).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "call/call_arguments.h"
#include "call/late_call.h"
#include "platform/dictionary.h"

namespace qomar::server {

// The accounting database every call of the server reads: a file of the
// embedded backend or a provider connection string.
struct Database {
  std::string file;
  std::string connection_string;
};

struct ReportRequest {
  bool ap = false;
  std::string language = "chs";
  std::shared_ptr<Dictionary> options;
  std::map<std::string, std::string> arguments;  // names in lower case
  std::string unage;
};

// Throws std::invalid_argument naming what does not fit: not a JSON object,
// nesting too deep, a key twice, an unknown member, a side or language
// outside its choices.
ReportRequest parse_report_request(std::string_view body);

// The inputs of a call of `target` as the accounting user `accounting_user`.
// An argument naming a parameter that the server supplies itself (the
// descriptor, the side, the options, the not-due groups, a connection) is
// refused with std::invalid_argument: the user of a call comes from its
// sign-in only.
call::CallInputs report_inputs(const ReportRequest& request, const call::Target& target, const Database& database,
                               int accounting_user);

}  // namespace qomar::server
