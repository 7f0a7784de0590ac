// qledger serve (--db FILE | --connect STRING) --users FILE [--listen HOST:PORT]
//   [--max-calls N] [--call-seconds N] [--max-request-kb N] [--secure-cookie]
// Serves the HTTP API of the report methods to the users of FILE (see
// `qledger users`), on the loopback address unless --listen says otherwise,
// until SIGINT or SIGTERM.
#include <pthread.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "cli/command.h"
#include "server/workbench_server.h"

namespace qomar::cli {
namespace {

struct ServeOptions {
  std::string db;
  std::string connect;
  std::string users;
  std::string listen = "127.0.0.1:8080";
  int max_calls = 4;
  int call_seconds = 120;
  int max_request_kb = 1024;
  bool secure_cookie = false;
};

// "HOST:PORT" or "[v6]:PORT".
std::pair<std::string, int> listen_address(const std::string& text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    throw std::invalid_argument("--listen takes HOST:PORT (for example 127.0.0.1:8080), not: " + text);
  }
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  int port = 0;
  try {
    std::size_t used = 0;
    port = std::stoi(text.substr(colon + 1), &used);
    if (used != text.size() - colon - 1) port = -1;
  } catch (const std::exception&) {
    port = -1;
  }
  if (port < 1 || port > 65535) throw std::invalid_argument("--listen: the port must be 1-65535, not: " + text);
  return {host, port};
}

int serve(const ServeOptions& options) {
  server::ServerSettings settings;
  if (!options.db.empty()) {
    if (!std::filesystem::is_regular_file(options.db)) {
      throw std::runtime_error(options.db + " does not exist (create it with: qledger demo --db " + options.db + ")");
    }
    settings.database.file = options.db;
  } else {
    settings.database.connection_string = options.connect;
  }
  std::tie(settings.host, settings.port) = listen_address(options.listen);
  settings.max_calls = options.max_calls;
  settings.call_time = std::chrono::seconds(options.call_seconds);
  settings.max_request_bytes = static_cast<std::size_t>(options.max_request_kb) * 1024;
  settings.secure_cookie = options.secure_cookie;
  server::UserDirectory users = server::UserDirectory::load(options.users);
  if (users.size() == 0) throw std::runtime_error("--users " + options.users + " holds no user (qledger users add)");

  // SIGINT and SIGTERM end the server through a thread of its own, not a
  // signal handler: the threads started from here on inherit the mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  server::WorkbenchServer server(std::move(settings), std::move(users));
  const int port = server.bind();
  const std::string& host = server.state().settings.host;
  std::cerr << "serving http://" << (host.find(':') != std::string::npos ? "[" + host + "]" : host) << ":" << port
            << " (" << server.state().users.size() << " users); stop with Ctrl-C\n";
  // The stopper waits for a signal a moment at a time, so that it also ends when the server stops otherwise.
  std::jthread stopper([&server, stop_signals](const std::stop_token& stop) {
    const timespec moment{0, 200'000'000};
    while (!stop.stop_requested()) {
      if (sigtimedwait(&stop_signals, nullptr, &moment) > 0) {
        server.stop();
        return;
      }
    }
  });
  server.serve();
  return 0;
}

}  // namespace

void add_serve_command(CLI::App& app, Commands& commands) {
  auto options = std::make_shared<ServeOptions>();
  CLI::App* serve_app = app.add_subcommand("serve", "Serve the report methods over HTTP to signed-in users");
  auto* db = serve_app->add_option("--db", options->db, "Database file (the embedded backend)");
  auto* connect = serve_app->add_option("--connect", options->connect, "A provider connection string");
  db->excludes(connect);
  connect->excludes(db);
  serve_app->add_option("--users", options->users, "The users file (qledger users add)")->required();
  serve_app->add_option("--listen", options->listen, "HOST:PORT to listen on (default 127.0.0.1:8080)");
  serve_app->add_option("--max-calls", options->max_calls, "Report calls at once; more get 503 (default 4)")
      ->check(CLI::Range(1, 256));
  serve_app->add_option("--call-seconds", options->call_seconds, "A call's time limit in seconds (default 120)")
      ->check(CLI::Range(1, 86400));
  serve_app->add_option("--max-request-kb", options->max_request_kb, "Largest request body in KiB (default 1024)")
      ->check(CLI::Range(1, 1 << 20));
  serve_app->add_flag("--secure-cookie", options->secure_cookie,
                      "Mark the session cookie Secure (when a TLS proxy serves the pages)");
  serve_app->callback([db, connect] {
    if (db->count() == 0 && connect->count() == 0) throw CLI::RequiredError("--db or --connect");
  });
  commands.push_back({serve_app, [options] { return serve(*options); }});
}

}  // namespace qomar::cli
