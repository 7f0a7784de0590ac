// The options a person typed (`qledger run --opt`, `--opts FILE.json`)
// checked against the method's description before the call runs, so that a
// mistyped key ("CustomerNumberFrm") fails instead of being ignored: a
// statement sent to one customer must not list every customer.
//
// The engine itself accepts keys it does not read (screens share one
// Dictionary); the check belongs to the places where a person types.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "frame/report_description.h"
#include "platform/dictionary.h"

namespace qomar::call {

// Throws std::invalid_argument for the first option of `options` that is
// unknown to `description` (naming the nearest known key), set by the engine
// only, or whose value does not fit its type, bounds or choices (naming the
// key, the value and what is allowed). Keys ignore letter case, as the
// Dictionary's lookups do.
void check_options(const frame::ReportDescription& description, const Dictionary& options);

// The known key nearest to `key` by edit distance (letter case ignored; the
// first in description order on a tie); empty when the method has no options.
std::string nearest_option(const frame::ReportDescription& description, std::string_view key);

// The Levenshtein distance of `a` and `b`, ASCII letter case ignored.
std::size_t edit_distance(std::string_view a, std::string_view b);

}  // namespace qomar::call
