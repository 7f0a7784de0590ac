// What the customer and the document layouts of the contact aging read and
// where they hand their rows: the open documents as they stand now (current
// balance) or rebuilt at the report date from the settlements up to it.
#pragma once

#include <optional>
#include <string>

#include "aging/common/output.h"
#include "aging/contact_age/options.h"
#include "frame/data_source.h"
#include "platform/db/connection.h"

namespace qomar::aging {

// The settled amounts up to the report date into #tempArCheck, per document
// (and per plan date in due-date mode).
std::string settled_at_date_sql(const ContactAgeOptions& o);

// A layout's statement of its open documents.
using OpenDocumentsSql = std::string (*)(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp);

// The layout's open documents: `now` for the current balance, else `at_date`
// with the settlements up to the report date gathered in #tempArCheck, which
// is dropped before and after.
db::Rowset query_open_documents(db::Connection& cn, const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp,
                                OpenDocumentsSql now, OpenDocumentsSql at_date);

// The group's table in group mode; none when the rows make a recordset.
std::optional<GroupTarget> group_target(const ContactAgeOptions& o);

}  // namespace qomar::aging
