// The captions and messages of the receivable/payable reports ("QomArAp"
// resources) in the languages the resource loader ships besides Simplified
// Chinese, which is the key itself.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace qomar::components {

struct QomArApCaption {
  std::string_view chinese;              // the key: the text as the reports write it
  std::string_view english;              // language "en"
  std::string_view traditional_chinese;  // language "cht"
};

// Every caption, in no particular order; keys are unique.
std::span<const QomArApCaption> qomarap_captions();

}  // namespace qomar::components
