/*
 * Moves out the first result that is a rowset, or returns an empty Rowset.
 */
#include "platform/db/connection.h"

namespace qomar::db {

Rowset first_rowset(std::vector<Result> results) {
  for (Result& result : results) {
    if (result.is_rowset) return std::move(result.rowset);
  }
  return {};
}

}  // namespace qomar::db
