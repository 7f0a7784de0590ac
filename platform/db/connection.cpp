#include "platform/db/connection.h"

namespace qomar::db {

void Connection::query_chunks(std::string_view batch, const std::function<void(const Rowset& chunk)>& take) {
  take(first_rowset(execute(batch)));
}

}  // namespace qomar::db
