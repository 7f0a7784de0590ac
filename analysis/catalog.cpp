/*
 * Collects the analysis family's report descriptions into one list, in a fixed order, for the
 * report catalog.
 */
#include "analysis/catalog.h"

namespace qomar::analysis {

std::vector<const frame::ReportDescription*> analysis_descriptions() {
  return {&trend_list_description(), &ar_interest_description(), &report_data_description(),
          &report_data_batch_description()};
}

}  // namespace qomar::analysis
