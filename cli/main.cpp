// qledger: the command line of the reporting engine.
#include <cstdio>
#include <iostream>

#include "classes/register_classes.h"
#include "cli/command.h"
#include "platform/db/connection.h"

namespace {

// Database errors as "error <number>: <message>", one line each; others as
// "error: <message>".
int report(const std::exception& e) {
  if (auto* db_error = dynamic_cast<const qomar::db::DbError*>(&e); db_error && !db_error->errors().empty()) {
    // Errors that no server numbered (a connection that failed) show their message alone.
    for (const auto& info : db_error->errors()) {
      if (info.native_error != 0) {
        std::cerr << "error " << info.native_error << ": " << info.description << "\n";
      } else {
        std::cerr << "error: " << info.description << "\n";
      }
    }
  } else {
    std::cerr << "error: " << e.what() << "\n";
  }
  return 1;
}

// What a command printed is written out before it counts as done: a full
// disk or a closed pipe fails the command instead of losing its output.
int flush_output(int status) {
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "error: cannot write the output (standard output)\n";
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Setting up the commands can fail too (registering the classes): reported, not terminated.
  try {
    qomar::classes::register_all();
    CLI::App app{"qledger: receivables and payables ledgers over an accounting database"};
    app.require_subcommand(1);
    qomar::cli::Commands commands;
    qomar::cli::add_init_command(app, commands);
    qomar::cli::add_sql_command(app, commands);
    qomar::cli::add_demo_command(app, commands);
    qomar::cli::add_run_command(app, commands);
    qomar::cli::add_methods_command(app, commands);
    qomar::cli::add_describe_command(app, commands);
    qomar::cli::add_verify_command(app, commands);
    qomar::cli::add_serve_command(app, commands);
    qomar::cli::add_users_command(app, commands);
    CLI11_PARSE(app, argc, argv);
    for (const auto& command : commands) {
      if (command.app->parsed()) return flush_output(command.run());
    }
    return 2;
  } catch (const std::exception& e) {
    return report(e);
  }
}
