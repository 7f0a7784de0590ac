// The descriptions of the public classes' methods (frame/report_description.h),
// gathered from the report families. A method without a description yet is
// simply absent: front ends then label its columns by field name and check
// none of its options.
#pragma once

#include <string_view>
#include <vector>

#include "frame/report_description.h"

namespace qomar::classes {

// Every description, ordered by method name ("Contract.GetGenLdg" ...).
const std::vector<const frame::ReportDescription*>& report_catalog();

// The description of "CLASS.METHOD" (the class with or without its library
// prefix "qomarLedger."; letter case ignored), or null when there is none.
const frame::ReportDescription* find_report_description(std::string_view class_method);

}  // namespace qomar::classes
