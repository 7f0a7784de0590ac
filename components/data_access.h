// QOMBase.DataAccess: row-level access rules (t_RowAccessRule).
//
// Row access applies to a user who has at least one rule. GetRowAccessInfo2
// answers a Dictionary with "UserID" and "Tables" (a Vector of the requested
// tables, in lower case, for which the user has rules). GetAccessDataSQL
// answers, for each link whose "DataTable" is restricted, a join of that
// table under its "DataTableAs" alias on the report's "BillTableAs"."BillCol"
// in "From", and in "Where" the condition that the joined id is one the user
// may see; both are empty when no link is restricted. Table, alias and column
// names must be plain identifiers, since they become SQL text.
#pragma once

#include <memory>
#include <string>

#include "frame/suite_components.h"

namespace qomar::components {

class DataAccess final : public frame::DataAccess {
 public:
  static const MethodTable<DataAccess>& method_table();

  std::string type_name() const override { return "QOMBase.DataAccess"; }
  Variant invoke(std::string_view method, std::vector<Variant>& args) override;

  bool IsUsed(const std::string& sdsn, int16_t user_id) override;
  Variant GetRowAccessInfo2(const std::string& sdsn, int16_t user_id, Vector& tables) override;
  std::shared_ptr<Dictionary> GetAccessDataSQL(Vector& links, Variant& row_access_info) override;
};

}  // namespace qomar::components
