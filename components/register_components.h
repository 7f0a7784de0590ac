// Registers every suite component under its ProgID, with the methods it
// answers late-bound.
#pragma once

#include "platform/registry.h"

namespace qomar::components {

void register_components(Registry& registry);

}  // namespace qomar::components
