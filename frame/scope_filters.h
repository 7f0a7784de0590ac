// Company scope conditions: by region and trade, and by department and
// employee. Each answers a condition that starts with " and " (or the empty
// text when nothing restricts), to be appended behind the text it extends.
// Bounds are spliced between quotes with every ' doubled; ids as numbers.
// Aliases and column names are code constants.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/data_source.h"

namespace qomar::frame {

// "<alias>.FCustomer in(select FItemID from vw_rp_companyinfo ...)" over the
// region and trade bounds that are not blank, or "" when all four are blank.
// The column is FCustID/FSupplyID with `supplier_column` (by the calling
// subsystem), else FVendor when `vendor` on the payable side, else FCustomer.
// `by_name` compares FRegion/FTrade instead of FRegionNumber/FTradeNumber.
std::string BuildCompanyFilter(const CDataSource& data_source, std::string_view region_from,
                               std::string_view trade_from, std::string_view alias, bool vendor,
                               std::string_view region_to, std::string_view trade_to, bool supplier_column,
                               bool by_name);

// The same condition on `column` as the rows name it ("b.FSupplyID").
std::string CompanyFilterOn(std::string_view column, std::string_view region_from, std::string_view trade_from,
                            std::string_view region_to, std::string_view trade_to, bool by_name);

// "<alias>.<company_column> in(select FItemID from vw_rp_Companyinfo ...)"
// with the department and employee ids (above 0), the department number
// prefix and the department and employee number ranges that are given; ""
// when none is. A blank alias writes the column without a prefix.
std::string BuildDeptEmpFilter(std::string_view alias, int32_t department_id, int32_t employee_id,
                               std::string_view department_prefix, std::string_view company_column,
                               std::string_view department_from, std::string_view department_to,
                               std::string_view employee_from, std::string_view employee_to);

}  // namespace qomar::frame
