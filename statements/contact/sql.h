// The SQL of the contact statement: the check-sum work tables, the document
// query, the receipt pairing statements, and the statement query with its
// opening-balance and earlier-settlement rows.
#pragma once

#include <string>

#include "statements/contact/options.h"

namespace qomar::statements {

// What the statement's SQL takes besides the options: fragments built by the
// frame's filters for this call and the pairing table's name.
struct ContactStmtParts {
  bool arp = true;
  bool show_detail = false;
  std::string access_from;   // row access joins over the alias c ("" when none)
  std::string access_where;  // " and (...)" or ""
  std::string company;       // the region/trade condition over the alias c
  std::string dept_emp;      // the by-manager condition, column without alias
  std::string dept_emp_c;    // the same over the alias c
  std::string pairing_table;
};

// The ids of the contacts in the number range as a subquery, "" when no bound
// is given. The statements join t_item under the same bounds; the condition
// "FCustomer in (...)" that this implies lets the database read the contacts'
// rows through the contact index instead of every document of the books.
std::string contact_ids_in_range(const ContactStmtOptions& o);

// " and <column> in (ids of the range)", "" when no bound is given.
std::string contact_in_range(const ContactStmtOptions& o, const char* column);

// The two column lists and the join that the document query's markers take.
enum class DocumentColumns { kPlain, kPaired };

class ContactStmtSql {
 public:
  ContactStmtSql(const ContactStmtOptions& options, ContactStmtParts parts);

  // Check totals per document into `table`: before `date` when `strict`,
  // else up to and including it.
  std::string check_sum_table(const Date& date, const std::string& table, bool strict) const;

  // The documents of the statement, as a derived table "( ... ) c".
  std::string document_query(DocumentColumns columns) const;

  std::string pairing_create() const;
  std::string pairing_count() const;
  // Answers one count: 0 when no receipt and invoice of the statement are
  // each paired with several partners in one settlement.
  std::string pairing_test() const { return pairing_test_over(document_query(DocumentColumns::kPlain)); }
  // The same test over another statement's documents ("( ... ) c").
  std::string pairing_test_over(const std::string& documents) const;
  // Adds the unsettled rest of each receipt as a row without an invoice.
  std::string pairing_add_unsettled() const;

  // The whole statement: documents, opening rows, earlier settlements and
  // the ordering. `paired` when pairing is in force, `shown` when it is shown.
  std::string statement(bool paired, bool shown) const;

  std::string opening_balance() const;
  std::string earlier_settlements() const;

  // The columns the pairing joins to a receipt; `stored_remaining` takes the
  // documents' stored remaining amounts instead of those at DateTo.
  static std::string paired_columns(bool stored_remaining);

 private:
  std::string side() const;
  std::string other_side() const;
  std::string contact_bounds() const;
  std::string settlements_of_range(const char* settlement_column) const;
  std::string document_select(bool paired, bool shown) const;
  std::string item_joins() const;
  std::string item_filter() const;
  std::string made_item_columns() const;
  std::string ordering(bool shown) const;

  const ContactStmtOptions& o_;
  ContactStmtParts parts_;
};

}  // namespace qomar::statements
