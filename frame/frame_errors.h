// Error numbers and the source text of errors the frame raises itself.
#pragma once

#include <cstdint>
#include <string_view>

namespace qomar::frame {

// The source of errors raised by this library's own code.
inline constexpr std::string_view kLibrarySource = "qomarLedger";

// A connection descriptor that did not parse (raised with source "ParseString").
inline constexpr int32_t kParseStringError = static_cast<int32_t>(0x80044044);
inline constexpr std::string_view kParseStringSource = "ParseString";

}  // namespace qomar::frame
