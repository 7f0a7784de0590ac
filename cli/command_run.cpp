// qledger run CLASS.METHOD (--db FILE | --dsn DESCRIPTOR) [--ap] [--user ID]
//   [--lang CODE] [--sub CODE] [--opt KEY=VALUE]... [--opts FILE.json]
//   [--unage DAYS,DAYS,...] [--arg NAME=VALUE]... [--trace-sql FILE]
//   [--columns FIELD,...] [--format table|csv|json]
// Calls a method of a public class by name, as a report screen does, and
// prints what it returns. An automation error prints as
// "error 0x80044044 (ParseString): ..." on standard error and exits 1.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "classes/public_class.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/run_arguments.h"
#include "cli/run_output.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/tracing.h"
#include "platform/object_context.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace qomar::cli {
namespace {

struct RunOptions {
  std::string class_method;
  std::string db;
  std::string dsn;
  bool ap = false;
  int user_id = 1;
  std::string language = "chs";
  std::string sub_id;
  std::vector<std::string> opts;
  std::string opts_file;
  std::string unage;
  std::vector<std::string> args;
  std::string trace_file;
  std::string format = "table";
  std::vector<std::string> columns;
};

// The name of a user as the database knows it, for the descriptor's UserName.
std::string user_name(const std::string& db_file, int user_id) {
  auto cn = db::open_connection(db::sqlite_connection_string(db_file));
  const db::Rowset rows =
      db::first_rowset(cn->execute("select FName from t_User where FUserID = ?", {int64_t{user_id}}));
  if (!rows.rows.empty()) {
    if (const auto* name = std::get_if<std::string>(&rows.rows.front().front())) return *name;
  }
  return "user" + std::to_string(user_id);
}

std::string read_file(const std::string& path, const std::string& option_name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(option_name + ": cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CallInputs make_inputs(const RunOptions& options) {
  CallInputs inputs;
  inputs.arp = !options.ap;
  if (!options.db.empty()) {
    if (!std::filesystem::exists(options.db)) {
      throw std::runtime_error(options.db + " does not exist (create it with: qledger init --db " + options.db + ")");
    }
    DescriptorFacts facts;
    facts.db_file = options.db;
    facts.user_id = options.user_id;
    facts.language = options.language;
    facts.sub_id = options.sub_id.empty() ? (options.ap ? "AP" : "AR") : options.sub_id;
    build_descriptor(facts);  // refuses a file name the descriptor cannot carry, before the file is opened
    facts.user_name = user_name(options.db, options.user_id);
    inputs.sdsn = build_descriptor(facts);
  } else {
    inputs.sdsn = options.dsn;
  }
  inputs.prop =
      options.opts_file.empty() ? Dictionary::create() : options_from_json(read_file(options.opts_file, "--opts"));
  for (const std::string& opt : options.opts) {
    auto [key, value] = split_assignment(opt, "--opt");
    inputs.prop->set(key, Variant(value));
  }
  inputs.unage = unage_groups(options.unage);
  for (const std::string& arg : options.args) {
    auto [name, value] = split_assignment(arg, "--arg");
    inputs.named[to_lower_ascii(name)] = value;
  }
  return inputs;
}

// The ProgID and method of "CLASS.METHOD", and the method's declaration.
struct Target {
  std::string progid;
  MethodInfo method;
};

Target find_target(const std::string& class_method) {
  const std::size_t dot = class_method.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == class_method.size()) {
    throw std::invalid_argument("run takes CLASS.METHOD (for example clsStmt.GetCur), not: " + class_method);
  }
  const std::string progid = "qomarLedger." + class_method.substr(0, dot);
  const std::string method = class_method.substr(dot + 1);
  for (const Registry::ClassInfo& info : Registry::instance().classes()) {
    if (!iequals(info.progid, progid)) continue;
    for (const MethodInfo& candidate : info.methods) {
      if (iequals(candidate.name, method)) return {info.progid, candidate};
    }
    throw std::invalid_argument(class_method + " is not a method that can be called by name (see: qledger methods)");
  }
  throw std::invalid_argument("no public class " + class_method.substr(0, dot) + " (see: qledger methods)");
}

int run(const RunOptions& options) {
  const OutputFormat format = *parse_output_format(options.format);
  const Target target = find_target(options.class_method);

  std::ofstream trace_file;
  struct TraceOff {
    ~TraceOff() { db::set_sql_trace(nullptr); }
  } trace_off;

  try {
    CallInputs inputs = make_inputs(options);
    // Traced from here on: what the call sends, a connection argument's batches included.
    if (!options.trace_file.empty()) {
      trace_file.open(options.trace_file, std::ios::binary | std::ios::trunc);
      if (!trace_file) throw std::runtime_error("--trace-sql: cannot write " + options.trace_file);
      db::set_sql_trace(std::make_shared<db::SqlTraceSink>(trace_file));
    }
    std::vector<Variant> args = build_arguments(options.class_method, target.method, inputs);
    ObjectContext::current().reset();
    std::shared_ptr<AutomationObject> object = Registry::instance().create(target.progid);
    // A method without a descriptor of its own reads the data source of an
    // earlier call: the descriptor of --db or --dsn stands in for that call.
    const bool takes_descriptor = std::any_of(target.method.params.begin(), target.method.params.end(),
                                              [](const ParamInfo& p) { return iequals(p.name, "sdsn"); });
    if (!takes_descriptor) {
      if (auto* holder = dynamic_cast<classes::DescriptorHolder*>(object.get())) holder->init_data_source(inputs.sdsn);
    }
    Variant result = object->invoke(target.method.name, args);
    if (target.method.returns.empty()) {
      // A method without a result answers through its by-reference arguments.
      std::vector<std::pair<std::string, Variant>> written;
      for (std::size_t i = 0; i < args.size() && i < target.method.params.size(); ++i) {
        const ParamInfo& param = target.method.params[i];
        if (param.by_ref && !iequals(param.name, "prop")) written.emplace_back(param.name, args[i]);
      }
      if (!written.empty()) {
        write_named_results(std::cout, written, format);
        return 0;
      }
    }
    write_call_result(std::cout, result, format, options.columns);
    return 0;
  } catch (const db::DbError& error) {
    std::cerr << AutomationError::from_db_error(error).what() << "\n";
  } catch (const AutomationError& error) {
    std::cerr << error.what() << "\n";
  }
  return 1;
}

}  // namespace

