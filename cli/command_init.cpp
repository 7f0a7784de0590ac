// qledger init (--db FILE | --script FILE.sql) [--force] [--year YEAR]: an
// accounting database with no documents, ready for a first report: the
// administrator (user 1) and a user without rights (2, "guest"), the module in
// use from period 1 of YEAR (default: this year), its 12-period calendar and
// the local currency. With --script, the same database as a T-SQL script
// that creates it on SQL Server.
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
  std::string script;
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
  if (!options.script.empty()) {
    create_database_script(options.script, options.force, options.year, [](db::Connection&) {});
    std::cout << "wrote the script of an accounting database " << options.script << "\n";
    return 0;
  }
  create_database(options.db, options.force, options.year, [](db::Connection&) {});
  std::cout << "created accounting database " << options.db << "\n";
  return 0;
}

}  // namespace

void add_init_command(CLI::App& app, Commands& commands) {
  auto options = std::make_shared<InitOptions>();
  CLI::App* init =
      app.add_subcommand("init", "Create an empty accounting database (embedded backend) or its T-SQL script");
  auto* db = init->add_option("--db", options->db, "Database file to create");
  auto* script = init->add_option("--script", options->script, "T-SQL script to write that creates the database");
  db->excludes(script);
  script->excludes(db);
  init->callback([db, script] {
    if (db->count() == 0 && script->count() == 0) throw CLI::RequiredError("--db or --script");
  });
  init->add_flag("--force", options->force, "Replace the file when it exists");
  options->year = current_year();
  init->add_option("--year", options->year,
                   "Year of the calendar and of the module's first period (default: this year)")
      ->check(CLI::Range(1900, 9999));
  commands.push_back({init, [options] { return run_init(*options); }});
}

}  // namespace qomar::cli
