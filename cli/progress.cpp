#include "cli/progress.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qomar::cli {
namespace {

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

ProgressLine::ProgressLine()
    : enabled_(progress_wanted()), start_(std::chrono::steady_clock::now()), delay_(progress_delay()) {}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::show(std::string_view text) {
  if (!enabled_) return;
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < delay_) return;
  if (shown_ && now - last_shown_ < std::chrono::milliseconds(100)) return;
  shown_ = true;
  last_shown_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // "\033[K" erases what a longer earlier line left to the right.
  std::fprintf(stderr, "\r%.*s  %.1f s\033[K", static_cast<int>(text.size()), text.data(), seconds);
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
  thread_ = std::jthread([this](const std::stop_token& stop) {
    // Shown at least once, so that work longer than the delay always shows.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    while (true) {
      line_.show(text_());
      wake.wait_for(lock, stop, std::chrono::milliseconds(100), [] { return false; });  // woken early by stop()
      if (stop.stop_requested()) break;
    }
  });
}

ProgressTicker::~ProgressTicker() { stop(); }

void ProgressTicker::stop() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  line_.clear();
}

}  // namespace qomar::cli
