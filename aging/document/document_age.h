// The document layout of NewLedger.GetContactAge, on the current remaining
// amounts or on the amounts open at the report date.
#pragma once

#include <memory>

#include "aging/common/buckets.h"
#include "aging/contact_age/options.h"
#include "frame/report_call.h"
#include "platform/recordset.h"

namespace qomar::aging {

std::shared_ptr<Recordset> run_document_age(const frame::ReportCall& call, bool arp, const ContactAgeOptions& o,
                                            const BucketScheme& scheme);

// The caption of a document kind in FName, and whether FNumber shows the
// document's number (initial-balance entries show none).
struct DocumentKindCaption {
  std::string caption;  // Chinese, before GetCaption
  bool shows_number = true;
};
DocumentKindCaption document_kind_caption(bool arp, int32_t type, int32_t pre);

}  // namespace qomar::aging
