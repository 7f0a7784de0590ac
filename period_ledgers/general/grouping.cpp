/*
 * Turns the ledger options into the SQL fragments of GroupingTexts. With level grouping it first
 * emits, for each number level, the work-table columns, the number prefix, the level's name join,
 * its rollup kind and its subtotal label. Then each group column adds its analysis columns, name
 * update, join, order and rollup kind, and the period's kind comes last. Rollup kinds count from
 * 106 in that order. A subtotal label targets the kind one above its column's. gen_update fills
 * the names before it appends the labels.
 */
#include "period_ledgers/general/grouping.h"

#include "frame/sql_literals.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_escape;
using frame::sql_int;

using frame::kCrlf;

struct ColumnNames {
  const char* column;
  const char* number;
  const char* name;
  const char* name_update;
  const char* join;
};

// Contact, and any value outside the switch, map to the contact columns. Each join's alias is the
// one its name update reads, and every join hangs off b, the alias gen_update gives
// #TTempGenTable.
ColumnNames names_of(GroupColumn c) {
  switch (c) {
    case GroupColumn::Department:
      return {"FDepartment", "FDeptNumber", "FDeptName", "FDeptName = d.FName,FDeptNumber=d.FNumber",
              " left join t_item d on b.FDepartment = d.FItemID"};
    case GroupColumn::Employee:
      return {"FEmployee", "FEmpNumber", "FEmpName", "FEmpName = e.FName,FEmpNumber=e.FNumber",
              " left join t_item e on b.FEmployee = e.FItemID"};
    case GroupColumn::Contact: break;
  }
  return {"FCustomer", "FNumber", "FName", "FName = k.FName,FNumber=k.FNumber",
          " left join t_item k on b.FCustomer = k.FItemID"};
}

void append_joined(std::string& list, std::string_view separator, std::string_view item) {
  if (!list.empty()) list += separator;
  list += item;
}

}  // namespace

