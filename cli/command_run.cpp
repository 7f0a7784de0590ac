// qledger run CLASS.METHOD (--db FILE | --dsn DESCRIPTOR) [--ap] [--user ID]
//   [--lang CODE] [--sub CODE] [--opt KEY=VALUE]... [--opts FILE.json]
//   [--unage DAYS,DAYS,...] [--arg NAME=VALUE]... [--trace-sql FILE]
//   [--columns FIELD,...] [--format table|csv|json | --format xlsx|html --out FILE]
// Calls a method of a public class by name, as a report screen does, and
// prints what it returns. An automation error prints as
// "error 0x80044044 (ParseString): ..." on standard error and exits 1.
// Options are checked against the method's description in the report
// catalog first: an unknown key (with the nearest known one) or a value that
// does not fit fails before the call.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "call/call_arguments.h"
#include "call/late_call.h"
#include "call/method_description.h"
#include "call/option_check.h"
#include "cli/command.h"
#include "cli/html_output.h"
#include "cli/progress.h"
#include "cli/run_options.h"
#include "cli/xlsx_output.h"
#include "frame/cparse.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/tracing.h"
#include "platform/object_context.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace qomar::cli {
namespace {

bool is_document_format(const std::string& format) { return format == "xlsx" || format == "html"; }

// The decimals money shows with: those of the report's currency (the option
// CurrencyID), or of the base currency (id 1) for all currencies; 2 when the
// database does not say.
int money_decimals(const call::CallInputs& inputs) {
  int64_t currency = 1;
  if (inputs.prop && inputs.prop->exists("CurrencyID")) {
    const Variant& id = inputs.prop->get("CurrencyID");
    if (!id.is_null() && !id.is_empty() && id.to_long("CurrencyID") > 0) currency = id.to_long("CurrencyID");
  }
  frame::CParse descriptor;
  descriptor.ParseString(inputs.sdsn);
  auto cn = db::open_connection(descriptor.ConStr());
  const db::Rowset rows =
      db::first_rowset(cn->execute("select FScale from t_Currency where FCurrencyID = ?", {currency}));
  if (!rows.rows.empty()) {
    if (const auto* scale = std::get_if<int64_t>(&rows.rows.front().front())) {
      return static_cast<int>(std::clamp<int64_t>(*scale, 0, 10));
    }
  }
  return 2;
}

// The report's name and parameters as a document shows them. A value may
// carry connection strings (the branches of a consolidation): their
// passwords are never written into a document.
ReportFacts report_facts(const RunOptions& options, const call::CallInputs& inputs) {
  ReportFacts facts;
  facts.title = options.class_method;
  facts.parameters.emplace_back("side", options.ap ? "AP" : "AR");
  if (inputs.prop) {
    for (const auto& [key, value] : inputs.prop->entries()) {
      facts.parameters.emplace_back(key, value.is_object()
                                             ? (value.is_nothing() ? "Nothing" : value.to_object()->type_name())
                                             : db::redact_connection_string(value.to_string()));
    }
  }
  if (!options.unage.empty()) facts.parameters.emplace_back("unage", options.unage);
  for (const std::string& arg : options.args) {
    auto [name, value] = call::split_assignment(arg, "--arg");
    facts.parameters.emplace_back(std::move(name), db::redact_connection_string(value));
  }
  facts.money_decimals = money_decimals(inputs);
  return facts;
}

int run(const RunOptions& options) {
  if (is_document_format(options.format) != !options.out_file.empty()) {
    throw std::invalid_argument(is_document_format(options.format) ? "--format " + options.format + " needs --out FILE"
                                                                   : "--out goes with --format xlsx or html");
  }
  const call::OutputFormat format =
      is_document_format(options.format) ? call::OutputFormat::Json : *call::parse_output_format(options.format);
  const call::Target target = call::find_target(options.class_method);

  std::ofstream trace_file;
  std::ostream no_trace(nullptr);  // discards what it is given
  struct TraceOff {
    ~TraceOff() { db::set_sql_trace(nullptr); }
  } trace_off;

  try {
    call::CallInputs inputs = make_inputs(options);
    // What a person typed is checked before anything runs: a mistyped key
    // would otherwise be ignored, and a statement list every customer.
    if (const frame::ReportDescription* description = call::find_method_description(target)) {
      call::check_options(*description, *inputs.prop);
    }
    // The parameters as given, before the method adds to its options.
    const ReportFacts facts = is_document_format(options.format) ? report_facts(options, inputs) : ReportFacts{};
    // Traced from here on: what the call sends, a connection argument's batches
    // included. A person at a terminal sees how many statements have run.
    std::shared_ptr<db::SqlTraceSink> sink;
    if (!options.trace_file.empty()) {
      trace_file.open(options.trace_file, std::ios::binary | std::ios::trunc);
      if (!trace_file) throw std::runtime_error("--trace-sql: cannot write " + options.trace_file);
      sink = std::make_shared<db::SqlTraceSink>(trace_file);
    } else if (progress_wanted()) {
      sink = std::make_shared<db::SqlTraceSink>(no_trace);
    }
    if (sink) db::set_sql_trace(sink);
    ProgressTicker progress([&sink] { return std::to_string(sink->statement_count()) + " statements run"; });
    std::shared_ptr<AutomationObject> object = Registry::instance().create(target.progid);
    const call::CallOutcome outcome = call::call_method(*object, target, inputs);
    progress.stop();
    if (trace_file.is_open() && !trace_file.flush()) {
      throw std::runtime_error("--trace-sql: cannot write " + options.trace_file);
    }
    if (is_document_format(options.format)) {
      const std::string name = target.method.name;
      const std::vector<call::NamedRowset> tables = outcome.written.empty()
                                                        ? call::result_tables(outcome.result, name, options.columns)
                                                        : call::named_result_tables(outcome.written);
      if (options.format == "xlsx") {
        write_xlsx(options.out_file, tables, facts);
      } else {
        std::ofstream page(options.out_file, std::ios::binary | std::ios::trunc);
        if (!page) throw std::runtime_error("--out: cannot write " + options.out_file);
        write_html(page, tables, facts);
        if (!page.flush()) throw std::runtime_error("--out: cannot write " + options.out_file);
      }
      return 0;
    }
    call::write_outcome(std::cout, outcome, format, options.columns);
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
  add_run_options(*run_app, *options);
  commands.push_back({run_app, [options] { return run(*options); }});
}

}  // namespace qomar::cli
