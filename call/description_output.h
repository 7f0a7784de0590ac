// A method's description (frame/report_description.h) printed for people
// (`qledger describe`) and for front ends (`--format json`).
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

#include "frame/report_description.h"

namespace qomar::call {

// Aligned text: the title, each option with its type, default, bounds or
// choices, caption and meaning, then each rowset's columns with kind and
// caption, how its rows are told apart and its chart. Captions in all three
// languages, "chs / cht / en".
void write_description_text(std::ostream& out, const frame::ReportDescription& description);

// One JSON object: {"method", "title": {"chs","cht","en"}, "options": [...],
// "rowsets": [...]}; every caption an object of the three languages. A
// rowset's "drills" say which cells open which report; a statement's
// "contact" names its contact fields and the aging sent with it.
void write_description_json(std::ostream& out, const frame::ReportDescription& description);

// {"method", "options": [{"key", "field"} or {"key", "value"}], "when": [{"key", "value"}]}.
nlohmann::json drill_json(const frame::Drill& drill);

// {"id", "number", "name"} and, when the statement has one, "aging" as a drill.
nlohmann::json contact_json(const frame::RowsetDescription::ContactFields& contact);

}  // namespace qomar::call
