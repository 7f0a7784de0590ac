// qledger methods: the registered classes and the methods each answers by
// name, with their parameters.
#include <iostream>
#include <memory>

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

int list_methods() {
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
    }
  }
  return 0;
}

}  // namespace

void add_methods_command(CLI::App& app, Commands& commands) {
  CLI::App* methods = app.add_subcommand("methods", "List the classes and the methods callable by name");
  commands.push_back({methods, [] { return list_methods(); }});
}

}  // namespace qomar::cli
