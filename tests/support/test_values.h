// Values many tests build the same way.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/automation_error.h"
#include "platform/currency.h"

namespace qomar::testing {

// A whole amount: amount(12) is 12.0000.
inline Currency amount(int64_t whole) { return Currency::from_integer(whole); }

// The number of the automation error `call` raises; 0 when it raises none.
inline int32_t error_number(const std::function<void()>& call) {
  try {
    call();
  } catch (const AutomationError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace qomar::testing
