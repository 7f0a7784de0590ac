// Late-bound automation objects: the public classes and the suite components
// implement `invoke`, so that callers working by name (`qledger run`, one
// component calling another) reach them with Variant arguments.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace qomar {

struct ParamInfo {
  std::string name;     // "lObjectType"
  std::string type;     // "Long", "String", "Boolean", "Currency", "Dictionary", "Recordset", "Variant", ...
  bool by_ref = false;  // the method writes the argument back
  bool optional = false;
  Variant default_value = {};  // given to an optional argument the caller leaves out
};

struct MethodInfo {
  std::string name;  // "GetCur"
  std::vector<ParamInfo> params;
  std::string returns;  // "Recordset", "Boolean", "" for none
};

class AutomationObject : public Object {
 public:
  // Calls `method` (letter case ignored) with `args` in declaration order.
  // By-reference arguments are written back into `args`. An unknown method
  // raises the unknown-name error.
  virtual Variant invoke(std::string_view method, std::vector<Variant>& args) = 0;
};

namespace detail {
bool method_name_equals(std::string_view a, std::string_view b);
// Raises the bad-parameter-count or parameter-not-optional error, or appends
// the defaults of the left-out optional parameters.
void check_and_fill_args(std::string_view class_name, const MethodInfo& info, std::vector<Variant>& args);
[[noreturn]] void raise_unknown_method(std::string_view class_name, std::string_view method);
}  // namespace detail

// The method table behind an `invoke`: a handler per method name, the
// argument count checked against the declaration, left-out optional arguments
// filled with their defaults (and removed again afterwards, so the caller's
// vector keeps its length).
//
//   static const MethodTable<clsStmt> table = MethodTable<clsStmt>().add(
//       {"GetCur", {{"sdsn", "String"}}, "Recordset"},
//       [](clsStmt& self, std::vector<Variant>& a) { return Variant(self.GetCur(a[0].to_string("sdsn"))); });
//   Variant clsStmt::invoke(std::string_view m, std::vector<Variant>& a) { return table.invoke(*this, "clsStmt", m, a);
//   }
template <class T>
class MethodTable {
 public:
  using Handler = std::function<Variant(T& self, std::vector<Variant>& args)>;

  MethodTable& add(MethodInfo info, Handler handler) {
    entries_.push_back({std::move(info), std::move(handler)});
    return *this;
  }

  Variant invoke(T& self, std::string_view class_name, std::string_view method, std::vector<Variant>& args) const {
    for (const auto& entry : entries_) {
      if (!detail::method_name_equals(entry.info.name, method)) continue;
      struct Restore {
        std::vector<Variant>& args;
        std::size_t size;
        ~Restore() { args.resize(size); }
      } restore{args, args.size()};
      detail::check_and_fill_args(class_name, entry.info, args);
      return entry.handler(self, args);
    }
    detail::raise_unknown_method(class_name, method);
  }

  std::vector<MethodInfo> methods() const {
    std::vector<MethodInfo> result;
    for (const auto& entry : entries_) result.push_back(entry.info);
    return result;
  }

 private:
  struct Entry {
    MethodInfo info;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace qomar
