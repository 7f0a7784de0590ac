// JSON text from outside the engine (an --opts file, an --arg value, the C
// entry point's arguments), parsed with bounds that keep a hostile document
// from exhausting the stack of the code that walks it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace qomar::call {

// Deeper than any option dictionary or question list a caller sends.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text`. Invalid JSON, nesting of arrays and objects deeper than
// kMaxJsonDepth, and an object holding a key twice (letter case ignored, as
// option keys are) raise std::invalid_argument starting with `what`.
nlohmann::json parse_json_text(std::string_view text, const std::string& what);

}  // namespace qomar::call
