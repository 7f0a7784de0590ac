// qledger init --db FILE [--force] [--year YEAR]: an accounting database with
// no documents, ready for a first report: the administrator (user 1) and a
// user without rights (2, "guest"), the module in use from period 1 of YEAR
// (default: this year), its 12-period calendar and the local currency.
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/database_file.h"

namespace qomar::cli {
namespace {

struct InitOptions {
  std::string db;
  bool force = false;
  int year = 0;
};

int current_year() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

int run_init(const InitOptions& options) {
  create_database(options.db, options.force, options.year, [](db::Connection&) {});
  std::cout << "created accounting database " << options.db << "\n";
  return 0;
}

}  // namespace

void add_init_command(CLI::App& app, Commands& commands) {
  auto options = std::make_shared<InitOptions>();
  CLI::App* init = app.add_subcommand("init", "Create an empty accounting database (embedded backend)");
  init->add_option("--db", options->db, "Database file to create")->required();
  init->add_flag("--force", options->force, "Replace the file when it exists");
  options->year = current_year();
  init->add_option("--year", options->year,
                   "Year of the calendar and of the module's first period (default: this year)")
      ->check(CLI::Range(1900, 9999));
  commands.push_back({init, [options] { return run_init(*options); }});
}

}  // namespace qomar::cli
