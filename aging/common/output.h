// Handing an aging layout's rows to the caller: a recordset of its own, or in
// group mode the rows appended to the consolidation's table tmpArGroupAgeLdg
// on the group connection, tagged with the branch's name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "aging/common/aging_table.h"
#include "frame/sql_literals.h"
#include "platform/db/connection.h"
#include "platform/recordset.h"

namespace qomar::aging {

// Where a branch of a group consolidation writes.
struct GroupTarget {
  db::Connection* connection = nullptr;  // the group database's connection
  std::string son_company;               // the branch's name
};

// The layout's recordset at its first row, or Nothing (nullptr) when the rows
// went into the group table.
template <class Row>
std::shared_ptr<Recordset> deliver_rows(const AgingTable<Row>& table, const std::vector<Row>& rows,
                                        const GroupTarget* group) {
  if (group) {
    std::shared_ptr<Recordset> target =
        Recordset::open_table(*group->connection, "select * from tmpArGroupAgeLdg where 0>1 ");
    for (const Row& row : rows) table.write(*target, row);
    target->update_batch();
    if (!rows.empty()) {
      group->connection->execute(" update tmpArGroupAgeLdg set FSonCompany=" + frame::sql_quote(group->son_company) +
                                 " where FSonCompany='' ");
    }
    return nullptr;
  }
  std::shared_ptr<Recordset> result = table.make_recordset();
  for (const Row& row : rows) table.write(*result, row);
  if (!rows.empty()) result->move_first();
  return result;
}

}  // namespace qomar::aging
