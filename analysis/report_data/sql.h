// The statements of the report data extracts: the sums of the register's
// documents for a question, and the exchange adjustments added to local
// figures.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/report_data/question.h"

namespace qomar::analysis {

// The document query reads t_rP_contact c with its initial data q; the
// adjustment query reads t_Rp_adjustRate c with its document d1.
enum class FilterMode { kAdjustments = 0, kDocuments = 1 };

// The two ways the year-to-date figures of initial documents are taken:
// GetDataForReport splits the initial data by class type, GetDataForReport2
// reads its received amounts as they are.
enum class QueryForm { kSingle, kBatch };

// The question's periods moved to the module's start: a start before the
// first period of use moves to it, or, for a year before the first year of
// use, year and periods become 0.
ReportQuestion clamp_to_use_period(ReportQuestion q, int32_t use_year, int32_t use_period, int32_t periods_per_year);

// The joins and the " where ..." conditions of a question on the side `arp`.
std::string report_data_filter(const ReportQuestion& q, FilterMode mode, bool arp, int32_t use_year,
                               int32_t periods_per_year);

// FBal (local) and FBalFor (document currency) of the documents.
std::string report_document_query(const ReportQuestion& q, QueryForm form, bool arp, const std::string& filter);

// FAdjustAmount of the adjustments under `filter` (mode kAdjustments).
// `check_account`: adjustments are booked against accounts, so their side
// follows the account's direction.
std::string report_adjust_query(const ReportQuestion& q, const std::string& filter, bool check_account);

}  // namespace qomar::analysis
