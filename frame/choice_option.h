// Choice options given as text: the value selects one of a fixed list, and
// any other value fails before a report builds any SQL.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/dictionary.h"

namespace qomar::frame {

// The index of the choice given (compared exactly); absent, 0. Any other text
// fails with the invalid-argument error naming the option, the value and the
// choices.
size_t option_choice(const Dictionary& options, std::string_view key, std::initializer_list<std::string_view> choices);

}  // namespace qomar::frame
