// Text placed in HTML or SVG markup.
#pragma once

#include <string>
#include <string_view>

namespace qomar::outputs {

// `text` with &, <, > and " written as entities.
std::string markup_escape(std::string_view text);

}  // namespace qomar::outputs
