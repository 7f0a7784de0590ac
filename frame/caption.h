// Captions the reports write into result rows ("期初余额", "本期合计", ...),
// localised through the suite's resource loader for every language but "chs".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qomar::frame {

// The Chinese caption `text` in the language `language`, with as many blanks
// at both ends as `text` has. "chs" (exact letter case) returns the text as
// it is. Never fails: a missing or failing loader gives the text unchanged,
// and an exception the caller is handling stays untouched.
std::string GetCaption(std::string_view text, std::string_view language);

// GetCaption, then "%1", "%2" ... replaced by values[0], values[1] ...
std::string GetCaptionFmt(std::string_view text, std::string_view language, const std::vector<std::string>& values);

// For a caption placed in SQL between quotes: the localised caption with
// every ' doubled, then the markers replaced by `sql_values` as they are (SQL
// expressions that close and reopen the quotes themselves).
std::string GetSqlCaptionFmt(std::string_view text, std::string_view language,
                             const std::vector<std::string>& sql_values);

// The language-specific column: "FName_CHT" for "cht", "FName_EN" for "en"
// (letter case ignored), else "FName_CHS" with `add_default_suffix` or
// "FName". With `alias`, " as FName" follows.
std::string GetLangCol(std::string_view column, std::string_view language, bool add_default_suffix, bool alias);

}  // namespace qomar::frame
