/*
 * Builds the table and link lists the suite's data-access component expects, asks it for a user's
 * row-access joins and condition, and turns the answer into text a report appends to its query.
 * GetRowAccess returns a dictionary that starts as "no access needed" and is replaced by the
 * component's answer only when links are given. RowAccessFrom and RowAccessWhere read that
 * dictionary back and give text only when NeedAccess is True. AccessData chains request building
 * and the lookup for the standard links.
 */
#include "frame/row_access.h"

#include "frame/frame_errors.h"
#include "frame/rights_filter.h"
#include "frame/suite_components.h"
#include "platform/automation_error.h"

namespace qomar::frame {

namespace {

std::shared_ptr<Dictionary> table_entry(std::string_view table) {
  auto entry = Dictionary::create();
  entry->set("Table", Variant(table));
  return entry;
}

std::shared_ptr<Dictionary> link_entry(std::string_view table, std::string_view table_alias,
                                       std::string_view key_column, std::string_view bill_alias,
                                       std::string_view bill_column) {
  auto entry = Dictionary::create();
  entry->set("DataTable", Variant(table));
  entry->set("DataTableAs", Variant(table_alias));
  entry->set("DataCol", Variant(key_column));
  entry->set("BillTableAs", Variant(bill_alias));
  entry->set("BillCol", Variant(bill_column));
  return entry;
}

// This is the answer for users the component does not restrict: NeedAccess False with empty From
// and Where, so both text helpers return "".
std::shared_ptr<Dictionary> no_row_access() {
  auto access = Dictionary::create();
  access->set("NeedAccess", Variant(false));
  access->set("From", Variant(""));
  access->set("Where", Variant(""));
  return access;
}

bool needs_access(const Dictionary& access) {
  // A dictionary without NeedAccess counts as not needing access.
  return access.get_or("NeedAccess", Variant(false)).to_bool("NeedAccess");
}

}  // namespace

RowAccessRequest MakeRowAccessRequest(std::string_view bill_alias, const RowAccessColumns& columns) {
  RowAccessRequest request{Vector::create(), Vector::create()};
  for (std::string_view table : {"t_department", "t_emp", "t_item"}) request.tables->add(Variant(table_entry(table)));
  request.links->add(Variant(link_entry("t_Department", "t11", "FItemID", bill_alias, columns.department)));
  request.links->add(Variant(link_entry("t_emp", "t12", "FItemID", bill_alias, columns.employee)));
  request.links->add(Variant(link_entry("t_item", "t13", "FItemID", bill_alias, columns.contact)));
  // An empty currency column leaves t_currency out of both lists, so each list then has three
  // entries.
  if (!columns.currency.empty()) {
    request.tables->add(Variant(table_entry("t_currency")));
    request.links->add(Variant(link_entry("t_currency", "t14", "FCurrencyID", bill_alias, columns.currency)));
  }
  return request;
}

std::shared_ptr<Dictionary> GetRowAccess(const CDataSource& data_source, Vector& tables, Vector& links) {
  std::shared_ptr<Dictionary> result = no_row_access();
  int16_t user_id = GetCurUserID(data_source);
  auto component = create_component<DataAccess>();
  const std::string& sdsn = data_source.ParseObject().PropsString();
  // When IsUsed is false, the lookup ends here with the no-access answer, before any row-access
  // query.
  if (!component->IsUsed(sdsn, user_id)) return result;

  Variant row_access_info;
  // When no tables are given, row_access_info stays an empty Variant and is passed on to
  // GetAccessDataSQL as such.
  if (tables.count() > 0) row_access_info = component->GetRowAccessInfo2(sdsn, user_id, tables);
  // With no links, the no-access answer is returned even for a user the component restricts.
  if (links.count() > 0) {
    std::shared_ptr<Dictionary> answer = component->GetAccessDataSQL(links, row_access_info);
    if (!answer) {
      throw AutomationError(hresult::kObjectRequired, std::string(DataAccess::kProgId),
                            "the row-access component gave no answer for a user with row access");
    }
    std::string from = answer->get_or("From", Variant("")).to_string("From");
    std::string where = answer->get_or("Where", Variant("")).to_string("Where");
    // NeedAccess is written into the component's own dictionary, which is then returned. If either
    // From or Where is empty, the whole answer is inactive.
    answer->set("NeedAccess", Variant(!from.empty() && !where.empty()));
    result = answer;
  }
  return result;
}

std::string RowAccessFrom(const Dictionary& access) {
  if (!needs_access(access)) return "";
  return access.get_or("From", Variant("")).to_string("From");
}

std::string RowAccessWhere(const Dictionary& access) {
  if (!needs_access(access)) return "";
  return " and (" + access.get_or("Where", Variant("")).to_string("Where") + ")";
}

void AccessData(const std::shared_ptr<CDataSource>& data_source, std::string_view alias,
                std::shared_ptr<Dictionary>& dictRightAccess) {
  if (!data_source) {
    throw AutomationError(hresult::kObjectRequired, std::string(kLibrarySource),
                          "Contract.AccessData needs the data source of an earlier report call on the same object");
  }
  // The default RowAccessColumns apply here: FDepartment, FEmployee, FCustomer and FCurrencyID on
  // `alias`.
  RowAccessRequest request = MakeRowAccessRequest(alias);
  dictRightAccess = GetRowAccess(*data_source, *request.tables, *request.links);
  request.tables->clear();
  request.links->clear();
}

}  // namespace qomar::frame
