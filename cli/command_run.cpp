// qledger run CLASS.METHOD (--db FILE | --dsn DESCRIPTOR) [--ap] [--user ID]
//   [--lang CODE] [--sub CODE] [--opt KEY=VALUE]... [--opts FILE.json]
//   [--unage DAYS,DAYS,...] [--arg NAME=VALUE]... [--trace-sql FILE]
//   [--columns FIELD,...|all] [--format table|csv|json | --format xlsx|html|pdf --out FILE]
// Calls a method of a public class by name, as a report screen does, and
// prints what it returns: a table, an HTML page or a workbook for people
// (captions in the call's language, the columns a screen shows unless
// --columns says otherwise), csv or json with field names for programs. An automation error prints as
// "error 0x80044044 (ParseString): ..." on standard error and exits 1.
// Options are checked against the method's description in the report
// catalog first: an unknown key (with the nearest known one) or a value that
// does not fit fails before the call.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "call/call_arguments.h"
#include "call/late_call.h"
#include "call/method_description.h"
#include "call/option_check.h"
#include "cli/command.h"
#include "cli/progress.h"
#include "cli/run_options.h"
#include "outputs/contact_statement.h"
#include "outputs/document.h"
#include "outputs/document_choice.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/tracing.h"
#include "platform/object_context.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace qomar::cli {
namespace {

bool is_file_format(const std::string& format) { return format == "xlsx" || format == "html" || format == "pdf"; }

// The parameters as given, before the method adds to its options.
outputs::ReportFacts document_facts(const RunOptions& options, const call::CallInputs& inputs,
                                    const frame::ReportDescription* description) {
  std::vector<std::pair<std::string, std::string>> args;
  for (const std::string& arg : options.args) args.push_back(call::split_assignment(arg, "--arg"));
  return outputs::report_facts(description, options.class_method, inputs, options.language, options.unage, args,
                               outputs::run_time_now());
}

int run(const RunOptions& options) {
  if (is_file_format(options.format) != !options.out_file.empty()) {
    throw std::invalid_argument(is_file_format(options.format) ? "--format " + options.format + " needs --out FILE"
                                                               : "--out goes with --format xlsx, html or pdf");
  }
  const std::optional<outputs::DocumentFormat> document = outputs::parse_document_format(options.format);
  if (!options.split_by.empty() && options.format != "pdf") {
    throw std::invalid_argument("--split-by contact goes with --format pdf --out DIRECTORY");
  }
  const call::Target target = call::find_target(options.class_method);
  const frame::ReportDescription* description = call::find_method_description(target);
  // `--columns all`: every column, not only those a screen shows.
  const bool all_columns = options.columns.size() == 1 && iequals(options.columns.front(), "all");
  const std::vector<std::string> columns = all_columns ? std::vector<std::string>{} : options.columns;

  std::ofstream trace_file;
  std::ostream no_trace(nullptr);  // discards what it is given
  struct TraceOff {
    ~TraceOff() { db::set_sql_trace(nullptr); }
  } trace_off;

  try {
    call::CallInputs inputs = make_inputs(options);
    // What a person typed is checked before anything runs: a mistyped key
    // would otherwise be ignored, and a statement list every customer.
    if (description) call::check_options(*description, *inputs.prop);
    // The options as given, before the method writes into them: a statement's aging runs with them.
    const auto given = std::make_shared<Dictionary>(*inputs.prop);
    // A table for a person needs a description to caption its columns; a
    // document shows the field names of a method without one.
    const bool for_people = document && (*document != outputs::DocumentFormat::Text || description);
    const outputs::ReportFacts facts =
        for_people ? document_facts(options, inputs, description) : outputs::ReportFacts{};
    const outputs::DocumentChoice choice =
        for_people ? outputs::document_choice(description, inputs.sdsn, inputs.prop.get(), options.language,
                                              options.unage, !options.columns.empty())
                   : outputs::DocumentChoice{};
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
    // The phase, and how far along: the statements run so far, the rows being written.
    std::mutex phase_mutex;
    std::string phase = options.class_method + ": ";
    ProgressTicker progress([&] {
      std::lock_guard lock(phase_mutex);
      return phase.back() == ' ' ? phase + std::to_string(sink->statement_count()) + " statements run" : phase;
    });
    std::shared_ptr<AutomationObject> object = Registry::instance().create(target.progid);
    const call::CallOutcome outcome = call::call_method(*object, target, inputs);
    if (trace_file.is_open() && !trace_file.flush()) {
      throw std::runtime_error("--trace-sql: cannot write " + options.trace_file);
    }
    // A table of values written back stays as the machine prints it.
    const bool tables_for_people = for_people && (*document != outputs::DocumentFormat::Text ||
                                                  (outcome.written.empty() && outcome.result.is_object()));
    if (tables_for_people) {
      const std::string name = target.method.name;
      const std::vector<call::NamedRowset> tables = outcome.written.empty()
                                                        ? call::result_tables(outcome.result, name, columns)
                                                        : call::named_result_tables(outcome.written);
      if (!options.split_by.empty()) {
        outputs::write_contact_statements(
            options.out_file, tables,
            {description, choice, facts, call::CallInputs{inputs.sdsn, inputs.arp, given, inputs.unage, {}}});
        progress.stop();
      } else if (options.out_file.empty()) {
        progress.stop();
        outputs::write_document(std::cout, *document, tables, description, choice, facts);
      } else {
        std::size_t rows = 0;
        for (const call::NamedRowset& table : tables) rows += table.rowset.rows.size();
        {
          std::lock_guard lock(phase_mutex);
          phase = "writing " + options.out_file + " (" + std::to_string(rows) + " rows)";
        }
        outputs::write_document_file(options.out_file, *document, tables, description, choice, facts);
        progress.stop();
      }
      return 0;
    }
    progress.stop();
    const call::OutputFormat format = call::parse_output_format(options.format).value_or(call::OutputFormat::Table);
    call::write_outcome(std::cout, outcome, format, columns);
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
