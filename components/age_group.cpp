/*
 * Finds an aging scheme's id in t_RPAgeScheme, either the default scheme or one named by the
 * caller, and returns that scheme's groups of one kind from t_RPAgeGroup as a recordset. The
 * method table chooses between the two GetList2 overloads by whether both optional arguments are
 * empty. Each overload opens its own connection for the call.
 */
#include "components/age_group.h"

#include "components/component_database.h"

namespace qomar::components {
namespace {

// Rows come in FIndex order, and the group name column is renamed FName, so both overloads answer
// the same three columns.
constexpr std::string_view kGroupsOfScheme =
    "select g.FIndex, g.FGroupName as FName, g.FMaxDay from t_RPAgeGroup g"
    " where g.FSchemeID = ? and g.FKind = ? order by g.FIndex";

std::shared_ptr<Recordset> groups_of_scheme(db::Connection& connection, int64_t scheme_id, int16_t kind) {
  return Recordset::from_rowset(query_rows(connection, kGroupsOfScheme, {scheme_id, int64_t{kind}}));
}

}  // namespace

// If several schemes are flagged default, the order by makes the lowest FSchemeID win. The kind is
// fixed at 0 (age groups).
std::shared_ptr<Recordset> AgeGroup::GetList2(std::string& sdsn) {
  auto connection = open_descriptor_database(sdsn);
  const db::Rowset schemes =
      query_rows(*connection, "select FSchemeID from t_RPAgeScheme where FIsDefault = 1 order by FSchemeID");
  if (schemes.rows.empty()) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kProgId), "no default aging scheme");
  }
  // std::get throws if the id cell does not hold a 64-bit integer, for example when it is NULL.
  return groups_of_scheme(*connection, std::get<int64_t>(schemes.rows.front().front()), 0);
}

std::shared_ptr<Recordset> AgeGroup::GetList2(const std::string& sdsn, int16_t kind, const std::string& scheme) {
  // The kind is checked before any connection is opened, so a kind of 2 raises without touching
  // the database.
  if (kind != 0 && kind != 1) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kProgId),
                          "aging list kind " + std::to_string(kind) + " is neither 0 (age groups) nor 1 (not due)");
  }
  auto connection = open_descriptor_database(sdsn);
  // If several schemes share the name, the first row returned is used, and the statement gives no
  // order.
  const db::Rowset schemes =
      query_rows(*connection, "select FSchemeID from t_RPAgeScheme where FSchemeName = ?", {scheme});
  if (schemes.rows.empty()) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kProgId), "no aging scheme named " + scheme);
  }
  return groups_of_scheme(*connection, std::get<int64_t>(schemes.rows.front().front()), kind);
}

const MethodTable<AgeGroup>& AgeGroup::method_table() {
  static const MethodTable<AgeGroup> table = MethodTable<AgeGroup>().add(
      {"GetList2",
       {{"sdsn", "String", true}, {"iKind", "Integer", false, true}, {"sSchemeName", "String", false, true}},
       "Recordset"},
      [](AgeGroup& self, std::vector<Variant>& args) {
        std::string sdsn = args[0].to_string("sdsn");
        // The default-scheme overload runs only when both iKind and sSchemeName are omitted.
        // Giving just one of them sends the other, empty, argument through to_int or to_string
        // into the three-argument overload.
        if (args[1].is_empty() && args[2].is_empty()) {
          auto groups = self.GetList2(sdsn);
          // sdsn is taken by reference in this overload, so its value after the call is written
          // back into the argument list for the caller.
          args[0] = sdsn;
          return Variant(groups);
        }
        return Variant(self.GetList2(sdsn, args[1].to_int("iKind"), args[2].to_string("sSchemeName")));
      });
  return table;
}

Variant AgeGroup::invoke(std::string_view method, std::vector<Variant>& args) {
  return method_table().invoke(*this, kProgId, method, args);
}

}  // namespace qomar::components
