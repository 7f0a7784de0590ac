// Contract.AccessData as front ends show it.
#include "contracts/catalog.h"

namespace qomar::contracts {

using frame::ColumnKind;

// The row access of the contract reports' standard links, written back into
// its Dictionary argument for a caller that builds its own SQL.
const frame::ReportDescription& access_data_description() {
  static const frame::ReportDescription description = {
      .method = "Contract.AccessData",
      .title = {"数据权限", "數據權限", "Row access"},
      .options = {},
      .rowsets = {{
          .name = "values",
          .caption = {"数据权限", "數據權限", "Row access"},
          .columns = {{"dictRightAccess", {"数据权限", "數據權限", "Row access"}, ColumnKind::Text, false}},
      }},
  };
  return description;
}

}  // namespace qomar::contracts
