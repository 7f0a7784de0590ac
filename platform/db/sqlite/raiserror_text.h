// The message of RAISERROR: printf-like conversions (%d, %i, %u, %o, %x, %X,
// %s, with flags, width and precision; %% for a percent sign) replaced by the
// arguments after the state, as SQL Server writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qomar::db::sqlite {

// The conversion letters of `format`, in order: one argument each.
std::vector<char> raiserror_conversions(std::string_view format);

// `format` with each conversion replaced by its argument (a number's decimal
// digits for the number conversions; nullopt for NULL, written "(null)").
// Arguments beyond the conversions are ignored; a conversion without one is
// written as "(null)".
std::string raiserror_text(std::string_view format, const std::vector<std::optional<std::string>>& args);

}  // namespace qomar::db::sqlite
