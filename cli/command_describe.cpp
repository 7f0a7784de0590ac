// qledger describe CLASS.METHOD [--format text|json]: what the method reads
// and returns, as its description in the report catalog says.
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "call/description_output.h"
#include "call/late_call.h"
#include "call/method_description.h"
#include "cli/command.h"

namespace qomar::cli {
namespace {

// Filled in by the parser when the command line is read, and read later by describe when the
// command runs.
struct DescribeOptions {
  std::string class_method;
  std::string format = "text";
};

int describe(const DescribeOptions& options) {
  const call::Target target = call::find_target(options.class_method);
  // A method can be found but still lack a description; that case throws rather than printing an
  // empty report.
  const frame::ReportDescription* description = call::find_method_description(target);
  if (!description) {
    throw std::invalid_argument(options.class_method + " has no description in the report catalog yet");
  }
  // Anything but "json" prints text; the --format check below admits only "text" and "json".
  if (options.format == "json") {
    call::write_description_json(std::cout, *description);
  } else {
    call::write_description_text(std::cout, *description);
  }
  return 0;
}

}  // namespace

void add_describe_command(CLI::App& app, Commands& commands) {
  // Shared so the parser can write into the options and the command's lambda can still read them
  // after this function returns.
  auto options = std::make_shared<DescribeOptions>();
  CLI::App* describe_app =
      app.add_subcommand("describe", "Print what a method reads and returns: options, columns, row kinds, chart");
  describe_app->add_option("method", options->class_method, "CLASS.METHOD, for example NewLedger.GetGenLdg")
      ->required();
  describe_app->add_option("--format", options->format, "text (default) or json")
      ->check(CLI::IsMember({"text", "json"}));
  commands.push_back({describe_app, [options] { return describe(*options); }});
}

}  // namespace qomar::cli
