// NewLedger.GetContactStmt_Old as front ends show it.
#include "statements/catalog.h"
#include "statements/contact/catalog.h"

namespace qomar::statements {

// Describes NewLedger.GetContactStmt_Old to front ends; its one rowset reuses the contact
// statement's option, column and row-marker descriptions.
const frame::ReportDescription& legacy_stmt_description() {
  // Built once on the first call and shared afterwards.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetContactStmt_Old",
      .title = {"往来对账单(旧)", "往來對賬單(舊)", "Contact statement (earlier layout)"},
      .options = contact_stmt_option_descriptions("False"),
      .rowsets = {{
          .name = "",
          .caption = {"对账单", "對賬單", "Statement"},
          .columns = contact_stmt_column_descriptions(false),
          .rows = contact_stmt_row_markers(),
      }},
  };
  return description;
}

}  // namespace qomar::statements
