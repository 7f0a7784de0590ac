// How a call's tables are shown to people, the same for every front end:
// the language, all columns or the default ones, an aging's buckets in days,
// and the time of the run.
#pragma once

#include <string>

#include "frame/report_description.h"
#include "outputs/document_table.h"

namespace qomar::outputs {

// The choice for a call of the method `description` describes (null for a
// method without one) on the books of `sdsn` with `options` (as given; null
// for none), with the not-due groups `unage` ("30,60,90", or empty) of an
// aging call.
DocumentChoice document_choice(const frame::ReportDescription* description, const std::string& sdsn,
                               const Dictionary* options, const std::string& language, const std::string& unage,
                               bool all_columns);

// The time of the run as the documents show it: local time to the minute.
std::string run_time_now();

}  // namespace qomar::outputs
