// A call of every method the registry can create by name, with arguments
// that make it run on the small demo books of the hostile-input tests. The
// sweeps start from these calls and change one option or argument at a time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation_object.h"
#include "platform/dictionary.h"
#include "platform/variant.h"

namespace qomar::hostile {

struct MethodCall {
  std::string progid;  // "qomarLedger.NewLedger"
  std::string method;  // "GetGenLdg"
  // The options dictionary (`prop`), text values as a caller of `qledger run --opt` gives them.
  std::vector<std::pair<std::string, std::string>> options;
  // Other parameters by name (lower case); made anew for every call, since a
  // method may change what it is given.
  std::map<std::string, std::function<Variant()>> named;
  // Calls made first on the same object, for a method that reads what an
  // earlier call set (the resource loader's file name and language).
  std::function<void(AutomationObject&)> prepare = {};
};

// "progid.method", for the test's messages.
inline void PrintTo(const MethodCall& call, std::ostream* out) { *out << call.progid << "." << call.method; }

// The demo books' calendar: two years, balances closed up to the current period.
inline constexpr int kDemoYear = 2026;

// Every call, in the order of the registry's classes.
const std::vector<MethodCall>& method_calls();

// What a call is made with besides its own options: the descriptor of the
// database, and a connection to it for the methods that take one.
struct CallSetting {
  std::string descriptor;
  std::string connection_string;
};

// The arguments of `call` for `method` in declaration order: the descriptor
// for sdsn, true for arp, the options for prop, the not-due groups 30/60/90
// for rsUnage, a new connection for a Connection, `named` values, and the
// declared default (or the type's zero) for the rest.
std::vector<Variant> build_arguments(const MethodCall& call, const MethodInfo& method, const CallSetting& setting);

// The declaration of progid.method in the registry; throws when it has none.
MethodInfo find_method(const std::string& progid, const std::string& method);

}  // namespace qomar::hostile
