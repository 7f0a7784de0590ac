#include "frame/cparse.h"

#include <array>

#include "frame/frame_errors.h"
#include "platform/automation_error.h"
#include "platform/text.h"

namespace qomar::frame {

namespace {

// The text before the first `delimiter`; `text` keeps what follows it. Without
// a delimiter the whole text is returned and `text` becomes empty.
std::string SplitFirst(std::string& text, char delimiter) {
  std::string piece;
  std::size_t at = text.find(delimiter);
  if (at == std::string::npos) {
    piece = std::move(text);
    text.clear();
  } else {
    piece = text.substr(0, at);
    text.erase(0, at + 1);
  }
  return piece;
}

std::string NextKey(std::string& text) { return trim(SplitFirst(text, '=')); }

std::string NextValue(std::string& text) {
  text = trim(text);
  std::string value;
  if (text.empty() || text.front() != '{') {
    value = SplitFirst(text, ';');
  } else {
    text.erase(0, 1);
    value = SplitFirst(text, '}');
    SplitFirst(text, ';');  // whatever stands between '}' and the next ';'
  }
  return trim(value);
}

// Keys a message may name. Any other "key" may be a piece of a malformed
// connection string (and so of a password), and is not repeated.
bool is_known_key(std::string_view key) {
  static constexpr std::array<std::string_view, 8> kKnown = {"ConnectString", "DBMS Name", "DBMS Version", "LANGUAGE",
                                                             "UserName",      "UserID",    "AcctType",     "SubID"};
  for (std::string_view known : kKnown) {
    if (iequals(known, key)) return true;
  }
  return false;
}

}  // namespace

bool CParse::ParseString(std::string_view sToParse) {
  props_string_ = std::string(sToParse);
  properties_.clear();
  std::string rest = props_string_;
  while (true) {
    std::string key = NextKey(rest);
    std::string value = NextValue(rest);
    if (key.empty()) return true;
    if (properties_.exists(key)) {
      std::string which = is_known_key(key) ? "the key \"" + key + "\"" : "a key";
      throw AutomationError(hresult::kDuplicateKey, std::string(kLibrarySource),
                            "the connection descriptor holds " + which + " twice (letter case ignored)");
    }
    properties_.set(key, Variant(value));
  }
}

std::string CParse::GetProperty(std::string_view name) const {
  if (!properties_.exists(name)) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "the connection descriptor has no \"" + std::string(name) + "\" entry");
  }
  return properties_.get(name).to_string(name);
}

int16_t CParse::UserID() const {
  const std::string text = GetProperty("UserID");
  try {
    return Variant(text).to_int("UserID");
  } catch (const AutomationError& error) {
    // The value may run into the next entry's password when a ';' is
    // missing: the error says what is wrong, never what was written.
    throw AutomationError(error.number(), error.source(),
                          "the connection descriptor's \"UserID\" entry is no whole number from -32768 to 32767");
  }
}

std::string CParse::LanguageID() const {
  try {
    return GetProperty("LANGUAGE");
  } catch (...) {
    return "chs";
  }
}

bool CParse::IsIndustry() const { return to_upper_ascii(GetProperty("AcctType")) == "GY"; }

}  // namespace qomar::frame
