/*
 * Tests caption lookup against a registered loader double that answers a few keys in English and
 * brackets every other key. Language "chs" returns the caption unchanged without creating a
 * loader; any other language strips surrounding blanks, asks the loader, and puts the blanks back.
 * A failing or missing loader yields the original text. The loader is shared and stays held
 * between calls until LibraryCaptionLoader::release(). The fixture calls release after each test,
 * so every test starts with no loader held. The last test checks that lookups on eight threads
 * stay correct while data sources are created and destroyed alongside them.
 */
#include "frame/caption.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "frame/caption_loader.h"
#include "frame/data_source.h"
#include "platform/automation_error.h"
#include "tests/frame/doubles.h"

namespace qomar::frame {
namespace {

using testing::Double;
using testing::Registered;

// A loader that knows a few captions in English and counts its instances.
struct LoaderDouble : Double<ResourceLoader> {
  // Static counters shared by every LoaderDouble. live counts instances alive now and created
  // counts all ever made. They are atomic because the thread test makes and drops loaders from
  // several threads.
  static inline std::atomic<int> live{0};
  static inline std::atomic<int> created{0};
  // Set by the setters so tests can check the resource base name and the language that caption
  // lookup passed in.
  std::string base_name, language;
  // Every key asked for, in order, which shows whether surrounding blanks were stripped before the
  // lookup.
  std::vector<std::string> keys;
  // When true, LoadString records the key and then throws, standing in for a loader whose resource
  // file is missing.
  bool fail = false;

  LoaderDouble() {
    ++live;
    ++created;
  }
  ~LoaderDouble() override { --live; }

  void SetResFileBaseName(const std::string& name) override { base_name = name; }
  void SetLanguageID(const std::string& id) override { language = id; }
  std::string LoadString(const std::string& key) override {
    keys.push_back(key);
    if (fail) throw AutomationError(static_cast<int32_t>(0x800A0001), "QOMRESLOADER.Loader", "resource file missing");
    if (key == "期初余额") return "Opening balance";
    if (key == "本期合计") return "Period's total";
    if (key == "%1年%2期") return "Year %1, period %2";
    // An unknown key comes back in brackets, so a test can tell the loader's answer from untouched
    // caption text.
    return "[" + key + "]";
  }
  void Unload() override {}
};

class CaptionTest : public ::testing::Test {
 protected:
  // created is static and would otherwise carry counts over from earlier tests.
  CaptionTest() { LoaderDouble::created = 0; }
  // Drops the shared loader, so the next test's registration is the one that builds a new loader.
  ~CaptionTest() override { LibraryCaptionLoader::release(); }

