// A method's description (frame/report_description.h) printed for people
// (`qledger describe`) and for front ends (`--format json`).
#pragma once

#include <ostream>

#include "frame/report_description.h"

namespace qomar::call {

// Aligned text: the title, each option with its type, default, bounds or
// choices, caption and meaning, then each rowset's columns with kind and
// caption, how its rows are told apart and its chart. Captions in all three
// languages, "chs / cht / en".
void write_description_text(std::ostream& out, const frame::ReportDescription& description);

// One JSON object: {"method", "title": {"chs","cht","en"}, "options": [...],
// "rowsets": [...]}; every caption an object of the three languages.
void write_description_json(std::ostream& out, const frame::ReportDescription& description);

}  // namespace qomar::call
