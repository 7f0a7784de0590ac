// `qledger serve`: one process serving the API (server/api_routes.h) over
// HTTP, on the loopback address unless told otherwise.
#pragma once

#include <memory>

#include "server/server_state.h"

namespace qomar::server {

class WorkbenchServer {
 public:
  WorkbenchServer(ServerSettings settings, UserDirectory users);
  ~WorkbenchServer();
  WorkbenchServer(const WorkbenchServer&) = delete;
  WorkbenchServer& operator=(const WorkbenchServer&) = delete;

  // Binds the listening socket; returns the port (the one chosen for port 0).
  // Throws std::runtime_error when the address cannot be bound.
  int bind();
  // Serves until stop(); bind() first.
  void serve();
  // Ends serve(), from any thread.
  void stop();

  ServerState& state();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace qomar::server
