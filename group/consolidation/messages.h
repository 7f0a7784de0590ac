// The messages of a consolidation's own errors, in the caller's language.
#pragma once

#include <string>
#include <string_view>

namespace qomar::group {

// "SonCompanyInfo" is empty.
std::string missing_branches_message(std::string_view language);

// The work table exists: "操作失败，原因如下：", then `busy_caption` (another
// user is reading the group report) and `drop_caption` (or drop the table
// left by a run that died), one line each.
std::string work_table_busy_message(std::string_view language, std::string_view busy_caption,
                                    std::string_view drop_caption);

}  // namespace qomar::group
