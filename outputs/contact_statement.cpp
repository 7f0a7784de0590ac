/*
 * Writes one PDF statement per contact. The header rows (the company name from the suite settings,
 * then the contact's number and name) go ahead of the call's own parameters. The contact's tables
 * follow. Then comes an aging, run with the method that the statement description's drill names
 * and with options built from the contact's first own row. Only its detail rows and its
 * local-money bucket columns are kept, in bucket order. write_contact_statements splits the tables
 * by contact and writes each statement to its own file. A file whose writing fails is removed
 * before the error passes on.
 */
#include "outputs/contact_statement.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "call/drill.h"
#include "call/late_call.h"
#include "call/method_description.h"
#include "frame/cparse.h"
#include "frame/suite_components.h"
#include "outputs/age_buckets.h"
#include "outputs/document_choice.h"
#include "outputs/field_description.h"
#include "outputs/pdf_document.h"
#include "outputs/row_kinds.h"
#include "outputs/words.h"
#include "platform/registry.h"

namespace qomar::outputs {
namespace {

// The first row of the contact that is its own (not the subtotal closing it).
const std::vector<db::Value>* contact_row(const db::Rowset& rowset, const frame::RowsetDescription& statement) {
  // kinds is indexed in step with rowset.rows, one kind per row.
  const std::vector<frame::RowKind> kinds = row_kinds(rowset, &statement);
  for (std::size_t r = 0; r < rowset.rows.size(); ++r) {
    // The first row that is neither a subtotal nor a total wins; for kinds [Opening, Detail,
    // Subtotal] that is row 0.
    if (kinds[r] != frame::RowKind::Subtotal && kinds[r] != frame::RowKind::Total) return &rowset.rows[r];
  }
  // Null for an empty rowset or one made only of subtotals and totals; the caller then skips the
  // aging.
  return nullptr;
}

// The aging's detail rows (the contact's own lines, not its totals or shares).
std::vector<call::NamedRowset> detail_rows(const std::vector<call::NamedRowset>& tables,
                                           const frame::ReportDescription& aging) {
  std::vector<call::NamedRowset> kept;
  for (const call::NamedRowset& table : tables) {
    // Passing tables.size() lets the single unnamed rowset of a one-recordset method match a table
    // of any name.
    const frame::RowsetDescription* described = described_rowset(&aging, table.name, tables.size());
    const std::vector<frame::RowKind> kinds = row_kinds(table.rowset, described);
    // The columns are kept even when no detail row survives, so the table can still be described
    // and shown by field.
    call::NamedRowset detail{table.name, db::Rowset{table.rowset.columns, {}}};
    for (std::size_t r = 0; r < table.rowset.rows.size(); ++r) {
      if (kinds[r] == frame::RowKind::Detail) detail.rowset.rows.push_back(table.rowset.rows[r]);
    }
    // Every table is kept, even one left with no rows, so the table list keeps its names and
    // order.
    kept.push_back(std::move(detail));
  }
  return kept;
}

// The aging of the contact's open amount, run as the statement's description
// names it; its tables shown with their age buckets only, in day order.
struct ContactAging {
  std::vector<call::NamedRowset> tables;
  std::vector<DocumentTable> shown;
};

ContactAging contact_aging(const ContactTables& contact, const frame::RowsetDescription& statement,
                           const StatementCall& call) {
  ContactAging result;
  const frame::Drill& drill = statement.contact.aging;
  // With no drill method named, or no table for the contact, the aging is empty and the statement
  // is written without it.
  if (drill.method.empty() || contact.tables.empty()) return result;
  const call::Target target = call::find_target(std::string(drill.method));
  const frame::ReportDescription* aging = call::find_method_description(target);
  // A drill naming a method that has no description is a setup error, so it throws rather than
  // silently dropping the aging.
  if (!aging) throw std::logic_error(std::string(drill.method) + " has no description to age a statement by");
  const db::Rowset& rows = contact.tables.front().rowset;
  const std::vector<db::Value>* row = contact_row(rows, statement);
  // Without an own row to drill from, or without a prop to build options with, there is no aging.
  if (!row || !call.inputs.prop) return result;
  // The drill's options are filled from the contact's row, read through the rowset's columns; null
  // means the drill cannot be built for this row.
  std::shared_ptr<Dictionary> options = call::drill_options(drill, *aging, *call.inputs.prop, rows.columns, *row);
  if (!options) return result;
  // One not-due group ("0": every amount not yet due), beside the books' age groups of overdue amounts.
  constexpr const char* kNotDue = "0";
  // The aging reuses the statement call's sdsn and arp, but takes the drill's options and the
  // single not-due group.
  call::CallInputs inputs{call.inputs.sdsn, call.inputs.arp, options, call::unage_groups(kNotDue), {}};
  std::shared_ptr<AutomationObject> object = Registry::instance().create(target.progid);
  // Errors of this call are not caught here; they leave write_contact_statement unchanged.
  const call::CallOutcome outcome = call::call_method(*object, target, inputs);
  // Totals and shares are stripped first, so each table holds only the contact's own lines.
  result.tables = detail_rows(call::result_tables(outcome.result, target.method.name), *aging);
  // All columns are chosen and no options are passed, so the filter below sees every field; the
  // same kNotDue makes the buckets match the groups the call ran with.
  const DocumentChoice choice = document_choice(aging, call.inputs.sdsn, nullptr, call.choice.language, kNotDue, true);
  // shown points into result.tables, so both are kept together in ContactAging and must not be
  // separated.
  result.shown = document_tables(result.tables, aging, choice);
  for (DocumentTable& table : result.shown) {
    table.caption = word_text(Word::OpenAmountAging, call.choice.language);
    table.chart = frame::Chart::None;
    // A column stays only if it is local money and names one of the table's age buckets.
    std::erase_if(table.columns, [&](const DocumentColumn& column) {
      return column.kind != frame::ColumnKind::LocalMoney || !find_bucket(table.age_buckets, column.name);
    });
    // find_bucket cannot be null here, because the erase above removed every column without a
    // bucket; stable_sort keeps field order between equal orders.
    std::stable_sort(table.columns.begin(), table.columns.end(), [&](const DocumentColumn& a, const DocumentColumn& b) {
      return find_bucket(table.age_buckets, a.name)->order < find_bucket(table.age_buckets, b.name)->order;
    });
  }
  // A table left with no bucket column (for instance when it has no age buckets) is dropped
  // instead of printing an empty grid.
  std::erase_if(result.shown, [](const DocumentTable& table) { return table.columns.empty(); });
  return result;
}

}  // namespace

std::string company_name(const std::string& sdsn) {
  // The sdsn is parsed into a descriptor, and its props string selects the books whose profile is
  // read.
  frame::CParse descriptor;
  descriptor.ParseString(sdsn);
  return frame::create_component<frame::SystemProfile>()->GetSysProfile(descriptor.PropsString(), "General",
                                                                        "CompanyName", 0);
}

void write_contact_statement(std::ostream& out, const ContactTables& contact, const StatementCall& call) {
  const frame::RowsetDescription* statement = statement_rowset(call.description);
  if (!statement) throw std::invalid_argument("a statement sent per contact needs a statement's description");
  // A copy, so that one contact's title and header rows do not leak into the next contact's
  // statement.
  ReportFacts facts = call.facts;
  // The title becomes, for example, "Statement - Acme".
  facts.title += " - " + contact.name;
  std::vector<std::pair<std::string, std::string>> top;
  const std::string company = company_name(call.inputs.sdsn);
  // The company row is left out when the books have no company name.
  if (!company.empty()) top.emplace_back(word_text(Word::Company, facts.language), company);
  top.emplace_back(word_text(Word::Contact, facts.language), contact.number + " " + contact.name);
  // Inserted at the front, so company and contact come before the statement's own parameters.
  facts.parameters.insert(facts.parameters.begin(), top.begin(), top.end());

  std::vector<DocumentTable> tables = document_tables(contact.tables, call.description, call.choice);
  // aging must stay alive until write_pdf returns, because its shown tables point at the rowsets
  // it owns.
  const ContactAging aging = contact_aging(contact, *statement, call);
  tables.insert(tables.end(), aging.shown.begin(), aging.shown.end());
  write_pdf(out, tables, facts);
}

void write_contact_statements(const std::string& directory, const std::vector<call::NamedRowset>& tables,
                              const StatementCall& call) {
  // Each ContactTables holds one contact's slice of the tables, split as the description marks
  // contacts.
  const std::vector<ContactTables> contacts = split_by_contact(tables, call.description);
  std::error_code error;
  // Creating a directory that already exists is not an error; any other failure is reported with
  // the path.
  std::filesystem::create_directories(directory, error);
  if (error) throw std::runtime_error("--out " + directory + ": " + error.message());
  // One set for the whole run, so contact_file_name sees every name already given in this
  // directory.
  std::set<std::string> taken;
  for (const ContactTables& contact : contacts) {
    const std::filesystem::path file =
        std::filesystem::path(directory) / (contact_file_name(contact.number, taken) + ".pdf");
    // trunc replaces a statement left by an earlier run.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("--out: cannot write " + file.string());
    try {
      write_contact_statement(out, contact, call);
      // The flush makes buffered bytes reach the file, so a failed write is caught before the file
      // counts as written.
      if (!out.flush()) throw std::runtime_error("--out: cannot write " + file.string());
    } catch (...) {
      out.close();
      // The error_code form keeps a failed removal from replacing the exception being rethrown.
      std::filesystem::remove(file, error);
      throw;
    }
  }
}

}  // namespace qomar::outputs
