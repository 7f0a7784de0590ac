// The SQL of the legacy contact statement: its document query (stored
// remaining amounts, data rights), the statement query with item lines from
// three sources, and the work table of checks before the period.
#pragma once

#include <string>

#include "statements/contact/options.h"

namespace qomar::statements {

struct LegacyStmtParts {
  bool arp = true;
  bool show_detail = false;
  std::string rights;      // the data-rights conditions over the alias c
  std::string company;     // the region/trade condition over the alias c
  std::string dept_emp;    // the by-manager condition, column without alias
  std::string dept_emp_c;  // the same over the alias c
  std::string pairing_table;
};

class LegacyStmtSql {
 public:
  LegacyStmtSql(const ContactStmtOptions& options, LegacyStmtParts parts);

  // The documents of the statement, as a derived table "( ... ) c".
  std::string document_query(bool paired) const;
  // The checks per document before DateFrom into `table`.
  std::string checks_before_start(const std::string& table) const;
  // The statement, ordered; `paired` when receipt pairing is in force.
  std::string statement(bool paired) const;

 private:
  std::string side() const;
  std::string item_filter() const;
  std::string item_joins() const;
  std::string ordering(bool paired, const char* alias) const;

  const ContactStmtOptions& o_;
  LegacyStmtParts parts_;
};

}  // namespace qomar::statements
