// The decimal places of a currency, as t_Currency stores them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/db/connection.h"

namespace qomar::frame {

// The decimal places (FScale) of currency `currency_id`, read on the caller's
// connection; an id below 1 asks for the local currency (id 1). Empty when the
// currency does not exist; `when_null` when it stores no decimal places. What a
// missing currency means differs between reports, so the caller decides.
std::optional<int32_t> currency_scale(db::Connection& cn, int32_t currency_id, int32_t when_null);

}  // namespace qomar::frame
