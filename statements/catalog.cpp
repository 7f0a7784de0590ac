#include "statements/catalog.h"

namespace qomar::statements {

std::vector<const frame::ReportDescription*> statement_descriptions() {
  return {&contact_stmt_description(), &legacy_stmt_description(), &bill_stmt_description(),
          &currency_list_description()};
}

}  // namespace qomar::statements
