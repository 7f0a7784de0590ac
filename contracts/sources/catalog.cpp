// Contract.GetOnSaleForGenLdg as front ends show it.
#include "contracts/catalog.h"

namespace qomar::contracts {

using frame::OptionType;

// It answers SQL text for the general ledger to fold in, no rows.
const frame::ReportDescription& on_sale_sql_description() {
  // The description is a function-local static, built on the first call and shared by every later
  // call. Its rowsets list is empty because the method returns SQL text rather than rows.
  static const frame::ReportDescription description = {
      .method = "Contract.GetOnSaleForGenLdg",
      .title = {"分期收款发出商品查询", "分期收款發出商品查詢", "Goods sent out query"},
      .options =
          {
              {.key = "chkGroupBy",
               .type = OptionType::Boolean,
               .caption = {"分级汇总", "分級匯總", "Subtotals by level"},
               .meaning = "book the goods on what cmbGroupBy names instead of the contact"},
              {.key = "cmbGroupBy",
               .type = OptionType::Long,
               .caption = {"汇总依据", "匯總依據", "Lines by"},
               .meaning = "with chkGroupBy: 2 department, 3 employee, any other the contact"},
              {.key = "chkUnCheck",
               .type = OptionType::Boolean,
               .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
               .meaning = "take the invoices not yet audited as well"},
          },
      .rowsets = {},
  };
  // Returning a reference is valid after the call ends because the static object lives until the
  // program exits.
  return description;
}

}  // namespace qomar::contracts
