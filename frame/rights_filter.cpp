/*
 * Finds the current user, decides whether data rights restrict that user, and builds the SQL that
 * limits a report's contacts, departments or employees to the items granted in t_ItemRight.
 * BuildRightsFilter drives the rest: it checks the item type and returns empty text for
 * unrestricted users. It then reads the user's class rights to choose a flat or a number-hierarchy
 * subquery, and wraps that subquery as an inner join or as a WHERE condition. Each lookup creates
 * its own component or connection, so one filter runs several queries.
 */
#include "frame/rights_filter.h"

#include "frame/frame_errors.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/sql_literals.h"
#include "frame/suite_components.h"
#include "platform/automation_error.h"
#include "platform/recordset.h"
#include "platform/text.h"

namespace qomar::frame {

int16_t GetCurUserID(const CDataSource& data_source) {
  return create_component<SecurityInfo>()->GetCurrentUserID(data_source.ParseObject().PropsString());
}

bool IsAdminUser(const CDataSource& data_source) {
  return create_component<SecurityInfo>()->IsAdministrator(data_source.ParseObject().PropsString());
}

bool IsRightsFree(const CDataSource& data_source) {
  int16_t user_id = GetCurUserID(data_source);
  std::unique_ptr<db::Connection> cn = data_source.Connection();
  std::optional<Variant> kind =
      query_first_value(*cn, "Select FDataVokeType From t_user Where FUserID =" + sql_int(user_id));
  if (!kind) return true;
  int16_t value = kind->to_int("FDataVokeType");
  return !(value == 1 || value == 3 || value == 5 || value == 7);
}

int32_t GetItemClassRight(const CDataSource& data_source, int32_t user_id, int32_t item_class_id) {
  std::unique_ptr<db::Connection> cn = data_source.Connection();
  std::string sql = "Select FUserItemClassRight From t_UserItemClassRight ";
  sql += " Where FUserID =" + sql_int(user_id) + " and FItemClassID=" + sql_int(item_class_id);
  std::optional<Variant> rights = query_first_value(*cn, sql);
  return rights ? rights->to_long("FUserItemClassRight") : 0;
}

namespace {

// This bit is tested against the user's class rights. When it is set, a grant on one item also
// covers every item of the same class whose number starts with that item's number.
constexpr int32_t kHierarchicalRights = 4;

// "(1,8,2,3,<item classes of the module's FItemClassAR/AP settings>) ".
// A settings key whose suffix is not a whole number is skipped.
std::string contact_type_list(const CDataSource& data_source, bool receivable) {
  std::string list = "(";
  list += "1,8,2,3";
  auto profile = create_component<SystemProfile>();
  std::string filter = " FKey like ";
  filter += receivable ? "'FItemClassAR%' " : "'FItemClassAP%' ";
  std::shared_ptr<Recordset> rows = profile->GetList(data_source.ParseObject().PropsString(), filter);
  if (rows && rows->is_open()) {
    for (rows->move_first(); !rows->eof(); rows->move_next()) {
      std::string key = rows->value("FKey").to_string("FKey");
      // The key is read from its 13th character on, past the 12-character "FItemClassAR" or
      // "FItemClassAP" prefix, so "FItemClassAR3001" adds ",3001". A key of 12 characters or fewer
      // passes empty text, and anything parse_int32 rejects is skipped.
      std::optional<int32_t> item_class = parse_int32(key.size() > 12 ? std::string_view(key).substr(12) : "");
      if (item_class) list += "," + sql_int(*item_class);
    }
    rows->close();
  }
  list += " ) ";
  return list;
}

std::string_view rights_column(int32_t item_type) {
  switch (item_type) {
    case kRightsContact: return "##tAlias##.FCustomer ";
    case kRightsDepartment: return "##tAlias##.FDepartment ";
    default: return "##tAlias##.FEmployee ";
  }
}

}  // namespace

std::string BuildRightsFilter(const CDataSource& data_source, int32_t item_type, std::string_view alias,
                              bool join_form) {
  // Validation runs before any user lookup, so an unknown type raises even for an administrator.
  if (item_type != 0 && item_type != kRightsContact && item_type != kRightsDepartment && item_type != kRightsEmployee) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "BuildRightsFilter: unknown item type " + sql_int(item_type));
  }
  // The cheapest checks come first: type 0 or a blank alias returns before any query, and an
  // administrator never reaches the t_user lookup in IsRightsFree.
  if (item_type == 0 || trim(alias).empty() || IsAdminUser(data_source) || IsRightsFree(data_source)) return "";

  std::string type_condition;
  // This is the class whose rights bits choose the subquery. It is the item type itself for
  // departments and employees; for contacts it is 1 or 8, depending on IsArSub.
  int32_t item_class = item_type;
  if (item_type == kRightsContact) {
    bool receivable = IsArSub(data_source);
    type_condition = "  FTypeID in" + contact_type_list(data_source, receivable);
    item_class = receivable ? 1 : 8;
  } else {
    type_condition = "  FTypeID=" + sql_int(item_type);
  }
  int16_t user = GetCurUserID(data_source);
  std::string user_id = sql_int(user);
  int32_t rights = GetItemClassRight(data_source, user, item_class);

  // The join form selects each item once: a contact granted to the user and
  // to one of the user's groups must not double the rows it joins.
  std::string_view select = join_form ? "select distinct " : "select ";
  std::string sub = " ( ";
  // In the hierarchy form, t2 holds the items granted to the user or to any of the user's non-zero
  // groups, and t3 gives their numbers. t1 returns every item of the same class whose number
  // starts with a granted number, so a grant on "01" also admits "01.02".
  if (rights & kHierarchicalRights) {
    sub += std::string(select) + "t1.FItemID from t_Item t1,";
    sub += " (Select FItemID From t_ItemRight where ";
    sub += type_condition;
    sub += " And (FUserID IN (Select FGroupID From t_Group Where FGroupID <> 0 And FUserID=";
    sub += user_id;
    sub += " ) OR FUserID=";
    sub += user_id;
    sub += ") ";
    sub += ")  t2,t_Item t3  ";
    sub += "  where t1.FNumber like t3.FNumber+'%' ";
    sub += " and t2.FItemID =t3.FItemID  ";
    sub += " and t1.FItemClassID=t3.FItemClassID ";
  } else {
    sub += std::string(select) + "FItemID from t_ItemRight ";
    sub += " where ";
    sub += type_condition;
    sub += " and ( FUserID IN (Select FGroupID From t_Group Where FGroupID <> 0 And FUserID=";
    sub += user_id;
    sub += " ) OR FUserID=";
    sub += user_id;
    sub += ") ";
  }
  // Rows without a department or employee (id 0 or -1) stay visible, also
  // when there is no document at all to take those ids from.
  if (join_form && item_type != kRightsContact) sub += " union select 0 union select -1 ";
  sub += " ) ";

  std::string sql;
  if (join_form) {
    // The derived table name differs per type so that several joins can share one FROM list:
    // contact -1 gives rt0, department 2 gives rt3, and employee 3 gives rt4.
    std::string derived = "rt" + sql_int(item_type + 1);
    sql = " inner join " + sub + " " + derived + " on " + derived + ".FItemID=" + std::string(rights_column(item_type));
  } else if (item_type == kRightsContact) {
    sql = " and  ##tAlias##.FCustomer in" + sub;
  } else if (item_type == kRightsDepartment) {
    // In the WHERE form, department and employee ids of 0 or below pass through the or; contacts
    // get no such exception in either form.
    sql = " and (##tAlias##.FDepartment in " + sub + " or ##tAlias##.FDepartment<=0 ) ";
  } else {
    sql = " and (##tAlias##.FEmployee in " + sub + " or ##tAlias##.FEmployee<=0 ) ";
  }
  // The caller's alias is put in for kAliasMarker across the whole text in one pass at the end.
  return replace_all(sql, kAliasMarker, alias);
}

}  // namespace qomar::frame
