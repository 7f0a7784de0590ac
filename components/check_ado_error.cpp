/*
 * Decides whether one entry of a connection's error collection is a real error by the
 * two-character class of its SQL state. A late-bound caller passes the entry as a Dictionary,
 * which is copied field by field into an ErrorInfo before IsError judges it.
 */
#include "components/check_ado_error.h"

#include "platform/dictionary.h"

namespace qomar::components {
namespace {

// A late-bound caller hands the error over as a Dictionary with the fields of
// the error collection ("Number", "Source", "Description", "NativeError", "SQLState").
db::ErrorInfo error_from_dictionary(const Dictionary& fields) {
  // Absent fields default to 0 or "", so an entry without "SQLState" has an empty state and is
  // judged an error.
  db::ErrorInfo error;
  error.number = fields.get_or("Number", int32_t{0}).to_long("Number");
  error.source = fields.get_or("Source", "").to_string("Source");
  error.description = fields.get_or("Description", "").to_string("Description");
  error.native_error = fields.get_or("NativeError", int32_t{0}).to_long("NativeError");
  error.sql_state = fields.get_or("SQLState", "").to_string("SQLState");
  return error;
}

}  // namespace

bool CheckADOError::IsError(db::ErrorInfo& error) {
  // substr keeps whatever is shorter than two characters, so "" or "0" matches neither class and
  // counts as an error. For example, "01000" gives "01" and false, while "42S02" gives "42" and
  // true.
  const std::string_view state_class = std::string_view(error.sql_state).substr(0, 2);
  return state_class != "00" && state_class != "01";
}

const MethodTable<CheckADOError>& CheckADOError::method_table() {
  static const MethodTable<CheckADOError> table = MethodTable<CheckADOError>().add(
      {"IsError", {{"objError", "Dictionary", true}}, "Boolean"}, [](CheckADOError& self, std::vector<Variant>& args) {
        db::ErrorInfo error = error_from_dictionary(*args[0].to_dictionary("objError"));
        return Variant(self.IsError(error));
      });
  return table;
}

Variant CheckADOError::invoke(std::string_view method, std::vector<Variant>& args) {
  return method_table().invoke(*this, kProgId, method, args);
}

}  // namespace qomar::components
