// Progress of long work on standard error, for a person watching a terminal.
//
// A line "<what is happening>  <elapsed> s" rewritten in place, shown only
// when standard error is a terminal and only once the work has run longer
// than a second (QLEDGER_PROGRESS_DELAY_MS sets another delay), so that
// scripts, pipes and quick commands see nothing. The line is cut to the
// terminal's width (wide characters counted twice), so that it never wraps
// and leaves no stale line behind.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace qomar::cli {

// Whether progress is shown at all: standard error is a terminal.
bool progress_wanted();

// The columns of the terminal on standard error (COLUMNS when it does not
// say, else 80).
int terminal_columns();

// `text` cut to at most `columns` display columns, on a character boundary.
std::string fit_to_columns(std::string_view text, int columns);

class ProgressLine {
 public:
  ProgressLine();
  // Erases the line it showed.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Shows `text` with the elapsed time, at most ten times a second.
  void show(std::string_view text);
  // Erases the line, so that what is printed next starts on a clean line.
  void clear();

 private:
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::milliseconds delay_;
  std::chrono::steady_clock::time_point last_shown_;
  std::mutex mutex_;
};

// Calls `text` every tenth of a second on a thread of its own and shows what
// it answers on a ProgressLine, until destroyed. Does nothing when standard
// error is not a terminal.
class ProgressTicker {
 public:
  explicit ProgressTicker(std::function<std::string()> text);
  ~ProgressTicker();
  ProgressTicker(const ProgressTicker&) = delete;
  ProgressTicker& operator=(const ProgressTicker&) = delete;

  // Stops the thread and erases the line.
  void stop();

 private:
  ProgressLine line_;
  std::function<std::string()> text_;
  std::jthread thread_;
};

}  // namespace qomar::cli