  std::shared_ptr<LoaderDouble> last_;
  // The factory behind this registration stores each loader it makes in last_, so tests can
  // inspect the loader that caption lookup actually used.
  Registered<ResourceLoader> registration_{[this] {
    last_ = std::make_shared<LoaderDouble>();
    return last_;
  }};
};

// The check for "chs" is case-sensitive. "CHS" creates exactly one loader, sets base name QomArAp,
// and passes the language on as written.
TEST_F(CaptionTest, ChsNeverCreatesTheLoader) {
  EXPECT_EQ(GetCaption("  期初余额 ", "chs"), "  期初余额 ");
  EXPECT_EQ(LoaderDouble::created, 0);
  // Letter case counts: "CHS" goes through the loader.
  EXPECT_EQ(GetCaption("期初余额", "CHS"), "Opening balance");
  EXPECT_EQ(LoaderDouble::created, 1);
  EXPECT_EQ(last_->base_name, "QomArAp");
  EXPECT_EQ(last_->language, "CHS");
}

// Two leading and three trailing blanks are removed before the lookup and restored around "Opening
// balance". A tab is kept in the key, so the loader answers with brackets. Blanks alone give the
// key "", answered as "[]" and preceded by all three blanks.
TEST_F(CaptionTest, BlanksAtBothEndsAreKept) {
  EXPECT_EQ(GetCaption("  期初余额   ", "en"), "  Opening balance   ");
  EXPECT_EQ(last_->keys, std::vector<std::string>{"期初余额"});
  // Only blanks count, not tabs.
  EXPECT_EQ(GetCaption("\t期初余额", "en"), "[\t期初余额]");
  // A caption of blanks only keeps them all in front of the loader's answer for "".
  EXPECT_EQ(GetCaption("   ", "en"), "   []");
  EXPECT_TRUE(LibraryCaptionLoader::held());
}

// The lookup runs while another error is being handled. The loader's own error must not replace
// it: rethrowing afterwards must still yield 0x80040E14 and "pending".
TEST_F(CaptionTest, AFailingLoaderGivesTheTextAndLeavesTheCallersErrorAlone) {
  auto failing = std::make_shared<LoaderDouble>();
  failing->fail = true;
  // This registration takes the fixture's place for as long as it lives, so lookups get the
  // failing double.
  Registered<ResourceLoader> replaced([&] { return failing; });
  try {
    throw AutomationError(static_cast<int32_t>(0x80040E14), "caller", "pending");
  } catch (const AutomationError&) {
    EXPECT_EQ(GetCaption("  本期合计 ", "en"), "  本期合计 ");
    try {
      throw;
    } catch (const AutomationError& pending) {
      EXPECT_EQ(pending.number(), static_cast<int32_t>(0x80040E14));
      EXPECT_EQ(pending.description(), "pending");
    }
  }
}

// The factory throws instead of returning an object, as when no loader class is installed; lookup
// falls back to the key unchanged.
TEST_F(CaptionTest, AMissingLoaderGivesTheText) {
  ScopedRegistration missing(ResourceLoader::kProgId, []() -> std::shared_ptr<AutomationObject> {
    throw AutomationError(hresult::kInvalidClassString, "registry", "not installed");
  });
  EXPECT_EQ(GetCaption("期初余额", "en"), "期初余额");
}

// For "en", %1 and %2 are filled into the loader's answer. For "chs", they are filled into the
// original text.
TEST_F(CaptionTest, FormattedCaptions) {
  EXPECT_EQ(GetCaptionFmt("%1年%2期", "en", {"2024", "13"}), "Year 2024, period 13");
  EXPECT_EQ(GetCaptionFmt("%1年%2期", "chs", {"2024", "13"}), "2024年13期");
}

// The translation "Year's %1 total" has its apostrophe doubled first. The argument is then
// substituted verbatim, so its own quotes stay single and can close and reopen the SQL string.
TEST_F(CaptionTest, CaptionsForSqlAreQuotedBeforeTheMarkersAreReplaced) {
  struct Translation : LoaderDouble {
    std::string LoadString(const std::string&) override { return "Year's %1 total"; }
  };
  auto translation = std::make_shared<Translation>();
  Registered<ResourceLoader> replaced([&] { return translation; });
  // The marker's replacement is SQL that closes and reopens the quotes itself.
  EXPECT_EQ(GetSqlCaptionFmt("%1年合计", "en", {"'+cast(FYear as varchar)+'"}),
            "Year''s '+cast(FYear as varchar)+' total");
}

// Other languages get an upper-case suffix regardless of how they are written. An unknown language
// gets _CHS only when add_default is set. "chs" and "" stay bare unless add_default applies. alias
// appends " as FName".
TEST(GetLangCol, SuffixesByLanguage) {
  struct Case {
    std::string_view language;
    bool add_default, alias;
    std::string_view expected;
  };
  const Case cases[] = {
      {"en", false, true, "FName_EN as FName"},  {"EN", false, false, "FName_EN"},
      {"cht", true, false, "FName_CHT"},         {"Cht", false, true, "FName_CHT as FName"},
      {"xx", true, false, "FName_CHS"},          {"chs", false, false, "FName"},
      {"chs", true, true, "FName_CHS as FName"}, {"", false, true, "FName as FName"},
  };
  for (const Case& c : cases) {
    // Streaming the language labels the failing row of the table.
    EXPECT_EQ(GetLangCol("FName", c.language, c.add_default, c.alias), c.expected) << c.language;
  }
}

TEST(CaptionThreads, LocalisingWhileDataSourcesComeAndGo) {
  // live is static and is reset so the final check counts only loaders made in this test.
  LoaderDouble::live = 0;
  Registered<ResourceLoader> registration([] { return std::make_shared<LoaderDouble>(); });
  auto parse = std::make_shared<CParse>();
  parse->ParseString("ConnectString={x}");

  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  threads.reserve(8);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        std::string caption = GetCaption(" 期初余额", "en");
        // Either the translated caption or the untranslated text is accepted; anything else, such
        // as a mangled mix, counts as wrong.
        if (caption != " Opening balance" && caption != " 期初余额") ++wrong;
      }
    });
  }
  std::thread churn([&] {
    while (!stop) CDataSource source(parse);  // each destroyed data source releases the loader
  });
  for (auto& thread : threads) thread.join();
  stop = true;
  churn.join();
  // Called after all threads have joined, so nothing can take the loader again. The checks then
  // require no loader to be held and every double to have been destroyed.
  LibraryCaptionLoader::release();

  EXPECT_EQ(wrong, 0);
  EXPECT_FALSE(LibraryCaptionLoader::held());
  EXPECT_EQ(LoaderDouble::live, 0);
}

}  // namespace
}  // namespace qomar::frame
