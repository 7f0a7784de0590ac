/*
 * Reads a user's row-access rules and turns a report's table links into SQL join and filter text.
 * GetRowAccessInfo2 keeps those requested tables for which the user has rules. Its Dictionary is
 * what GetAccessDataSQL reads back, taking UserID and Tables from it to decide which links to join
 * and filter. Names from the link entries are checked as plain identifiers before they are
 * concatenated into SQL, while the user id and table name go in through sql_int and sql_quote.
 */
#include "components/data_access.h"

#include <cctype>
#include <set>

#include "components/component_database.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::components {
namespace {

constexpr std::string_view kProgId = "QOMBase.DataAccess";

// A table, alias or column name the component puts into SQL: letters, digits
// and '_', not starting with a digit.
std::string identifier(const Dictionary& entry, std::string_view key) {
  // The name is trimmed before the check. For example, "t_Cust" passes, but "dbo.t_Cust", "1tab"
  // or an empty entry raises kInvalidArgument naming the key.
  std::string name = trim(entry.get(key).to_string(key));
  bool valid = !name.empty() && std::isdigit(static_cast<unsigned char>(name.front())) == 0;
  for (unsigned char c : name) valid = valid && (std::isalnum(c) != 0 || c == '_');
  if (!valid) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kProgId),
                          "row-access link entry \"" + std::string(key) + "\" is not a plain name: " + name);
  }
  return name;
}

}  // namespace

// True when the user has at least one rule row, whatever the table.
bool DataAccess::IsUsed(const std::string& sdsn, int16_t user_id) {
  auto connection = open_descriptor_database(sdsn);
  return query_count(*connection, "select count(*) from t_RowAccessRule where FUserID = ?", {int64_t{user_id}}) > 0;
}

Variant DataAccess::GetRowAccessInfo2(const std::string& sdsn, int16_t user_id, Vector& tables) {
  auto connection = open_descriptor_database(sdsn);
  const db::Rowset rows =
      query_rows(*connection, "select distinct FTableName from t_RowAccessRule where FUserID = ?", {int64_t{user_id}});
  // Rule table names are trimmed and lower-cased, and non-text cells such as NULL are skipped, so
  // the match against requested tables ignores case.
  std::set<std::string> ruled;
  for (const auto& row : rows.rows) {
    if (const auto* name = std::get_if<std::string>(&row.front())) ruled.insert(to_lower_ascii(trim(*name)));
  }
  auto restricted = Vector::create();
  // Each item must be a Dictionary carrying a "Table" entry, and indices run inclusively from
  // first_index to last_index.
  for (std::size_t i = tables.first_index(); i <= tables.last_index(); ++i) {
    const std::string table =
        to_lower_ascii(trim(tables.item(i).to_dictionary("Table")->get("Table").to_string("Table")));
    // Requested tables without rules are dropped, and a table requested twice is added twice. For
    // example, rules on "T_Cust" and a request for "t_cust " and "t_Item" give Tables =
    // ["t_cust"].
    if (ruled.contains(table)) restricted->add(table);
  }
  auto info = Dictionary::create();
  info->set("UserID", user_id);
  info->set("Tables", restricted);
  return Variant(info);
}

std::shared_ptr<Dictionary> DataAccess::GetAccessDataSQL(Vector& links, Variant& row_access_info) {
  // Only "UserID" and "Tables" are read, so any Dictionary carrying those two keys is accepted.
  const auto info = row_access_info.to_dictionary("row access information");
  const int16_t user_id = info->get("UserID").to_int("UserID");
  const auto tables = info->get("Tables").to_vector("Tables");
  std::set<std::string> restricted;
  for (std::size_t i = tables->first_index(); i <= tables->last_index(); ++i) {
    restricted.insert(to_lower_ascii(tables->item(i).to_string("Tables")));
  }

  std::string from;
  std::string where;
  for (std::size_t i = links.first_index(); i <= links.last_index(); ++i) {
    const auto link = links.item(i).to_dictionary("link");
    const std::string table = identifier(*link, "DataTable");
    // A link for an unrestricted table is skipped before its other names are validated, so only
    // restricted links need all five entries to be plain names.
    if (!restricted.contains(to_lower_ascii(table))) continue;
    const std::string alias = identifier(*link, "DataTableAs");
    const std::string column = identifier(*link, "DataCol");
    const std::string bill_alias = identifier(*link, "BillTableAs");
    const std::string bill_column = identifier(*link, "BillCol");
    // For example, DataTable t_Cust, DataTableAs c, DataCol FItemID, BillTableAs b and BillCol
    // FCustID give " inner join t_Cust c on c.FItemID=b.FCustID ".
    from += " inner join " + table + " " + alias + " on " + alias + "." + column + "=" + bill_alias + "." +
            bill_column + " ";
    // Conditions are joined with " and " and carry no leading "and". The example link adds
    // "c.FItemID in (select ar.FAllowedID ... where ar.FUserID=" followed by the user id and the
    // quoted lower-case table name.
    if (!where.empty()) where += " and ";
    where += alias + "." + column +
             " in (select ar.FAllowedID from t_RowAccessRule ar where ar.FUserID=" + frame::sql_int(user_id) +
             " and ar.FTableName=" + frame::sql_quote(to_lower_ascii(table)) + ")";
  }
  // Both keys are always set, as empty strings when no link matched.
  auto answer = Dictionary::create();
  answer->set("From", from);
  answer->set("Where", where);
  return answer;
}

const MethodTable<DataAccess>& DataAccess::method_table() {
  static const MethodTable<DataAccess> table =
      MethodTable<DataAccess>()
          .add({"IsUsed", {{"sdsn", "String"}, {"iUserID", "Integer"}}, "Boolean"},
               [](DataAccess& self, std::vector<Variant>& args) {
                 return Variant(self.IsUsed(args[0].to_string("sdsn"), args[1].to_int("iUserID")));
               })
          .add({"GetRowAccessInfo2",
                {{"sdsn", "String"}, {"iUserID", "Integer"}, {"vTables", "Vector", true}},
                "Object"},
               [](DataAccess& self, std::vector<Variant>& args) {
                 return self.GetRowAccessInfo2(args[0].to_string("sdsn"), args[1].to_int("iUserID"),
                                               *args[2].to_vector("vTables"));
               })
          .add({"GetAccessDataSQL", {{"vLinks", "Vector", true}, {"objRowAccess", "Object", true}}, "Dictionary"},
               [](DataAccess& self, std::vector<Variant>& args) {
                 return Variant(self.GetAccessDataSQL(*args[0].to_vector("vLinks"), args[1]));
               });
  return table;
}

Variant DataAccess::invoke(std::string_view method, std::vector<Variant>& args) {
  return method_table().invoke(*this, kProgId, method, args);
}

}  // namespace qomar::components
