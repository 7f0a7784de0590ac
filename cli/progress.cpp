/*
 * Draws the progress line that progress.h describes. ProgressLine decides when to write to
 * standard error: only after the start delay, then at most every 100 ms, with the text cut to the
 * terminal's width. ProgressTicker runs a thread that asks its callback for text every tenth of a
 * second and passes it to its own ProgressLine. The line's mutex guards the shown state, so a
 * clear() from the owning thread and a show() from the ticker thread never interleave their
 * writes.
 */
#include "cli/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "call/output.h"

namespace qomar::cli {
namespace {

// The delay is taken from QLEDGER_PROGRESS_DELAY_MS only when it is a whole, non-negative number
// with nothing after it: "250" gives 250 ms, while "250ms", "" or "-5" fall back to one second.
std::chrono::milliseconds progress_delay() {
  if (const char* text = std::getenv("QLEDGER_PROGRESS_DELAY_MS")) {
    char* end = nullptr;
    const long milliseconds = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && milliseconds >= 0) return std::chrono::milliseconds(milliseconds);
  }
  return std::chrono::seconds(1);
}

}  // namespace

bool progress_wanted() { return isatty(STDERR_FILENO) == 1; }

// When standard error is not a terminal, or the terminal reports zero columns, COLUMNS is used
// instead; a COLUMNS that is not a positive number also gives 80.
int terminal_columns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  if (const char* text = std::getenv("COLUMNS")) {
    const int columns = std::atoi(text);
    if (columns > 0) return columns;
  }
  return 80;
}

std::string fit_to_columns(std::string_view text, int columns) {
  std::string fitted;
  // Steps one UTF-8 character at a time: continuation bytes (10xxxxxx) stay with their lead byte,
  // so a cut never splits a character. For example, "ab中" fitted to 3 columns gives "ab", since
  // the wide character would make the width 4.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    const std::string_view character = text.substr(i, next - i);
    if (call::display_width(fitted) + call::display_width(character) > columns) break;
    fitted += character;
    i = next;
  }
  return fitted;
}

ProgressLine::ProgressLine()
    : enabled_(progress_wanted()), start_(std::chrono::steady_clock::now()), delay_(progress_delay()) {}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::show(std::string_view text) {
  if (!enabled_) return;
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  // A line is shown only after the delay, and after that it is redrawn no more than every 100 ms.
  if (now - start_ < delay_) return;
  if (shown_ && now - last_shown_ < std::chrono::milliseconds(100)) return;
  shown_ = true;
  last_shown_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "  %.1f s", seconds);
  // The last column stays free: a terminal wraps a line that fills it.
  const int room = terminal_columns() - 1 - static_cast<int>(std::string_view(elapsed).size());
  // When the terminal is too narrow even for the elapsed time, only the time is shown, without its
  // two leading spaces and cut to fit.
  const std::string line = room > 0 ? fit_to_columns(text, room) + elapsed
                                    : fit_to_columns(std::string_view(elapsed).substr(2), terminal_columns() - 1);
  // "\033[K" erases what a longer earlier line left to the right.
  std::fprintf(stderr, "\r%s\033[K", line.c_str());
  std::fflush(stderr);
}

void ProgressLine::clear() {
  std::lock_guard lock(mutex_);
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

ProgressTicker::ProgressTicker(std::function<std::string()> text) : text_(std::move(text)) {
  if (!progress_wanted()) return;
  // The thread uses line_ and text_ through this. Both are declared before thread_, so they are
  // already constructed when the thread starts.
  thread_ = std::jthread([this](const std::stop_token& stop) {
    // Shown at least once, so that work longer than the delay always shows.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    while (true) {
      line_.show(text_());
      // The predicate is always false, so each wait ends only after 100 ms or when a stop is
      // requested.
      wake.wait_for(lock, stop, std::chrono::milliseconds(100), [] { return false; });  // woken early by stop()
      if (stop.stop_requested()) break;
    }
  });
}

ProgressTicker::~ProgressTicker() { stop(); }

// The thread is joined before the line is cleared, so it cannot redraw after the erase. A second
// call, from the destructor, finds the thread not joinable and nothing shown, and does nothing.
void ProgressTicker::stop() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  line_.clear();
}

}  // namespace qomar::cli
