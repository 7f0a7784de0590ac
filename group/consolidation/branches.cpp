/*
 * Splits the SonCompanyInfo text into entries at "&&" and each entry into a name and a descriptor
 * at "||"; split_branch_entries runs first, then parse_branch on each entry.
 */
#include "group/consolidation/branches.h"

#include "platform/automation_error.h"

namespace qomar::group {

std::vector<std::string> split_branch_entries(std::string_view info) {
  std::vector<std::string> entries;
  if (info.empty()) return entries;
  constexpr std::string_view kSeparator = "&&";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = info.find(kSeparator, start);
    // Takes up to the next "&&" or the rest: in "a||x&&b||y" this gives "a||x", then start moves
    // past the two characters and gives "b||y".
    entries.emplace_back(info.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return entries;
    start = end + kSeparator.size();
  }
}

Branch parse_branch(std::string_view entry, std::size_t position, std::string_view source) {
  constexpr std::string_view kSeparator = "||";
  const std::size_t split = entry.find(kSeparator);
  if (split == std::string_view::npos) {
    throw AutomationError(hresult::kSubscriptOutOfRange, std::string(source),
                          "branch " + std::to_string(position) +
                              " of SonCompanyInfo has no database descriptor (an entry is name||descriptor)");
  }
  // Only the first "||" splits, so a descriptor that itself contains "||" stays whole.
  return {std::string(entry.substr(0, split)), std::string(entry.substr(split + kSeparator.size()))};
}

}  // namespace qomar::group
