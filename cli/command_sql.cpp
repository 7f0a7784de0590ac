// qledger sql (--db FILE | --connect STRING) [--format csv|json|table] [--timeout SECONDS]
//             [-e BATCH | --file FILE.sql]:
// one T-SQL batch through the engine's connection, every rowset printed; or
// the batches of a script, split at GO lines as sqlcmd splits them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "call/output.h"
#include "cli/command.h"
#include "platform/db/connection_string.h"
#include "schema/accounting_schema.h"

namespace qomar::cli {
namespace {

struct SqlOptions {
  std::string db;
  std::string connect;
  std::string format = "table";
  std::string batch;
  std::string file;  // a script of batches separated by GO lines
  int timeout = 30;  // seconds, as ADO's CommandTimeout; 0: no limit
};

std::string read_script(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("--file: cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run_sql(const SqlOptions& options, bool batch_given) {
  const call::OutputFormat format = *call::parse_output_format(options.format);
  std::string connection_string = options.connect;
  if (!options.db.empty()) {
    // Opening a missing file would create an empty database without tables.
    if (!std::filesystem::exists(options.db))
      throw std::runtime_error(options.db + " does not exist (create it with: qledger init --db " + options.db + ")");
    connection_string = db::sqlite_connection_string(options.db);
  }
  std::vector<std::string> batches;
  if (!options.file.empty()) {
    batches = schema::split_batches(read_script(options.file));
  } else if (batch_given) {
    batches.push_back(options.batch);
  } else {
    batches.emplace_back(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }

  auto cn = db::open_connection(connection_string);
  cn->set_command_timeout(options.timeout);
  // The rowsets of every batch, printed together: one array in JSON, one
  // empty line between rowsets in CSV.
  std::vector<db::Result> results;
  for (size_t i = 0; i < batches.size(); ++i) {
    try {
      std::vector<db::Result> batch_results = cn->execute(batches[i]);
      // PRINT and RAISERROR of severity 10 or less leave messages, which
      // sqlcmd shows too: on standard error, apart from the rowsets.
      for (const db::ErrorInfo& message : cn->errors()) std::cerr << message.description << '\n';
      std::move(batch_results.begin(), batch_results.end(), std::back_inserter(results));
    } catch (const db::DbError& e) {
      // The statements around a failed one still ran: show their rowsets, then the error.
      results.insert(results.end(), e.results().begin(), e.results().end());
      call::write_results(std::cout, results, format);
      std::cout.flush();
      // A script stops at the batch that failed, as sqlcmd -b does: the
      // batches after it may need what it should have made.
      if (batches.size() > 1) {
        std::cerr << "error: batch " << i + 1 << " of " << batches.size() << " in " << options.file
                  << " failed; the batches after it did not run\n";
      }
      throw;
    }
  }
  call::write_results(std::cout, results, format);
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
  auto* file = sql->add_option("--file", options->file,
                               "A script: batches separated by GO lines (GO N runs a batch N times), "
                               "run in order until one fails");
  batch->excludes(file);
  file->excludes(batch);
  sql->callback([db, connect] {
    if (db->count() == 0 && connect->count() == 0) throw CLI::RequiredError("--db or --connect");
  });
  commands.push_back({sql, [options, batch] { return run_sql(*options, batch->count() > 0); }});
}

}  // namespace qomar::cli
