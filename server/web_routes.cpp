/*
 * Registers one GET route per workbench file compiled into the binary, each answering with the
 * file's stored body and content type plus a Content-Security-Policy header. A build without the
 * files registers only "/", which answers with a JSON 404 error reply in the same form as the
 * API's other errors.
 */
#include "server/web_routes.h"

#include <string>

#include "server/api_error.h"
#include "server/web_assets.h"

namespace qomar::server {
namespace {

// The page runs only its own script and style and talks only to this server.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self' blob: data:; "
    "form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

}  // namespace

void add_web_routes(httplib::Server& http) {
  const std::span<const WebAsset> assets = web_assets();
  if (assets.empty()) {
    http.Get("/", [](const httplib::Request&, httplib::Response& response) {
      const ErrorReply reply = error_reply(404, "server",
                                           "this qledger was built without the workbench page: run scripts/deps "
                                           "(npm ci in server/web), configure and build again");
      response.status = reply.status;
      response.set_content(reply.body.dump(), "application/json");
    });
    return;
  }
  for (const WebAsset& asset : assets) {
    // Each route matches its asset's path exactly, so a request for any other path gets no answer
    // from these routes.
    http.Get(std::string(asset.path), [&asset](const httplib::Request&, httplib::Response& response) {
      response.set_header("Content-Security-Policy", kContentSecurityPolicy);
      response.set_content(asset.body.data(), asset.body.size(), std::string(asset.content_type));
    });
  }
}

}  // namespace qomar::server
