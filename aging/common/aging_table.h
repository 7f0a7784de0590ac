// The result of an aging layout: the layout's fixed columns, declared once as
// a frame::ResultTable, followed by the bucket columns of the call's scheme
// (each local column and its "For" twin). `Row` holds the buckets in a member
// `BucketCells buckets`, in column order.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "aging/common/buckets.h"
#include "frame/result_table.h"
#include "platform/recordset.h"

namespace qomar::aging {

template <class Row>
class AgingTable {
 public:
  AgingTable(const frame::ResultTable<Row>& fixed, std::vector<std::string> bucket_names)
      : fixed_(fixed), bucket_names_(std::move(bucket_names)) {}

  std::size_t bucket_count() const { return bucket_names_.size(); }

  // The empty, open recordset of the fixed and the bucket columns.
  std::shared_ptr<Recordset> make_recordset() const {
    auto rs = Recordset::create();
    for (const frame::ResultColumn<Row>& c : fixed_.columns()) rs->append_field(c.name, c.type, c.size);
    for (const std::string& name : bucket_names_) {
      rs->append_field(name, FieldType::Currency);
      rs->append_field(name + "For", FieldType::Currency);
    }
    rs->open();
    return rs;
  }

  // Appends `row`; columns the recordset lacks are skipped (a group table has
  // only the columns of its layout), Null values left Null.
  void write(Recordset& rs, const Row& row) const {
    assert(row.buckets.size() == bucket_names_.size());
    rs.add_new();
    for (const frame::ResultColumn<Row>& c : fixed_.columns()) {
      if (!rs.has_field(c.name)) continue;
      Variant value = c.get(row);
      if (!value.is_null()) rs.set_value(c.name, std::move(value));
    }
    for (std::size_t i = 0; i < bucket_names_.size(); ++i) {
      if (row.buckets[i].local) rs.set_value(bucket_names_[i], Variant(*row.buckets[i].local));
      if (row.buckets[i].foreign) rs.set_value(bucket_names_[i] + "For", Variant(*row.buckets[i].foreign));
    }
    rs.update();
  }

  // Every row of `rs` in order.
  std::vector<Row> read(Recordset& rs) const {
    std::vector<Row> rows;
    if (rs.record_count() == 0) return rows;
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
      Row row = fixed_.read_current(rs);
      for (const std::string& name : bucket_names_) row.buckets.push_back({cell(rs, name), cell(rs, name + "For")});
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  static std::optional<Currency> cell(const Recordset& rs, const std::string& name) {
    const Variant& v = rs.value(name);
    if (v.is_null() || v.is_empty()) return std::nullopt;
    return v.to_currency(name);
  }

  const frame::ResultTable<Row>& fixed_;
  std::vector<std::string> bucket_names_;
};

}  // namespace qomar::aging
