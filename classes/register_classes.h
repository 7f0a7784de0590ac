// Registration of the five public classes (qomarLedger.NewLedger ...) and,
// with register_all, of the suite components they call.
#pragma once

#include "platform/registry.h"

namespace qomar::classes {

// Registers the public classes with the methods callable late-bound.
void register_classes(Registry& registry);

// register_classes and components::register_components on the process-wide
// registry; what a program calls once before creating any object.
void register_all();

}  // namespace qomar::classes
