// qledger sql (--db FILE | --connect STRING) [--format csv|json|table] [--timeout SECONDS] [-e BATCH]:
// one T-SQL batch through the engine's connection, every rowset printed.
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "call/output.h"
#include "cli/command.h"
#include "platform/db/connection_string.h"

namespace qomar::cli {
namespace {

struct SqlOptions {
  std::string db;
  std::string connect;
  std::string format = "table";
  std::string batch;
  int timeout = 30;  // seconds, as ADO's CommandTimeout; 0: no limit
};

int run_sql(const SqlOptions& options, bool batch_given) {
  const call::OutputFormat format = *call::parse_output_format(options.format);
  std::string connection_string = options.connect;
  if (!options.db.empty()) {
    // Opening a missing file would create an empty database without tables.
    if (!std::filesystem::exists(options.db))
      throw std::runtime_error(options.db + " does not exist (create it with: qledger init --db " + options.db + ")");
    connection_string = db::sqlite_connection_string(options.db);
  }
  std::string batch = options.batch;
  if (!batch_given) batch.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());

  auto cn = db::open_connection(connection_string);
  cn->set_command_timeout(options.timeout);
  try {
    call::write_results(std::cout, cn->execute(batch), format);
  } catch (const db::DbError& e) {
    // The statements around a failed one still ran: show their rowsets, then the error.
    call::write_results(std::cout, e.results(), format);
    std::cout.flush();
    throw;
  }
  return 0;
}

}  // namespace

void add_sql_command(CLI::App& app, Commands& commands) {
  auto options = std::make_shared<SqlOptions>();
  CLI::App* sql = app.add_subcommand("sql", "Run one T-SQL batch and print every rowset it produces");
  auto* db = sql->add_option("--db", options->db, "Database file (the embedded backend)");
  auto* connect = sql->add_option("--connect", options->connect, "Any provider connection string");
  db->excludes(connect);
  connect->excludes(db);
  sql->add_option("--format", options->format, "Output format (default table)")
      ->check(CLI::IsMember({"csv", "json", "table"}));
  sql->add_option("--timeout", options->timeout, "Seconds the batch may run (default 30, 0: no limit)")
      ->check(CLI::NonNegativeNumber);
  auto* batch = sql->add_option("-e,--execute", options->batch, "The batch (default: read standard input)");
  sql->callback([db, connect] {
    if (db->count() == 0 && connect->count() == 0) throw CLI::RequiredError("--db or --connect");
  });
  commands.push_back({sql, [options, batch] { return run_sql(*options, batch->count() > 0); }});
}

}  // namespace qomar::cli
