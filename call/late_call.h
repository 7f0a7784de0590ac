// One late-bound call of a public class method, as `qledger run` and the C
// entry point make it: the method found by name, its argument list built from
// the caller's inputs, the call, and what it answers.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "call/call_arguments.h"
#include "call/output.h"
#include "platform/automation_object.h"

namespace qomar::call {

// A public class ("qomarLedger.NewLedger") and one of its methods callable by name.
struct Target {
  std::string progid;
  MethodInfo method;
};

// The ProgID of a public class named with or without its library prefix
// ("NewLedger" or "qomarLedger.NewLedger"), as registered. Throws
// std::invalid_argument for a name that is no public class.
std::string public_class_progid(const std::string& class_name);

// The method `method` of the public class (names ignore letter case). Throws
// std::invalid_argument naming what is unknown.
Target find_method(const std::string& class_name, const std::string& method);

// "CLASS.METHOD" (clsStmt.GetCur) split and found as find_method does.
Target find_target(const std::string& class_method);

// What a call answers: its result, or, for a method without a result, the
// by-reference arguments it wrote (the options dictionary left out); and the
// options dictionary "prop" as the method left it (Empty when the method
// takes none), with what the method wrote back into it.
struct CallOutcome {
  Variant result;
  std::vector<std::pair<std::string, Variant>> written;
  Variant options;
};

// Calls `target.method` on `object` with arguments built from `inputs`. A
// method without a descriptor parameter gets the descriptor of `inputs` as
// the data source an earlier call would have made. Automation and database
// errors pass to the caller (a database error as DbError).
CallOutcome call_method(AutomationObject& object, const Target& target, CallInputs& inputs);

// The outcome as write_call_result or write_named_results print it.
void write_outcome(std::ostream& out, const CallOutcome& outcome, OutputFormat format,
                   const std::vector<std::string>& columns = {});

}  // namespace qomar::call
