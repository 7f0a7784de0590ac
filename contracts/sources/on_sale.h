// Goods sent out and not yet invoiced as ledger movements (kind 999): sale
// invoices of the consignment styles on the receivable side; purchase
// invoices of the outsourcing style and payable bills that carry goods sent
// out on the payable side. Each gives FYear, FPeriod, FType, FCustomer (the
// grouped item's id), FAmount, FAmountFor, FNumber and FName.
//
// The movement alias is `b` with stock-bill column names (FCustID or
// FSupplyID, FDeptID, FEmpID, FAccount) beside the ledger's FDepartment and
// FEmployee, so the caller's filter is a contact filter built with
// `stock_columns` set.
#pragma once

#include <string>
#include <string_view>

#include "contracts/filter/contact_filter.h"
#include "platform/dictionary.h"

namespace qomar::contracts {

struct OnSaleOptions {
  GroupBy group_by = GroupBy::kContact;
  bool include_unchecked = false;  // "chkUnCheck"
};

// "chkGroupBy", "cmbGroupBy" and "chkUnCheck".
OnSaleOptions read_on_sale_options(const Dictionary& prop);

// The SELECT of goods sent out. `filter` is written where each branch's
// WHERE begins; it is SQL text from the caller (a contact filter), never an
// option value, and this function runs nothing.
std::string on_sale_sql(bool arp, const OnSaleOptions& o, std::string_view filter);

// Contract.GetOnSaleForGenLdg: the text above for the caller's options.
std::string GetOnSaleForGenLdg(bool arp, const Dictionary& prop, std::string_view sFilter);

}  // namespace qomar::contracts
