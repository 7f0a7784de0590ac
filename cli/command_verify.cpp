// qledger verify (--db FILE | --connect STRING) [--ap] [--golden DIR]: runs
// every documented `qledger run` call (docs/report-calls.md) on a database that holds the default
// demo books (`qledger demo`, or its script loaded into a server) and compares
// each result field by field with the output the golden test recorded for
// those books. Prints each difference and a summary; exits 0 when every call
// agrees, 1 otherwise.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "call/late_call.h"
#include "cli/command.h"
#include "cli/csv_compare.h"
#include "cli/run_options.h"
#include "cli/xz_file.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/registry.h"

namespace qomar::cli {
namespace {

namespace fs = std::filesystem;

// The database the documented calls name, whose calls verify runs, and the books it holds.
constexpr const char* kReadmeDatabase = "demo.db";
constexpr const char* kDefaultBooks = "seed20250101-scale1";

struct VerifyOptions {
  std::string db;
  std::string connect;
  bool ap = false;
  std::string golden;  // empty: beside the program, else the source tree's
};

struct RecordedCall {
  std::string name;               // the file name of its output, without .csv.xz
  std::vector<std::string> args;  // after `qledger run`, as the calls page writes them
};

// share/qomarledger/golden beside an installed program, else the recorded
// outputs of the source tree the program was built from.
fs::path default_golden_dir() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    fs::path installed = program.parent_path().parent_path() / "share" / "qomarledger" / "golden";
    if (fs::exists(installed / "calls.json")) return installed;
  }
  return QOMAR_SOURCE_GOLDEN_DIR;
}

std::vector<RecordedCall> read_calls(const fs::path& golden) {
  const fs::path index = golden / "calls.json";
  std::ifstream in(index, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + index.string() + " (--golden names the recorded outputs)");
  std::vector<RecordedCall> calls;
  try {
    const nlohmann::json document = nlohmann::json::parse(in);
    for (const auto& call : document.at("calls")) {
      calls.push_back({call.at("name").get<std::string>(), call.at("args").get<std::vector<std::string>>()});
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(index.string() + " is not a list of calls: " + e.what());
  }
  return calls;
}

// The database a recorded call names with --db, or "".
std::string named_database(const std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--db") return args[i + 1];
  }
  return "";
}

// The call as a person would type it after `qledger run` (quoted for a POSIX
// shell), without its database.
std::string shown_call(const std::vector<std::string>& args) {
  std::string text;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--db") {
      ++i;
      continue;
    }
    text += text.empty() ? "" : " ";
    if (!args[i].empty() && args[i].find_first_of(" '\"\n\\$") == std::string::npos) {
      text += args[i];
      continue;
    }
    text += '\'';
    for (char c : args[i]) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    text += '\'';
  }
  return text;
}

// The recorded call's arguments, pointed at the database being verified.
RunOptions run_options_for(const RecordedCall& call, const VerifyOptions& options) {
  RunOptions run;
  CLI::App app;
  add_run_options(app, run);
  app.parse(std::vector<std::string>(call.args.rbegin(), call.args.rend()));
  run.ap = options.ap;
  if (!options.db.empty()) {
    run.db = options.db;
  } else {
    call::DescriptorFacts facts;
    facts.connection_string = options.connect;
    facts.user_id = run.user_id;
    facts.language = run.language;
    facts.sub_id = run.sub_id.empty() ? (options.ap ? "AP" : "AR") : run.sub_id;
    run.db.clear();
    run.dsn = call::build_descriptor(facts);
  }
  return run;
}

// The call's output as `qledger run --format csv` prints it. Throws what the
// call throws.
std::string csv_output(const RunOptions& run) {
  call::CallInputs inputs = make_inputs(run);
  const call::Target target = call::find_target(run.class_method);
  std::shared_ptr<AutomationObject> object = Registry::instance().create(target.progid);
  const call::CallOutcome outcome = call::call_method(*object, target, inputs);
  std::ostringstream out;
  call::write_outcome(out, outcome, call::OutputFormat::Csv, run.columns);
  return out.str();
}

// The differences of one call from its recorded output; a call that fails
// differs by its error.
std::vector<std::string> verify_call(const RecordedCall& call, const VerifyOptions& options, const fs::path& books) {
  const fs::path recorded = books / (call.name + ".csv.xz");
  if (!fs::exists(recorded)) return {"no recorded output " + recorded.string()};
  std::string actual;
  try {
    actual = csv_output(run_options_for(call, options));
  } catch (const db::DbError& error) {
    return {"the call failed: " + db::redact_connection_string(AutomationError::from_db_error(error).what())};
  } catch (const std::exception& error) {
    return {"the call failed: " + db::redact_connection_string(error.what())};
  }
  return compare_csv_outputs(read_xz_file(recorded), actual);
}

int run_verify(const VerifyOptions& options) {
  if (!options.db.empty() && !fs::exists(options.db)) throw std::runtime_error(options.db + " does not exist");
  if (!options.connect.empty()) {
    // Refused once here rather than by every call: a string no descriptor can carry.
    call::DescriptorFacts facts;
    facts.connection_string = options.connect;
    call::build_descriptor(facts);
  }
  const fs::path golden = options.golden.empty() ? default_golden_dir() : fs::path(options.golden);
  const std::string books_name = std::string(kDefaultBooks) + (options.ap ? "-ap" : "");
  const fs::path books = golden / books_name;
  if (!fs::is_directory(books)) throw std::runtime_error("no recorded outputs in " + books.string());

  const std::string database = options.db.empty() ? db::redact_connection_string(options.connect) : options.db;
  std::cout << "verifying " << database << " against the outputs recorded on the books " << books_name << " ("
            << books.string() << ")\n";
  int calls = 0;
  int differing = 0;
  for (const RecordedCall& call : read_calls(golden)) {
    if (named_database(call.args) != kReadmeDatabase) continue;
    ++calls;
    const std::vector<std::string> differences = verify_call(call, options, books);
    if (differences.empty()) continue;
    ++differing;
    std::cout << "FAIL " << shown_call(call.args) << "\n";
    for (const std::string& difference : differences) std::cout << "    " << difference << "\n";
  }
  if (calls == 0) throw std::runtime_error("no call on " + std::string(kReadmeDatabase) + " in " + golden.string());
  std::cout << (differing == 0 ? "ok: " : "FAILED: ") << calls - differing << " of " << calls
            << " calls agree with their recorded outputs";
  if (differing > 0) std::cout << ", " << differing << " differ";
  std::cout << "\n";
  return differing == 0 ? 0 : 1;
}

}  // namespace

void add_verify_command(CLI::App& app, Commands& commands) {
  auto options = std::make_shared<VerifyOptions>();
  CLI::App* verify = app.add_subcommand(
      "verify", "Run the documented report calls on the default demo books and compare with their recorded outputs");
  auto* db = verify->add_option("--db", options->db, "Database file (the embedded backend)");
  auto* connect = verify->add_option("--connect", options->connect, "Any provider connection string");
  db->excludes(connect);
  connect->excludes(db);
  verify->add_flag("--ap", options->ap, "The payable side of each call (arp False, SubID AP)");
  verify->add_option("--golden", options->golden,
                     "Folder of the recorded outputs (default: share/qomarledger/golden beside the program, "
                     "else the source tree's tests/golden/data)");
  verify->callback([db, connect] {
    if (db->count() == 0 && connect->count() == 0) throw CLI::RequiredError("--db or --connect");
  });
  commands.push_back({verify, [options] { return run_verify(*options); }});
}

}  // namespace qomar::cli
