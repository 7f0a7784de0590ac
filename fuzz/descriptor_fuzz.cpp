// The descriptor a report method receives ("ConnectString={...};UserID=1;..."):
// any text parses or raises an automation error, and what it parsed reads back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/cparse.h"
#include "platform/automation_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qomar::frame::CParse descriptor;
  try {
    descriptor.ParseString(text);
  } catch (const qomar::AutomationError&) {
    return 0;
  }
  // Each accessor reads a property that may be absent or malformed.
  for (auto read : {+[](const qomar::frame::CParse& d) { (void)d.ConStr(); },
                    +[](const qomar::frame::CParse& d) { (void)d.UserID(); },
                    +[](const qomar::frame::CParse& d) { (void)d.UserName(); },
                    +[](const qomar::frame::CParse& d) { (void)d.LanguageID(); },
                    +[](const qomar::frame::CParse& d) { (void)d.IsIndustry(); }}) {
    try {
      read(descriptor);
    } catch (const qomar::AutomationError&) {
    }
  }
  return 0;
}