GroupingTexts build_grouping_texts(const GenLdgOptions& o, int32_t contact_class, const std::string& subtotal,
                                   const std::string& total) {
  const std::string subtotal_sql = sql_escape(subtotal);
  std::string number_column = "FNumber";
  std::string item_class = sql_int(contact_class);
  // When the levels cut the department or employee number, their names come from the class literal
  // paired with that number, not from contact_class.
  if (o.level_number == LevelNumber::Department) {
    number_column = "FDeptNumber";
    item_class = "2";
  } else if (o.level_number == LevelNumber::Employee) {
    number_column = "FEmpNumber";
    item_class = "3";
  }

  std::string group_fields;
  std::string sum_sort;
  std::string group_order;
  std::string group_update;
  std::string create_fields;
  std::string name_updates;
  std::string joins;
  std::string labels;
  // Rollup kinds count from the first grouped level, so the grand total is
  // kind 106 (labelled as the total) whatever level the grouping starts at.
  int32_t base = 0;
  if (o.group_by_levels) {
    // The position of the dot that ends segment i of the number.
    std::string position = "CHARINDEX('.'," + number_column + " + '.')";
    for (int32_t i = 1; i < o.level_from; ++i) {
      position = "CHARINDEX('.'," + number_column + "+'.'," + position + "+1)";
    }
    for (int32_t i = o.level_from; i <= o.level_to; ++i) {
      const std::string n = sql_int(i);
      create_fields += std::string(kCrlf) + "FNumber" + n + " varchar(200) default('')," + kCrlf + "FName" + n +
                       " nvarchar(200) default(''),";
      // A row takes the kind of the first column in this CASE that Grouping reports as rolled up.
      // With levels 2 to 3 and the columns contact then department, the levels take 106 and 107,
      // the contact 108, the department 109 and the period 110.
      sum_sort += "  WHEN   Grouping(FNumber" + n + ")=1 THEN " + sql_int(i - o.level_from + 106) + kCrlf;
      group_fields += "FNumber" + n + ",";
      group_order += "isnull(FNumber" + n + ",'zzzzzz') ,";
      append_joined(group_update, ",",
                    "FNumber" + n + " = (CASE WHEN " + position + "-1= -1  THEN '*' ELSE SUBSTRING(" + number_column +
                        " + '.' , 1," + position + "-1)  END)");
      append_joined(name_updates, ",", "FName" + n + " = isnull(t" + n + ".FName,'*')");
      joins += " left join t_item t" + n + " on b.FNumber" + n + "=t" + n + ".FNumber and t" + n +
               ".FItemClassID=" + item_class;
      // Level i's label goes on kind i-level_from+107. Those are the rows where the next finer
      // column is rolled up but level i is kept, so FName i reads as that level's subtotal.
      labels += std::string(kCrlf) + "Update #TTempGenTable Set  FName" + n + "=isnull(FName" + n + ",'')+'" +
                subtotal_sql + "' " + " WHERE FSumSort=" + sql_int(i - o.level_from + 107);
      position = "CHARINDEX('.'," + number_column + "+'.'," + position + "+1)";
    }
    base = o.level_to - o.level_from + 1;
  }

  GroupingTexts t;
  std::string analyze_fields;
  std::string analyze_where;
  std::string analyze_ins_fields;
  std::string label_column = "FName";
  for (std::size_t j = 0; j < o.group_columns.size(); ++j) {
    const ColumnNames c = names_of(o.group_columns[j]);
    const std::string column = c.column;
    if (j == 0) label_column = c.name;
    append_joined(name_updates, ",", c.name_update);
    joins += c.join;
    append_joined(analyze_where, " and ", "a." + column + "=b." + column);
    labels += std::string(kCrlf) + "Update #TTempGenTable Set FSort=99," + c.name + " =isnull(" + c.name + ",'')+'" +
              subtotal_sql + "' " + " WHERE FSumSort=" + sql_int(base + static_cast<int32_t>(j) + 107);
    group_fields += column + ",";
    append_joined(analyze_fields, ",", column);
    append_joined(analyze_ins_fields, ",", "a." + column);
    group_order += "isnull(" + std::string(c.number) + ",'zzzzzz') ,";
    sum_sort += "  WHEN   Grouping(" + column + ")=1 THEN " + sql_int(base + static_cast<int32_t>(j) + 106) + kCrlf;
  }
  sum_sort +=
      "  WHEN   Grouping(FPeriod)=1 THEN " + sql_int(base + static_cast<int32_t>(o.group_columns.size()) + 106) + kCrlf;

  // Only with no levels and no group columns does this fall back to the plain contact name join.
  if (name_updates.empty()) {
    t.gen_update = std::string("Update #TTempGenTable set FName = k.FName,FNumber=k.FNumber ") + kCrlf +
                   " from #TTempGenTable b left join t_item k on b.FCustomer = k.FItemID";
  } else {
    t.gen_update = "Update #TTempGenTable set " + name_updates + kCrlf + " from #TTempGenTable b " + joins;
  }
  t.gen_update += kCrlf + labels + kCrlf;
  // The total label goes on FName of level_from when grouping by levels, otherwise on the first
  // group column's name, or FName when there is none.
  t.gen_update += o.group_by_levels ? "Update #TTempGenTable Set FSort=99,FName" + sql_int(o.level_from) + "='"
                                    : "Update #TTempGenTable Set " + label_column + " ='";
  t.gen_update += sql_escape(total) + "' ,FSumSort=101  WHERE FSumSort=106";

  t.group_fields = group_fields;
  t.sum_sort = sum_sort;
  t.group_update = group_update;
  t.create_fields = create_fields;
  // Empty results keep the struct's defaults, so a ledger with no group columns matches and
  // inserts by contact, and with no levels either it orders by contact number.
  if (!group_order.empty()) t.group_order = group_order;
  if (!analyze_fields.empty()) {
    t.analyze_fields = analyze_fields;
    t.analyze_where = analyze_where;
    t.analyze_ins_fields = analyze_ins_fields;
  }
  return t;
}

}  // namespace qomar::period_ledgers
