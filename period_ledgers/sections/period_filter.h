// The joins and conditions every section of the period ledgers applies: the
// contact (by number range and part of its name), department, employee,
// account, currency, item class, company region and trade, and the user's
// row access; and the same texts rewritten for stock bills.
#pragma once

#include <memory>
#include <string>

#include "frame/data_source.h"
#include "period_ledgers/sections/section_context.h"
#include "platform/dictionary.h"

namespace qomar::period_ledgers {

// The filter texts over the sources aliased `b`, and the same restrictions
// over stock bills. `access` is the row-access answer ("NeedAccess", "From",
// "Where").
PeriodFilterTexts build_period_filter(const SectionContext& context, const Dictionary& access);

// The row access of the period ledgers: department, employee, contact and
// currency of the sources aliased `b`. Errors of the component pass unchanged.
std::shared_ptr<Dictionary> period_row_access(const frame::CDataSource& data_source);

// The row-access answer is the component's own text over the document
// columns; these name the stock bills' columns in it instead, and fix the
// currency (always 1), the side and the item class.
std::string stock_access_from(const std::string& from);
std::string stock_access_where(const std::string& where, bool receivable, int32_t item_class_id);

}  // namespace qomar::period_ledgers
