// clsStmt.GetCur as front ends show it.
#include "statements/catalog.h"

namespace qomar::statements {

using frame::ColumnKind;

// Describes the result of clsStmt.GetCur to front ends: no options and one unnamed rowset of six
// currency columns, captioned in simplified Chinese, traditional Chinese and English.
const frame::ReportDescription& currency_list_description() {
  // Built once on the first call and then returned by reference. Only the id and conversion
  // operator columns pass the extra false flag.
  static const frame::ReportDescription description = {
      .method = "clsStmt.GetCur",
      .title = {"币别列表", "幣別列表", "Currencies"},
      .options = {},
      .rowsets = {{
          .name = "",
          .caption = {"币别", "幣別", "Currencies"},
          .columns =
              {
                  {"FCurrencyID", {"币别内码", "幣別內碼", "Currency id"}, ColumnKind::InternalId, false},
                  {"FNumber", {"代码", "代碼", "Code"}, ColumnKind::Text},
                  {"FName", {"名称", "名稱", "Name"}, ColumnKind::Text},
                  {"FScale", {"金额小数位数", "金額小數位數", "Decimals"}, ColumnKind::Number},
                  {"FExchangeRate", {"汇率", "匯率", "Exchange rate"}, ColumnKind::Number},
                  {"FOperator", {"折算方式", "折算方式", "Conversion operator"}, ColumnKind::Text, false},
              },
      }},
  };
  return description;
}

}  // namespace qomar::statements