void add_run_command(CLI::App& app, Commands& commands) {
  auto options = std::make_shared<RunOptions>();
  CLI::App* run_app = app.add_subcommand("run", "Call a method of a public class by name and print its result");
  run_app->add_option("method", options->class_method, "CLASS.METHOD, for example clsStmt.GetCur")->required();
  auto* db = run_app->add_option("--db", options->db, "Database file (the embedded backend)");
  auto* dsn = run_app->add_option("--dsn", options->dsn, "A whole connection descriptor");
  db->excludes(dsn);
  dsn->excludes(db);
  run_app->add_flag("--ap", options->ap, "The payable side (arp False, SubID AP)");
  auto* user = run_app->add_option("--user", options->user_id, "User id (default 1, the administrator)");
  auto* lang = run_app->add_option("--lang", options->language, "Caption language: chs, cht, en (default chs)");
  auto* sub = run_app->add_option("--sub", options->sub_id, "Calling subsystem (default AR, or AP with --ap)");
  for (auto* descriptor_part : {user, lang, sub}) descriptor_part->excludes(dsn);
  run_app->add_option("--opt", options->opts, "An option KEY=VALUE, as text (repeatable)");
  run_app->add_option("--opts", options->opts_file, "A JSON file of options with typed values");
  run_app->add_option("--unage", options->unage, "Not-due groups for aging: DAYS,DAYS,...");
  run_app->add_option("--arg", options->args, "Another parameter NAME=VALUE (repeatable)");
  run_app->add_option("--trace-sql", options->trace_file, "Write every batch sent to the database to FILE");
  run_app->add_option("--columns", options->columns, "Print only these fields of a recordset, in this order")
      ->delimiter(',');
  run_app->add_option("--format", options->format, "Output format (default table)")
      ->check(CLI::IsMember({"csv", "json", "table"}));
  run_app->callback([db, dsn] {
    if (db->count() == 0 && dsn->count() == 0) throw CLI::RequiredError("--db or --dsn");
  });
  commands.push_back({run_app, [options] { return run(*options); }});
}

}  // namespace qomar::cli
