#pragma once

#include <httplib.h>

namespace qomar::server {

// Serves the workbench page and its files at / from the binary; without them,
// / answers 404 saying how to build them in.
void add_web_routes(httplib::Server& http);

}  // namespace qomar::server
