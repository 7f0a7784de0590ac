/*
 * Tests ResourceLoader, which looks up a simplified-Chinese caption key and returns its English or
 * traditional-Chinese text. The base name and language ID must be set before LoadString is called.
 * The language ID and base name match in any letter case, and "chs" returns the key unchanged. A
 * key with no entry, including the empty key, comes back as it was given. An unknown language or
 * base name raises, and a last test checks the caption table itself.
 */
#include "components/resource_loader.h"

#include <set>

#include "components/resources/qomarap_captions.h"
#include "tests/components/component_fixture.h"

namespace qomar::components {
namespace {

// Each lookup uses a new loader with the base name set first, then the language, then the
// LoadString call.
std::string load(std::string_view base, std::string_view language, const std::string& key) {
  ResourceLoader loader;
  loader.SetResFileBaseName(std::string(base));
  loader.SetLanguageID(std::string(language));
  return loader.LoadString(key);
}

TEST(ResourceLoaderTest, TranslatesCaptionsPerLanguage) {
  struct Case {
    const char* language;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"en", "期初余额", "Opening balance"},
      {"EN", "本年累计", "Year to date"},
      {"cht", "期初余额", "期初餘額"},
      {"Cht", "合计(综合本位币)", "合計(綜合本位幣)"},
      {"en", "%1年%2月期末调汇", "Period-end exchange adjustment %1/%2"},
      {"chs", "期初余额", "期初余额"},
      {"en", "not a caption", "not a caption"},
      {"en", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.key);
    EXPECT_EQ(load("QomArAp", c.language, c.key), c.expected);
  }
  // The base name also resolves when written all in lower case.
  EXPECT_EQ(load("qomarap", "en", "小计"), "Subtotal");
}

TEST(ResourceLoaderTest, UnknownLanguageOrBaseNameRaises) {
  EXPECT_EQ(raised_error([] { load("QomArAp", "fr", "小计"); }).description(), "no resource file QomArAp.fr");
  EXPECT_EQ(raised_error([] { load("QomGL", "en", "小计"); }).description(), "no resource file QomGL.en");
  // An empty language ID raises too; only the error type is checked here.
  EXPECT_THROW(load("QomArAp", "", "小计"), AutomationError);
}

TEST(ResourceLoaderTest, EveryCaptionHasOneEntryWithBothTranslations) {
  std::set<std::string_view> keys;
  for (const QomArApCaption& caption : qomarap_captions()) {
    SCOPED_TRACE(caption.chinese);
    // The insert returns false in .second when the key is already in the set, which flags a
    // caption listed twice.
    EXPECT_TRUE(keys.insert(caption.chinese).second) << "listed twice";
    EXPECT_FALSE(caption.english.empty());
    EXPECT_FALSE(caption.traditional_chinese.empty());
    // Numbered markers survive translation, so the formatter can fill them.
    for (std::string_view marker : {"%1", "%2"}) {
      // For each marker, the translation contains it exactly when the Chinese key does.
      EXPECT_EQ(caption.chinese.find(marker) == std::string_view::npos,
                caption.english.find(marker) == std::string_view::npos);
      EXPECT_EQ(caption.chinese.find(marker) == std::string_view::npos,
                caption.traditional_chinese.find(marker) == std::string_view::npos);
    }
  }
}

}  // namespace
}  // namespace qomar::components
