// The branches of a group consolidation. "SonCompanyInfo" lists them as
// entries "name||descriptor" separated by "&&"; each descriptor names the
// branch's own accounting database.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qomar::group {

struct Branch {
  std::string name;        // written into FSonCompany of the branch's rows
  std::string descriptor;  // the branch's connection descriptor
};

// The entries as written, split at every "&&": "a||x&&b||y" gives two, a
// trailing "&&" an empty last entry, an empty text none.
std::vector<std::string> split_branch_entries(std::string_view info);

// One entry split at its first "||". An entry without "||" names no database:
// the subscript-out-of-range error with `source`, naming the entry by its
// position from 1 (never by its text, which may carry a password).
Branch parse_branch(std::string_view entry, std::size_t position, std::string_view source);

}  // namespace qomar::group
