#include "frame/temp_table.h"

#include <string>

namespace qomar::frame {

void DropTempTable(db::Connection& cn, std::string_view name) {
  try {
    cn.execute("drop Table " + std::string(name));
  } catch (...) {
    // Dropped before creating and again at the end: absence is normal.
  }
  cn.clear_errors();
}

}  // namespace qomar::frame
