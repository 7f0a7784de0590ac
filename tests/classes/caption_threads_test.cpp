// Captions localised on several threads at once through the registered
// resource loader, while other report objects come and go (each destroyed
// data source releases the library's loader).
#include <atomic>
#include <thread>

#include "frame/caption.h"
#include "frame/caption_loader.h"
#include "frame/report_call.h"
#include "tests/classes/classes_fixture.h"

namespace qomar::classes {
namespace {

class CaptionThreadsTest : public ClassesTest {};

TEST_F(CaptionThreadsTest, EveryThreadGetsItsOwnLanguage) {
  struct Expected {
    const char* language;
    const char* caption;
  };
  const Expected expected[] = {{"en", "  Opening balance   "}, {"cht", "  期初餘額   "}, {"chs", "  期初余额   "}};
  std::atomic<int> wrong{0};
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    while (!stop) {
      frame::ReportObjectState state;
      state.InitDataSource(descriptor(1));
    }
  });
  std::vector<std::thread> workers;
  workers.reserve(8);
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([&, t] {
      const Expected& mine = expected[t % 3];
      for (int i = 0; i < 300; ++i) {
        if (frame::GetCaption("  期初余额   ", mine.language) != mine.caption) ++wrong;
      }
    });
  }
  for (auto& worker : workers) worker.join();
  stop = true;
  churn.join();
  EXPECT_EQ(wrong.load(), 0);
  frame::LibraryCaptionLoader::release();
  EXPECT_FALSE(frame::LibraryCaptionLoader::held());
}

}  // namespace
}  // namespace qomar::classes
