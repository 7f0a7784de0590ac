#include "server/workbench_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "server/api_error.h"
#include "server/api_routes.h"
#include "server/web_routes.h"

namespace qomar::server {
namespace {

// Threads beyond the call limit, so that sign-ins, the catalog and the 503
// of a call beyond the limit are answered while the calls run.
constexpr int kSpareThreads = 8;

std::mutex log_mutex;

// One line per request: who asked (the address), what, and the answer's
// status. Never headers or bodies: they carry passwords, tokens and cookies.
// The path is decoded: a control character in it (%0A) would start a forged line.
void log_request(const httplib::Request& request, const httplib::Response& response) {
  std::string path = request.path;
  for (char& c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  std::lock_guard lock(log_mutex);
  std::cerr << request.remote_addr << " " << request.method << " " << path << " " << response.status << "\n";
}

}  // namespace

struct WorkbenchServer::Parts {
  Parts(ServerSettings settings, UserDirectory users) : state(std::move(settings), std::move(users)) {}
  ServerState state;
  httplib::Server http;
  int port = 0;
  // The library's stop() does nothing before the server runs: a stop that
  // comes while serve() is starting waits until it runs.
  std::atomic<bool> serve_entered{false};
  std::atomic<bool> serve_returned{false};
  std::atomic<bool> stop_requested{false};
};

WorkbenchServer::WorkbenchServer(ServerSettings settings, UserDirectory users)
    : parts_(std::make_unique<Parts>(std::move(settings), std::move(users))) {
  httplib::Server& http = parts_->http;
  const ServerSettings& config = parts_->state.settings;
  const std::size_t threads = static_cast<std::size_t>(config.max_calls) + kSpareThreads;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http.set_payload_max_length(config.max_request_bytes);
  http.set_default_headers({{"Cache-Control", "no-store"},
                            {"X-Content-Type-Options", "nosniff"},
                            {"Referrer-Policy", "no-referrer"},
                            {"X-Frame-Options", "DENY"}});
  http.set_logger(log_request);
  // What a handler let through, and what the library refused itself (404,
  // 413 ...), is answered as JSON like every other error.
  http.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
    const ErrorReply reply = error_reply(std::move(error));
    response.status = reply.status;
    response.set_content(reply.body.dump(), "application/json");
  });
  http.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const std::string message = response.status == 404   ? "no such route: " + request.method + " " + request.path
                                    : response.status == 413 ? "the request is larger than this server takes"
                                                             : "the request was refused";
        response.set_content(error_reply(response.status, "server", message).body.dump(), "application/json");
        return httplib::Server::HandlerResponse::Handled;
      }));
  add_api_routes(http, parts_->state);
  add_web_routes(http);
}

WorkbenchServer::~WorkbenchServer() { stop(); }

int WorkbenchServer::bind() {
  const ServerSettings& config = parts_->state.settings;
  if (config.port == 0) {
    parts_->port = parts_->http.bind_to_any_port(config.host);
  } else if (parts_->http.bind_to_port(config.host, config.port)) {
    parts_->port = config.port;
  } else {
    parts_->port = -1;
  }
  if (parts_->port <= 0) {
    throw std::runtime_error("cannot listen on " + config.host + ":" + std::to_string(config.port) +
                             " (in use, or not an address of this machine)");
  }
  return parts_->port;
}

void WorkbenchServer::serve() {
  parts_->serve_entered = true;
  const bool clean = parts_->stop_requested || parts_->http.listen_after_bind();
  parts_->serve_returned = true;
  if (!clean) throw std::runtime_error("the server stopped with an error");
}

void WorkbenchServer::stop() {
  parts_->stop_requested = true;
  while (parts_->serve_entered && !parts_->serve_returned && !parts_->http.is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  parts_->http.stop();
}

ServerState& WorkbenchServer::state() { return parts_->state; }

}  // namespace qomar::server
