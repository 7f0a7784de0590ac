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

// Rows handed over one at a time as a layout makes them, so that the layout
// need not hold its rows besides its result. Without a group they go into the
// layout's own recordset at once. In group mode they are held and written to
// the group table by finish(), after the branch's statement has been read:
// the group and a branch may be one database, and the group's writes would
// then wait for the branch's own read.
template <class Row>
class RowDelivery {
 public:
  RowDelivery(const AgingTable<Row>& table, const GroupTarget* group)
      : table_(table), group_(group), result_(group ? nullptr : table.make_recordset()) {}

  void add(const Row& row) {
    if (group_) {
      held_.push_back(row);
    } else {
      table_.write(*result_, row);
    }
    ++count_;
  }

  // The layout's recordset at its first row, or Nothing (nullptr) when the
  // rows went into the group table.
  std::shared_ptr<Recordset> finish() {
    if (group_) {
      std::shared_ptr<Recordset> target =
          Recordset::open_table(*group_->connection, "select * from tmpArGroupAgeLdg where 0>1 ");
      for (const Row& row : held_) table_.write(*target, row);
      target->update_batch();
      if (count_ > 0) {
        group_->connection->execute(" update tmpArGroupAgeLdg set FSonCompany=" +
                                    frame::sql_quote(group_->son_company) + " where FSonCompany='' ");
      }
      return nullptr;
    }
    if (count_ > 0) result_->move_first();
    return std::move(result_);
  }

 private:
  const AgingTable<Row>& table_;
  const GroupTarget* group_;
  std::shared_ptr<Recordset> result_;  // without a group
  std::vector<Row> held_;              // in group mode
  std::size_t count_ = 0;
};

// Every row of `rows` delivered at once.
template <class Row>
std::shared_ptr<Recordset> deliver_rows(const AgingTable<Row>& table, const std::vector<Row>& rows,
                                        const GroupTarget* group) {
  RowDelivery<Row> delivery(table, group);
  for (const Row& row : rows) delivery.add(row);
  return delivery.finish();
}

}  // namespace qomar::aging
