// Printing what a late-bound call returns, in the formats of `qledger sql`.
//
// A recordset prints as a rowset (only the rows its filter lets through, in
// its sort order); a Dictionary or Vector holding several recordsets or
// values prints each under its name (a line "[name]" before it in csv and
// table, a JSON object of name to rows or value in json); a single value
// prints as itself; Nothing and Empty print nothing (null in json).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "call/output.h"
#include "platform/recordset.h"
#include "platform/variant.h"

namespace qomar::call {

// The visible rows of `recordset` as a rowset, fields mapped to SQL types
// (text nvarchar, Integer int, SmallInt smallint, Double float, Currency money,
// Date datetime, Boolean bit). The cursor ends after the last row.
db::Rowset recordset_rows(Recordset& recordset);

// Keeps only the named columns of `rowset`, in the order named (letter case
// ignored). Throws std::invalid_argument naming a column the rowset lacks.
void keep_columns(db::Rowset& rowset, const std::vector<std::string>& names);

// `columns`, when not empty, narrows a recordset result to those fields.
void write_call_result(std::ostream& out, const Variant& result, OutputFormat format,
                       const std::vector<std::string>& columns = {});

// A result as tables for a document: a recordset or a two-dimensional array
// is one table named `name`; each recordset or array of a Dictionary or
// Vector is a table under its key; the other values gather in one table
// "values" of two columns, name and value (a single value under `name`).
struct NamedRowset {
  std::string name;
  db::Rowset rowset;
};
std::vector<NamedRowset> result_tables(const Variant& result, const std::string& name,
                                       const std::vector<std::string>& columns = {});
std::vector<NamedRowset> named_result_tables(const std::vector<std::pair<std::string, Variant>>& results);

// Several named results (the by-reference arguments of a method without a result).
void write_named_results(std::ostream& out, const std::vector<std::pair<std::string, Variant>>& results,
                         OutputFormat format);

}  // namespace qomar::call
