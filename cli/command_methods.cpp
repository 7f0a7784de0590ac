// qledger methods [--lang chs|cht|en]: the registered classes and the
// methods each answers by name, with their parameters, and under a described
// method its title in the language asked for.
#include <iostream>
#include <memory>

#include "classes/report_catalog.h"
#include "cli/command.h"
#include "platform/registry.h"

namespace qomar::cli {
namespace {

// "ByRef prop As Dictionary", "Optional iKind As Integer".
std::string parameter_text(const ParamInfo& param) {
  std::string text;
  if (param.optional) text += "Optional ";
  if (param.by_ref) text += "ByRef ";
  return text + param.name + " As " + param.type;
}

int list_methods(const std::string& language) {
  for (const Registry::ClassInfo& info : Registry::instance().classes()) {
    std::cout << info.progid << "\n";
    for (const MethodInfo& method : info.methods) {
      std::cout << "  " << method.name << "(";
      for (std::size_t i = 0; i < method.params.size(); ++i) {
        std::cout << (i > 0 ? ", " : "") << parameter_text(method.params[i]);
      }
      std::cout << ")";
      if (!method.returns.empty()) std::cout << " As " << method.returns;
      std::cout << "\n";
      if (const frame::ReportDescription* description =
              classes::find_report_description(info.progid + "." + method.name)) {
        std::cout << "    " << description->title.in(language) << "\n";
      }
    }
  }
  return 0;
}

}  // namespace

void add_methods_command(CLI::App& app, Commands& commands) {
  auto language = std::make_shared<std::string>("chs");
  CLI::App* methods = app.add_subcommand("methods", "List the classes and the methods callable by name");
  methods->add_option("--lang", *language, "Language of the titles: chs, cht, en (default chs)")
      ->check(CLI::IsMember({"chs", "cht", "en"}));
  commands.push_back({methods, [language] { return list_methods(*language); }});
}

}  // namespace qomar::cli
