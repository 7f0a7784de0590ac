// The statements of the bill aging: the open documents now (customer and
// document layout), and the settlements up to DateTo with the documents open
// at DateTo, their exchange adjustments added.
#pragma once

#include <string>

#include "aging/bill/options.h"
#include "frame/data_source.h"

namespace qomar::aging {

// What the statements of one call share: the row access of the user and the
// caption of contacts without a region or trade.
struct BillSqlParts {
  std::string access_from;   // joins behind the FROM list
  std::string access_where;  // " and (...)" or ""
  std::string other_tag;     // "其它"
};

std::string bill_customer_current_sql(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp,
                                      const BillSqlParts& parts);
std::string bill_document_current_sql(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp,
                                      const BillSqlParts& parts);

// The settlements up to DateTo into #tempArCheck (per plan date in due-date
// mode); one or two statements, run in order.
std::vector<std::string> bill_settled_sql(const BillAgeOptions& o);
std::string bill_customer_at_date_sql(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp,
                                      const BillSqlParts& parts);
std::string bill_document_at_date_sql(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp,
                                      const BillSqlParts& parts);

}  // namespace qomar::aging
