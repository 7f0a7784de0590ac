// The C entry point: objects and late-bound calls behind a C interface, every
// C++ exception turned into an error the caller can read.
#include "capi/qomar_ledger.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "call/call_arguments.h"
#include "call/call_result.h"
#include "call/json_text.h"
#include "call/late_call.h"
#include "classes/register_classes.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/registry.h"
#include "platform/text.h"

// The handle a C caller holds. `class_name` keeps the progid that qomar_create resolved, and
// qomar_invoke looks methods up by it.
struct qomar_object {
  std::shared_ptr<qomar::AutomationObject> object;
  std::string class_name;
};

// The error handed to the caller by fail. It is read through the qomar_error_* accessors and freed
// with qomar_error_free.
struct qomar_error {
  int32_t number;
  std::string source;
  std::string description;
};

namespace {

using qomar::AutomationError;
using qomar::iequals;

constexpr const char* kSource = "qomarLedger";

// call_once makes concurrent first calls register the classes exactly once. qomar_create runs it
// before asking the Registry for an object.
void register_once() {
  static std::once_flag registered;
  std::call_once(registered, [] { qomar::classes::register_all(); });
}

// The error of the exception being handled, handed to the caller.
int32_t fail(qomar_error** error) {
  // These defaults stand for an exception of no known kind. A plain std::exception replaces only
  // the description, keeping the unspecified-failure number.
  qomar_error caught{qomar::hresult::kUnspecifiedFailure, kSource, "unknown error"};
  try {
    // Rethrowing the current exception is only valid while a handler is active. Both callers call
    // fail from inside catch (...).
    throw;
  } catch (const qomar::db::DbError& e) {
    const AutomationError converted = AutomationError::from_db_error(e);
    caught = {converted.number(), converted.source(), converted.description()};
  } catch (const AutomationError& e) {
    caught = {e.number(), e.source(), e.description()};
  } catch (const std::invalid_argument& e) {
    caught = {qomar::hresult::kInvalidArgument, kSource, e.what()};
  } catch (const std::exception& e) {
    caught.description = e.what();
  } catch (...) {
  }
  const int32_t number = caught.number;
  // With nothrow new, a failed allocation leaves *error null while the number is still returned.
  // That is why the accessors accept null.
  if (error) *error = new (std::nothrow) qomar_error(std::move(caught));
  return number;
}

// The caller's JSON arguments as the inputs of a late-bound call.
qomar::call::CallInputs inputs_from_json(const char* arguments_json) {
  // These defaults are what a NULL `arguments_json`, or an object lacking these names, leaves in
  // place: an empty options dictionary and the unage groups of an empty day list.
  qomar::call::CallInputs inputs;
  inputs.prop = qomar::Dictionary::create();
  inputs.unage = qomar::call::unage_groups("");
  if (arguments_json == nullptr) return inputs;
  const nlohmann::json arguments = qomar::call::parse_json_text(arguments_json, "the arguments");
  if (!arguments.is_object()) throw std::invalid_argument("the arguments must be a JSON object of name to value");
  for (const auto& [name, value] : arguments.items()) {
    // A JSON null is skipped, so it leaves the default rather than clearing it.
    if (value.is_null()) continue;
    if (iequals(name, "sdsn")) {
      if (!value.is_string()) throw std::invalid_argument("sdsn must be a string (the connection descriptor)");
      inputs.sdsn = value.get<std::string>();
    } else if (iequals(name, "arp")) {
      if (!value.is_boolean()) throw std::invalid_argument("arp must be true (receivables) or false (payables)");
      inputs.arp = value.get<bool>();
    } else if (iequals(name, "prop")) {
      if (!value.is_object()) throw std::invalid_argument("prop must be a JSON object of options");
      inputs.prop = qomar::call::options_from_json(value.dump());
    } else if (iequals(name, "rsUnage")) {
      std::string days;
      // A single number is wrapped as a one-item array. [30, 60] becomes "30,60", and 45 becomes
      // "45".
      for (const auto& item : value.is_array() ? value : nlohmann::json::array({value})) {
        if (!item.is_number_integer()) throw std::invalid_argument("rsUnage must be an array of day counts");
        days += (days.empty() ? "" : ",") + item.dump();
      }
      inputs.unage = qomar::call::unage_groups(days);
    } else {
      // Text as it stands; numbers, booleans, arrays and objects as JSON text,
      // which the method converts to the parameter's type.
      inputs.named[qomar::to_lower_ascii(name)] = value.is_string() ? value.get<std::string>() : value.dump();
    }
  }
  return inputs;
}

// The copy is made with malloc so that qomar_free_string's free matches it. The bad_alloc reaches
// the caller's catch (...) and becomes an error through fail.
char* copy_string(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) throw std::bad_alloc();
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

extern "C" {

int32_t qomar_create(const char* class_name, qomar_object** object, qomar_error** error) {
  // Output pointers are cleared first, so a caller never reads a stale value after either success
  // or failure.
  if (error) *error = nullptr;
  try {
    if (!object) throw std::invalid_argument("qomar_create: object must not be NULL");
    *object = nullptr;
    if (!class_name) throw std::invalid_argument("qomar_create: class_name must not be NULL");
    register_once();
    std::string progid;
    try {
      // A class name that does not resolve is reported as an invalid class string rather than an
      // invalid argument.
      progid = qomar::call::public_class_progid(class_name);
    } catch (const std::invalid_argument& e) {
      throw AutomationError(qomar::hresult::kInvalidClassString, kSource, e.what());
    }
    *object = new qomar_object{qomar::Registry::instance().create(progid), progid};
    return 0;
  } catch (...) {
    return fail(error);
  }
}

int32_t qomar_invoke(qomar_object* object, const char* method, const char* arguments_json, char** result_json,
                     qomar_error** error) {
  return qomar_invoke_ex(object, method, arguments_json, result_json, nullptr, error);
}

int32_t qomar_invoke_ex(qomar_object* object, const char* method, const char* arguments_json, char** result_json,
                        char** options_json, qomar_error** error) {
  if (error) *error = nullptr;
  if (options_json) *options_json = nullptr;
  try {
    if (!result_json) throw std::invalid_argument("qomar_invoke: result_json must not be NULL");
    *result_json = nullptr;
    if (!object || !method) throw std::invalid_argument("qomar_invoke: object and method must not be NULL");
    qomar::call::Target target;
    try {
      // An unknown method is reported as an unknown name. The method is looked up before the JSON
      // is parsed, so a bad method name wins over bad arguments.
      target = qomar::call::find_method(object->class_name, method);
    } catch (const std::invalid_argument& e) {
      throw AutomationError(qomar::hresult::kUnknownName, kSource, e.what());
    }
    qomar::call::CallInputs inputs = inputs_from_json(arguments_json);
    const qomar::call::CallOutcome outcome = qomar::call::call_method(*object->object, target, inputs);
    std::ostringstream json;
    qomar::call::write_outcome(json, outcome, qomar::call::OutputFormat::Json);
    std::string options;
    // The options are serialized only when the caller asked for them.
    if (options_json) {
      std::ostringstream written;
      qomar::call::write_call_result(written, outcome.options, qomar::call::OutputFormat::Json);
      options = written.str();
    }
    // Both strings or neither: a copy that fails frees the other.
    std::unique_ptr<char, decltype(&std::free)> result(copy_string(json.str()), &std::free);
    if (options_json) *options_json = copy_string(options);
    *result_json = result.release();
    return 0;
  } catch (...) {
    return fail(error);
  }
}

// Deleting the handle drops its share of the object, and a NULL handle does nothing.
void qomar_release(qomar_object* object) { delete object; }

void qomar_free_string(char* text) { std::free(text); }

// A NULL error gives 0 and empty text, so these can be called even when the error allocation
// failed.
int32_t qomar_error_number(const qomar_error* error) { return error ? error->number : 0; }
const char* qomar_error_source(const qomar_error* error) { return error ? error->source.c_str() : ""; }
const char* qomar_error_description(const qomar_error* error) { return error ? error->description.c_str() : ""; }
void qomar_error_free(qomar_error* error) { delete error; }

}  // extern "C"
