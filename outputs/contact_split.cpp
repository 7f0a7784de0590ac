/*
 * Splits a single statement into one table per contact and names a file for each. statement_rowset
 * picks the first described rowset that names a contact id field. split_by_contact walks its rows
 * in order and groups them by the id's text. It gives each contact the contactless subtotal rows
 * that follow it and leaves out totals and other rows without a contact. contact_file_name makes a
 * contact number into a file name that is unique ignoring letter case.
 */
#include "outputs/contact_split.h"

#include <cctype>
#include <map>
#include <stdexcept>

#include "call/output.h"
#include "outputs/row_kinds.h"
#include "platform/text.h"

namespace qomar::outputs {
namespace {

// The lookup ignores case; a missing number or name field is skipped, but a missing id throws.
std::size_t field_index(const db::Rowset& rowset, std::string_view name) {
  for (std::size_t i = 0; i < rowset.columns.size(); ++i) {
    if (iequals(rowset.columns[i].name, name)) return i;
  }
  return std::string::npos;
}

}  // namespace

const frame::RowsetDescription* statement_rowset(const frame::ReportDescription* description) {
  if (description) {
    for (const frame::RowsetDescription& rowset : description->rowsets) {
      if (!rowset.contact.id.empty()) return &rowset;
    }
  }
  return nullptr;
}

std::vector<ContactTables> split_by_contact(const std::vector<call::NamedRowset>& tables,
                                            const frame::ReportDescription* description) {
  const frame::RowsetDescription* statement = statement_rowset(description);
  // Exactly one table is accepted, and only for a described statement.
  if (!statement || tables.size() != 1) {
    throw std::invalid_argument(
        "--split-by contact: " + (description ? std::string(description->method) : std::string("the method")) +
        " is no statement sent per contact");
  }
  const db::Rowset& rowset = tables.front().rowset;
  const std::size_t id = field_index(rowset, statement->contact.id);
  const std::size_t number = field_index(rowset, statement->contact.number);
  const std::size_t name = field_index(rowset, statement->contact.name);
  if (id == std::string::npos) {
    throw std::invalid_argument("--split-by contact: the statement has no field " + std::string(statement->contact.id) +
                                " (a --columns list must keep it)");
  }
  const std::vector<frame::RowKind> kinds = row_kinds(rowset, statement);
  std::vector<ContactTables> contacts;
  std::map<std::string, std::size_t> by_id;
  ContactTables* current = nullptr;
  for (std::size_t r = 0; r < rowset.rows.size(); ++r) {
    const std::vector<db::Value>& row = rowset.rows[r];
    const std::string contact = call::value_text(row[id]);
    // An empty id or "0" counts as no contact.
    const bool has_contact = !contact.empty() && contact != "0";
    if (!has_contact) {
      // A subtotal closes the contact above it; a total is nobody's.
      if (current && kinds[r] == frame::RowKind::Subtotal) current->tables.front().rowset.rows.push_back(row);
      if (kinds[r] == frame::RowKind::Total) current = nullptr;
      continue;
    }
    // try_emplace keeps the first index, so an id seen again later, even after other contacts,
    // adds to its first entry; entries keep the order in which ids first appear.
    auto [entry, added] = by_id.try_emplace(contact, contacts.size());
    if (added) {
      ContactTables fresh;
      fresh.id = contact;
      // Each contact's table keeps the full column list and the statement's name.
      fresh.tables.push_back({tables.front().name, db::Rowset{rowset.columns, {}}});
      contacts.push_back(std::move(fresh));
    }
    current = &contacts[entry->second];
    // The number is taken from the first row that gives a non-empty one, and the name only from
    // rows that are not subtotals.
    if (current->number.empty() && number != std::string::npos) current->number = call::value_text(row[number]);
    if (current->name.empty() && name != std::string::npos && kinds[r] != frame::RowKind::Subtotal) {
      current->name = call::value_text(row[name]);
    }
    current->tables.front().rowset.rows.push_back(row);
  }
  return contacts;
}

std::string contact_file_name(std::string_view number, std::set<std::string>& taken) {
  std::string base;
  for (char c : number) {
    const auto byte = static_cast<unsigned char>(c);
    // The cast keeps isalnum's argument non-negative; bytes from 0x80 up are kept, so UTF-8
    // characters survive whole.
    const bool kept = std::isalnum(byte) || c == '.' || c == '-' || c == '_' || byte >= 0x80;
    base += kept ? c : '_';
  }
  while (!base.empty() && base.front() == '.') base.erase(0, 1);
  if (base.empty()) base = "contact";
  std::string name = base;
  // Collisions are compared in lower case: with "a1" taken, "A1" becomes "A1 (2)", then "A1 (3)".
  for (int n = 2; taken.contains(to_lower_ascii(name)); ++n) name = base + " (" + std::to_string(n) + ")";
  taken.insert(to_lower_ascii(name));
  return name;
}

}  // namespace qomar::outputs
