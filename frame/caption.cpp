/*
 * Localises report captions through a resource loader made on each lookup and kept as the
 * library's loader, and falls back to the text itself on any failure. The blanks around a caption
 * are cut off, the core is looked up, and the same number of blanks is put back. GetLangCol builds
 * a language-suffixed column name.
 */
#include "frame/caption.h"

#include "frame/caption_loader.h"
#include "frame/sql_literals.h"
#include "frame/suite_components.h"
#include "platform/text.h"

namespace qomar::frame {

namespace {

constexpr std::string_view kResourceBaseName = "QomArAp";

// Removes the blanks at the start (`leading`) or the end of `text` and
// returns how many there were. Only ' ' counts, not tabs.
std::size_t CutBlanks(std::string& text, bool leading) {
  // Example: in "  ab" the first non-blank is at 2, so two characters are erased and 2 is
  // returned; an all-blank text gives npos, and its whole size is taken.
  if (leading) {
    std::size_t count = text.find_first_not_of(' ');
    if (count == std::string::npos) count = text.size();
    text.erase(0, count);
    return count;
  }
  // Example: in "ab " the last non-blank is at 1, so count is 3 - 1 - 1 = 1; an all-blank text
  // gives npos and is erased completely.
  std::size_t last = text.find_last_not_of(' ');
  std::size_t count = last == std::string::npos ? text.size() : text.size() - last - 1;
  text.erase(text.size() - count);
  return count;
}

std::string localise(std::string_view text, std::string_view language) {
  // Each lookup makes and configures a new loader and hands it to LibraryCaptionLoader::replace;
  // the previous loader is only replaced, not unloaded.
  auto loader = create_component<ResourceLoader>();
  loader->SetResFileBaseName(std::string(kResourceBaseName));
  loader->SetLanguageID(std::string(language));
  LibraryCaptionLoader::replace(loader);

  std::string core(text);
  std::size_t leading = CutBlanks(core, true);
  std::size_t trailing = CutBlanks(core, false);
  std::string caption = LibraryCaptionLoader::load_string(*loader, trim(core));
  return std::string(leading, ' ') + caption + std::string(trailing, ' ');
}

}  // namespace

std::string GetCaption(std::string_view text, std::string_view language) {
  // Exact "chs" skips the loader entirely; any other case, such as "CHS", goes through
  // localisation.
  if (language == "chs") return std::string(text);
  try {
    return localise(text, language);
  } catch (...) {
    return std::string(text);
  }
}

std::string GetCaptionFmt(std::string_view text, std::string_view language, const std::vector<std::string>& values) {
  return format_caption(GetCaption(text, language), values);
}

std::string GetSqlCaptionFmt(std::string_view text, std::string_view language,
                             const std::vector<std::string>& sql_values) {
  // The quotes are doubled before the markers are replaced, so the SQL values keep their own
  // quotes untouched.
  return format_caption(sql_escape(GetCaption(text, language)), sql_values);
}

std::string GetLangCol(std::string_view column, std::string_view language, bool add_default_suffix, bool alias) {
  // The language is compared in ASCII upper case, so "en", "En" and "EN" all give the _EN column.
  std::string upper = to_upper_ascii(language);
  std::string result(column);
  if (upper == "CHT") {
    result += "_CHT";
  } else if (upper == "EN") {
    result += "_EN";
  } else if (add_default_suffix) {
    result += "_CHS";
  }
  if (alias) {
    result += " as ";
    result += column;
  }
  return result;
}

}  // namespace qomar::frame
