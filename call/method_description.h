// The description of a public class method, for front ends that have the
// method by name.
#pragma once

#include "call/late_call.h"
#include "frame/report_description.h"

namespace qomar::call {

// The description of `target`, or null when the method has none yet.
const frame::ReportDescription* find_method_description(const Target& target);

}  // namespace qomar::call
