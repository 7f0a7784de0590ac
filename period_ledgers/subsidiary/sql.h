// The statements of the period subsidiary ledger, from its options and
// section context. No database access.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "period_ledgers/sections/section_context.h"
#include "period_ledgers/subsidiary/options.h"

namespace qomar::period_ledgers {

// The sections of the opening and of the range for the kind of documents.
struct SubLdgSections {
  std::vector<int> opening;
  std::vector<int> period;
};
SubLdgSections sub_ldg_sections(const SubLdgOptions& options, bool with_settlements);

// What stood before the start, into #TempInitForSubTable.
std::string sub_ldg_opening_insert(const SectionContext& context, const std::vector<int>& sections);
// The opening row of each contact: its balance before the start.
std::string sub_ldg_opening_rows(int32_t start_year);
// The documents of the range, into #tempSubTable.
std::string sub_ldg_document_insert(const SectionContext& context, const std::vector<int>& sections);
// The period total and year-to-date rows of each contact and period, both
// starting as the period's sums; the opening row carries the year-to-date
// of the start year before the start. The captions are the localised
// "本期合计" and "本年累计".
std::string sub_ldg_total_rows(const std::string& period_caption, const std::string& year_caption, int32_t start_year);
// The rows in display order; documents without any amount are left out.
std::string sub_ldg_rows(const SectionContext& context);

}  // namespace qomar::period_ledgers
