// Row-level access: the suite's data-access component answers, per user,
// joins ("From") and a condition ("Where") that restrict a report's main
// table to the departments, employees, contacts and currencies the user may
// see.
//
// Row access fails closed: when the component cannot answer, the report
// fails with its error instead of running unrestricted.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "frame/data_source.h"
#include "platform/dictionary.h"

namespace qomar::frame {

// The columns of the report's main table that hold restricted data.
struct RowAccessColumns {
  std::string department = "FDepartment";
  std::string employee = "FEmployee";
  std::string contact = "FCustomer";
  std::string currency = "FCurrencyID";  // "": the report limits no currency
};

// The request: the table list ("Table": t_department, t_emp, t_item,
// t_currency) and the link list (t_Department t11, t_emp t12, t_item t13,
// t_currency t14, each joined on `bill_alias` and its column); without a
// currency column, the first three of each.
struct RowAccessRequest {
  std::shared_ptr<Vector> tables;
  std::shared_ptr<Vector> links;
};
RowAccessRequest MakeRowAccessRequest(std::string_view bill_alias, const RowAccessColumns& columns = {});

// The row-access answer for `tables` and `links`: a Dictionary with
// "NeedAccess" (True when both "From" and "Where" are non-empty), "From" and
// "Where". A user to whom row access does not apply gets "NeedAccess" False.
// Every error of the component passes to the caller unchanged.
std::shared_ptr<Dictionary> GetRowAccess(const CDataSource& data_source, Vector& tables, Vector& links);

// What a report appends behind its FROM/JOIN list: the answer's "From" when
// "NeedAccess" is True, else "".
std::string RowAccessFrom(const Dictionary& access);
// What a report appends to its WHERE clause: " and (" + "Where" + ")" when
// "NeedAccess" is True, else "". The parentheses keep an "or" inside the
// answer from escaping the report's own conditions.
std::string RowAccessWhere(const Dictionary& access);

// Contract.AccessData: the row access of the four standard links over
// `alias`, written into `dictRightAccess`, with the data source of the report
// object's last call. Without a data source (no earlier call) it raises
// instead of answering "no restriction".
void AccessData(const std::shared_ptr<CDataSource>& data_source, std::string_view alias,
                std::shared_ptr<Dictionary>& dictRightAccess);

}  // namespace qomar::frame
