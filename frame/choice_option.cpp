/*
 * Matches a text option against a fixed list of choices and turns any other present value into an
 * error that lists them all.
 */
#include "frame/choice_option.h"

#include <cassert>
#include <string>

#include "frame/frame_errors.h"
#include "frame/options.h"
#include "platform/automation_error.h"

namespace qomar::frame {

size_t option_choice(const Dictionary& options, std::string_view key, std::initializer_list<std::string_view> choices) {
  // With an empty list there is nothing to return, and any given value would fail with nothing
  // listed.
  assert(choices.size() > 0);
  if (!options.exists(key)) return 0;
  const std::string value = option_text(options, key);
  std::string listed;
  size_t index = 0;
  for (std::string_view choice : choices) {
    if (value == choice) return index;
    // `index` grows only here, so it always equals the position being compared: for {"a", "b"} and
    // value "b", the first pass appends "\"a\"" and returns nothing, the second returns 1.
    listed += (index++ == 0 ? "\"" : ", \"") + std::string(choice) + "\"";
  }
  throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                        "option " + std::string(key) + " must be one of " + listed + ", not \"" + value + "\"");
}

}  // namespace qomar::frame
