// The SQL fragments that give the period general ledger its grouping: the
// analysis columns of a group, the rollup kinds of its subtotal and total
// rows, their labels, the number-level columns and the result order.
#pragma once

#include <string>

#include "period_ledgers/general/options.h"

namespace qomar::period_ledgers {

struct GroupingTexts {
  std::string analyze_fields = "FCustomer";                 // the group's columns
  std::string analyze_where = " a.FCustomer=b.FCustomer ";  // a group of a matched to b
  std::string analyze_ins_fields = "a.FCustomer";
  std::string group_fields;   // rollup columns, each followed by ","
  std::string sum_sort;       // "  WHEN   Grouping(...)=1 THEN 106\r\n" ...
  std::string group_update;   // the number-level values
  std::string create_fields;  // the number-level columns of the work tables
  std::string gen_update;     // names, subtotal labels and the total label
  std::string group_order = "isnull(FNumber,'zzzzzz'),";
};

// `contact_class` is the item class of the contacts, whose names the number
// levels show; `subtotal` and `total` are the localised captions "(小计)" and "合计".
GroupingTexts build_grouping_texts(const GenLdgOptions& options, int32_t contact_class, const std::string& subtotal,
                                   const std::string& total);

}  // namespace qomar::period_ledgers
