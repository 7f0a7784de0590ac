#include "frame/temp_table.h"

#include <cassert>
#include <string>

#include "frame/sql_literals.h"

namespace qomar::frame {

void DropTempTable(db::Connection& cn, std::string_view name) {
  assert(is_sql_name(name));
  try {
    cn.execute("drop Table " + std::string(name));
  } catch (...) {
    // Dropped before creating and again at the end: absence is normal.
  }
  cn.clear_errors();
}

}  // namespace qomar::frame
