// The subcommands of `qledger`.
//
// Each command file adds its subcommand to the application and appends how
// to run it; main() runs the one the command line chose. To add a command,
// write cli/command_<name>.cpp with an add_<name>_command function, declare it
// here and call it from main().
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <vector>

namespace qomar::cli {

struct Command {
  CLI::App* app = nullptr;   // the subcommand, filled in while parsing
  std::function<int()> run;  // does the work once parsed; returns the exit code
};

using Commands = std::vector<Command>;

void add_init_command(CLI::App& app, Commands& commands);
void add_sql_command(CLI::App& app, Commands& commands);
void add_demo_command(CLI::App& app, Commands& commands);
void add_run_command(CLI::App& app, Commands& commands);
void add_methods_command(CLI::App& app, Commands& commands);
void add_describe_command(CLI::App& app, Commands& commands);
void add_verify_command(CLI::App& app, Commands& commands);
void add_serve_command(CLI::App& app, Commands& commands);
void add_users_command(CLI::App& app, Commands& commands);

}  // namespace qomar::cli
