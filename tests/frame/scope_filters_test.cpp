/*
 * Checks the SQL text of BuildCompanyFilter and BuildDeptEmpFilter. The first limits a report's
 * company column to companies within region and trade bounds; the second uses department, employee
 * and number bounds. Blank bounds add nothing, and the bounds that are used are quoted with
 * doubled quotes but not trimmed.
 */
#include "frame/scope_filters.h"

#include <gtest/gtest.h>

#include "tests/frame/frame_test_support.h"

namespace qomar::frame {
namespace {

using testing::data_source_for;

TEST(BuildCompanyFilter, Fragments) {
  struct Case {
    std::string_view sub;
    std::string_view region_from, trade_from, region_to, trade_to;
    bool vendor, supplier_column, by_name;
    std::string_view expected;
  };
  // SubID and the flags choose the column. AR gives FCustomer, and AP with vendor gives FVendor,
  // while XS ignores vendor. With supplier_column, EAR gives FCustID and AP gives FSupplyID.
  // by_name compares FRegion and FTrade instead of FRegionNumber and FTradeNumber.
  const Case cases[] = {
      {"AR", "", "", "", "", false, false, false, ""},
      {"AR", "  ", " ", "", "  ", true, true, true, ""},
      // An upper bound alone makes a filter too.
      {"AR", "", "", "R5", "", false, false, false,
       " and c.FCustomer  in(select FItemID from vw_rp_companyinfo   where 1=1  and FRegionNumber<='R5') "},
      {"AP", "O'Hara", "T1", "Z", "T9", true, false, true,
       " and c.FVendor  in(select FItemID from vw_rp_companyinfo   where 1=1  and FRegion>='O''Hara' and "
       "FTrade>='T1' and FRegion<='Z' and FTrade<='T9') "},
      // The vendor column only on the payable side.
      {"XS", "", "T1", "", "", true, false, false,
       " and c.FCustomer  in(select FItemID from vw_rp_companyinfo   where 1=1  and FTradeNumber>='T1') "},
      // Bounds are spliced untrimmed.
      {"EAR", " 01 ", "", "", "", false, true, false,
       " and c.FCustID  in(select FItemID from vw_rp_companyinfo   where 1=1  and FRegionNumber>=' 01 ') "},
      {"AP", "", "", "", "9'9", false, true, false,
       " and c.FSupplyID  in(select FItemID from vw_rp_companyinfo   where 1=1  and FTradeNumber<='9''9') "},
  };
  for (const Case& c : cases) {
    // The data source only needs SubID for these fragments.
    auto source = data_source_for("SubID=" + std::string(c.sub));
    EXPECT_EQ(BuildCompanyFilter(*source, c.region_from, c.trade_from, "c", c.vendor, c.region_to, c.trade_to,
                                 c.supplier_column, c.by_name),
              c.expected)
        << c.sub << " " << c.region_from << "/" << c.trade_from << "/" << c.region_to << "/" << c.trade_to;
  }
}

TEST(BuildDeptEmpFilter, Fragments) {
  // Zero ids and blank bounds give an empty fragment.
  EXPECT_EQ(BuildDeptEmpFilter("v", 0, 0, " ", "FCustomer", "", " ", "", ""), "");
  // Ids 3 and 4 add equality tests. The department prefix "0'1" becomes Like '0''1%'. The
  // department range 01 to 09 and the employee upper bound E9 each add a subquery on t_item, class
  // 2 for departments and class 3 for employees.
  EXPECT_EQ(BuildDeptEmpFilter("v", 3, 4, "0'1", "FCustomer", "01", "09", "", "E9"),
            " and v.FCustomer in(select FItemID from vw_rp_Companyinfo where 1=1  and FDepartment=3 and FEmployee=4"
            " and FDepartment in(select FItemID from t_item where FItemClassID=2 and FNumber Like '0''1%') "
            " and FDepartment in(select FItemID from t_item where FItemClassID=2 and  1 = 1  and FNumber>='01' and "
            "FNumber<='09') "
            " and FEmployee in(select FItemID from t_item where FItemClassID=3 and  1 = 1  and FNumber<='E9')  ) ");
  // A blank alias writes the column without a prefix; ids below 1 add no condition.
  EXPECT_EQ(BuildDeptEmpFilter(" ", -1, 5, "", "FCompanyID", "", "", "E'1", ""),
            " and FCompanyID in(select FItemID from vw_rp_Companyinfo where 1=1  and FEmployee=5"
            " and FEmployee in(select FItemID from t_item where FItemClassID=3 and  1 = 1  and FNumber>='E''1')  ) ");
}

}  // namespace
}  // namespace qomar::frame
