/*
 * Parses outside JSON through the parser callback, which sees every event in document order.
 * Object starts and ends push and pop a key set in KeyTracker, and each key is tested against the
 * innermost set. A container opened at depth kMaxJsonDepth or deeper stops the parse by throwing.
 * Syntax errors are rethrown as std::invalid_argument prefixed with `what`.
 */
#include "call/json_text.h"

#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "platform/text.h"

namespace qomar::call {
namespace {

// The keys seen so far in each object being parsed, innermost last.
class KeyTracker {
 public:
  // Arrays push no set, because only objects have keys.
  void open_object() { open_.emplace_back(); }
  void close_object() { open_.pop_back(); }
  // False when the innermost object has the key already (letter case ignored).
  bool add_key(const std::string& key) { return open_.back().insert(to_lower_ascii(key)).second; }

 private:
  // One set of lowercased keys per open object, so the same key in two sibling objects is allowed.
  std::vector<std::unordered_set<std::string>> open_;
};

}  // namespace

nlohmann::json parse_json_text(std::string_view text, const std::string& what) {
  KeyTracker keys;
  const nlohmann::json::parser_callback_t check = [&](int depth, nlohmann::json::parse_event_t event,
                                                      nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    // The test runs before the container is entered, so nothing deeper is ever built.
    if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth) {
      throw std::invalid_argument(what + " nests arrays and objects deeper than " + std::to_string(kMaxJsonDepth) +
                                  " levels");
    }
    if (event == Event::object_start) keys.open_object();
    if (event == Event::object_end) keys.close_object();
    if (event == Event::key && !keys.add_key(parsed.get<std::string>())) {
      throw std::invalid_argument(what + " holds the key " + parsed.get<std::string>() +
                                  " twice (letter case ignored)");
    }
    // Returning true keeps every value; the callback rejects input only by throwing.
    return true;
  };
  try {
    return nlohmann::json::parse(text, check);
  } catch (const nlohmann::json::parse_error& error) {
    throw std::invalid_argument(what + " is not JSON: " + error.what());
  }
}

}  // namespace qomar::call
