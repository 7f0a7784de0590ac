/*
 * Turns phase numbers into localised captions and into SQL: an FTypeID list condition, and the
 * script that creates and fills #t_Phase. The captions of phases 2 and 4 depend on arp, and phase
 * 4 also on FourthPhase. Every caption passes through frame::GetCaption with the caller's
 * language.
 */
#include "contracts/execution/phases.h"

#include <cassert>

#include "frame/caption.h"
#include "frame/sql_literals.h"

namespace qomar::contracts {

std::string phase_caption(int32_t phase, bool arp, FourthPhase fourth, const std::string& language) {
  // The assert is checked only in debug builds. In a release build any other number reaches the
  // default branch and gets a fourth-phase caption.
  assert(phase >= kPhaseOrder && phase <= kPhaseAccept);
  switch (phase) {
    case kPhaseOrder: return frame::GetCaption("订单", language);
    case kPhaseInOut: return frame::GetCaption(arp ? "出库" : "入库", language);
    case kPhaseTicket: return frame::GetCaption("开票", language);
    default:
      if (fourth == FourthPhase::kSettlements) return frame::GetCaption("核销", language);
      return frame::GetCaption(arp ? "收款" : "付款", language);
  }
}

// Phase 4 is captioned twice, once with kReceipts for `accept` and once with kSettlements for
// `settlement`.
PhaseCaptions phase_captions(bool arp, const std::string& language) {
  return {phase_caption(kPhaseOrder, arp, FourthPhase::kReceipts, language),
          phase_caption(kPhaseInOut, arp, FourthPhase::kReceipts, language),
          phase_caption(kPhaseTicket, arp, FourthPhase::kReceipts, language),
          phase_caption(kPhaseAccept, arp, FourthPhase::kReceipts, language),
          phase_caption(kPhaseAccept, arp, FourthPhase::kSettlements, language)};
}

std::string phase_filter(const std::vector<int32_t>& phases, const std::string& alias) {
  assert(!phases.empty());
  // With phases {1,3} and alias "t1." this builds " t1.FTypeID in (1,3," and then turns the final
  // comma into ')'. With an empty list it would replace the '(' instead, which is why the assert
  // is there.
  std::string p = " " + alias + "FTypeID in (";
  for (int32_t phase : phases) p += std::to_string(phase) + ",";
  p.back() = ')';
  return p;
}

std::string phase_table_sql(const std::vector<int32_t>& phases, bool arp, FourthPhase fourth,
                            const std::string& language) {
  std::string sql =
      " Create Table #t_Phase(\r\n   FPhaseName varchar(355), \r\n   FTypeID int not null default(0)) \r\n";
  for (int32_t phase : phases) {
    // One insert per phase, in the order given, with the caption quoted through sql_quote and the
    // phase number as FTypeID.
    sql += " Insert into #t_Phase values(" + frame::sql_quote(phase_caption(phase, arp, fourth, language)) + "," +
           std::to_string(phase) + ")\r\n";
  }
  return sql;
}

}  // namespace qomar::contracts
