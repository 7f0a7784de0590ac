#include "call/late_call.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "call/call_result.h"
#include "classes/public_class.h"
#include "platform/object_context.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace qomar::call {
namespace {

constexpr std::string_view kLibraryPrefix = "qomarLedger.";

const Registry::ClassInfo* find_class(const std::vector<Registry::ClassInfo>& classes, const std::string& name) {
  const std::string progid = name.find('.') == std::string::npos ? std::string(kLibraryPrefix) + name : name;
  for (const Registry::ClassInfo& info : classes) {
    // Only the public classes of the library, not the suite's components.
    if (iequals(info.progid, progid) && iequals(progid.substr(0, kLibraryPrefix.size()), kLibraryPrefix)) return &info;
  }
  return nullptr;
}

}  // namespace

std::string public_class_progid(const std::string& class_name) {
  const std::vector<Registry::ClassInfo> classes = Registry::instance().classes();
  const Registry::ClassInfo* info = find_class(classes, class_name);
  if (!info) throw std::invalid_argument("no public class " + class_name + " (see: qledger methods)");
  return info->progid;
}

Target find_method(const std::string& class_name, const std::string& method) {
  const std::vector<Registry::ClassInfo> classes = Registry::instance().classes();
  const Registry::ClassInfo* info = find_class(classes, class_name);
  if (!info) throw std::invalid_argument("no public class " + class_name + " (see: qledger methods)");
  for (const MethodInfo& candidate : info->methods) {
    if (iequals(candidate.name, method)) return {info->progid, candidate};
  }
  throw std::invalid_argument(class_name + "." + method +
                              " is not a method that can be called by name (see: qledger methods)");
}

Target find_target(const std::string& class_method) {
  const std::size_t dot = class_method.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == class_method.size()) {
    throw std::invalid_argument("run takes CLASS.METHOD (for example clsStmt.GetCur), not: " + class_method);
  }
  return find_method(class_method.substr(0, dot), class_method.substr(dot + 1));
}

CallOutcome call_method(AutomationObject& object, const Target& target, CallInputs& inputs) {
  // Messages name the class as a caller does, without the library prefix.
  std::string class_name = target.progid;
  if (class_name.starts_with(kLibraryPrefix)) class_name.erase(0, kLibraryPrefix.size());
  std::vector<Variant> args = build_arguments(class_name + "." + target.method.name, target.method, inputs);
  ObjectContext::current().reset();
  // A method without a descriptor of its own reads the data source of an
  // earlier call: the caller's descriptor stands in for that call.
  const bool takes_descriptor = std::any_of(target.method.params.begin(), target.method.params.end(),
                                            [](const ParamInfo& p) { return iequals(p.name, "sdsn"); });
  if (!takes_descriptor && !inputs.sdsn.empty()) {
    if (auto* holder = dynamic_cast<classes::DescriptorHolder*>(&object)) holder->init_data_source(inputs.sdsn);
  }
  CallOutcome outcome;
  outcome.result = object.invoke(target.method.name, args);
  // A method that answers its failure with Nothing (its callers rely on that)
  // keeps the error: whoever calls by name reports it rather than an empty result.
  const std::optional<AutomationError>& swallowed = ObjectContext::current().swallowed_error();
  if (swallowed && outcome.result.is_nothing()) throw *swallowed;
  for (std::size_t i = 0; i < args.size() && i < target.method.params.size(); ++i) {
    const ParamInfo& param = target.method.params[i];
    if (iequals(param.name, "prop")) {
      outcome.options = args[i];
    } else if (param.by_ref && target.method.returns.empty()) {
      outcome.written.emplace_back(param.name, args[i]);
    }
  }
  return outcome;
}

void write_outcome(std::ostream& out, const CallOutcome& outcome, OutputFormat format,
                   const std::vector<std::string>& columns) {
  if (!outcome.written.empty()) {
    write_named_results(out, outcome.written, format);
  } else {
    write_call_result(out, outcome.result, format, columns);
  }
}

}  // namespace qomar::call
