// What both forms of the initial-balance ledger say alike about the initial
// data (t_rp_begdata): its kinds on each side, their captions, and the
// columns "SortBy" orders by.
#pragma once

#include <cstdint>
#include <string>

namespace qomar::ledgers {

enum class InitLdgKind { Summary, Detail };

// The FClassTypeID lists of a side as SQL text: the invoices and other
// bills, and the advance (which counts negatively).
struct InitialClasses {
  std::string bills;    // "1000500,1000501,1000520" on the receivable side
  std::string advance;  // "1000510"
};
InitialClasses initial_classes(bool arp);

// " Case a.FClassTypeID When 1000500 then '...' ... Else " `otherwise`
// " End as FBillType,": the localised caption of each kind.
std::string initial_kind_caption_sql(const std::string& language, const std::string& otherwise);

// The result column "SortBy" 0 to 5 orders by, "" for any other value.
std::string initial_sort_column(int32_t sort_by);

}  // namespace qomar::ledgers
