// A statement sent to one contact, as a PDF: on top the company that sends
// it (from the suite settings), the contact's number and name and the
// statement's parameters (its period); then the contact's rows (its opening
// balance, its documents and the subtotal that closes them); then the aging
// of the contact's open amount at the statement's end, from the aging the
// statement's description names (its buckets only: what is not due yet, due
// that day, and overdue by age).
#pragma once

#include <ostream>
#include <string>

#include "call/call_arguments.h"
#include "frame/report_description.h"
#include "outputs/contact_split.h"
#include "outputs/document_table.h"
#include "outputs/report_facts.h"

namespace qomar::outputs {

// What sending a statement needs of its call, taken before the call runs.
struct StatementCall {
  const frame::ReportDescription* description = nullptr;
  DocumentChoice choice;
  ReportFacts facts;
  // The descriptor, side, options as given and not-due groups: the aging
  // runs with them.
  call::CallInputs inputs;
};

// The company's name (setting "CompanyName" of category "General"), empty
// when the books have none.
std::string company_name(const std::string& sdsn);

// Writes `contact`'s statement. Throws std::runtime_error when the PDF cannot
// be written; errors of the aging's call pass unchanged.
void write_contact_statement(std::ostream& out, const ContactTables& contact, const StatementCall& call);

// The statement of every contact of `tables` as "<contact number>.pdf" in
// `directory` (made when missing).
void write_contact_statements(const std::string& directory, const std::vector<call::NamedRowset>& tables,
                              const StatementCall& call);

}  // namespace qomar::outputs
