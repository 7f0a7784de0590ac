// The HTTP API:
//   POST   /api/session                {"user", "password"}: signs in, sets the session cookie
//   GET    /api/session                who is signed in, and the session's X-CSRF-Token
//   DELETE /api/session                signs out
//   GET    /api/methods                every method callable by name, with its title
//   GET    /api/methods/{Class.Method} the method's description (options, rowsets, columns)
//   POST   /api/reports/{Class.Method}[?format=csv|html|xlsx|pdf]
//                                      runs the method as the signed-in user
// Every answer but a download is JSON; errors as server/api_error.h says.
#pragma once

#include <httplib.h>

#include "server/server_state.h"

namespace qomar::server {

void add_api_routes(httplib::Server& http, ServerState& state);

}  // namespace qomar::server
