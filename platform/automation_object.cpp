/*
 * Backs MethodTable. It compares method names without regard to letter case, checks the argument
 * count and pads left-out optional arguments before a handler runs, and raises the unknown-name
 * error.
 */
#include "platform/automation_object.h"

#include "platform/automation_error.h"
#include "platform/text.h"

namespace qomar::detail {

bool method_name_equals(std::string_view a, std::string_view b) { return iequals(a, b); }

void check_and_fill_args(std::string_view class_name, const MethodInfo& info, std::vector<Variant>& args) {
  const std::string method = std::string(class_name) + "." + info.name;
  // Passing more arguments than declared parameters is an error; passing fewer is checked per
  // missing parameter below.
  if (args.size() > info.params.size())
    throw AutomationError(hresult::kBadParamCount, std::string(class_name),
                          "wrong number of arguments: " + method + " takes " + std::to_string(info.params.size()) +
                              ", got " + std::to_string(args.size()));
  // Walks only the missing trailing positions. With parameters (a, b optional, c optional) and one
  // argument, the defaults of b and c are appended; if b were required, the call would fail naming
  // b. Defaults appended before such a failure are trimmed again by MethodTable's Restore.
  for (size_t i = args.size(); i < info.params.size(); ++i) {
    const ParamInfo& param = info.params[i];
    if (!param.optional)
      throw AutomationError(hresult::kParamNotOptional, std::string(class_name),
                            "argument not optional: " + method + " needs \"" + param.name + "\"");
    args.push_back(param.default_value);
  }
}

void raise_unknown_method(std::string_view class_name, std::string_view method) {
  throw AutomationError(hresult::kUnknownName, std::string(class_name),
                        "unknown name: " + std::string(class_name) + " has no method \"" + std::string(method) + "\"");
}

}  // namespace qomar::detail
