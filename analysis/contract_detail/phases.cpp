/*
 * Builds the pieces the contract screens need for execution phases. require_phase rejects an empty
 * selection. phase_filter and phase_table_sql then turn the same ordered list of phases into an IN
 * list and into a #t_Phase batch. phase_caption gives the localised caption that the batch stores.
 */
#include "analysis/contract_detail/phases.h"

#include "frame/caption.h"
#include "frame/frame_errors.h"
#include "frame/sql_literals.h"
#include "platform/automation_error.h"

namespace qomar::analysis {

// The message adds the names of the four phase check options to the localised text, so the caller
// can see which options to set.
void require_phase(const ContractDetailOptions& o, const std::string& language) {
  if (o.phases.empty()) {
    throw AutomationError(
        hresult::kInvalidArgument, std::string(frame::kLibrarySource),
        frame::GetCaption("请至少选择一个执行阶段", language) + " (ChkOrder, ChkInOut, ChkTicket, ChkAccept)");
  }
}

std::string phase_filter(const ContractDetailOptions& o, const std::string& alias) {
  std::string p = " " + alias + "FTypeID in (";
  for (int32_t phase : o.phases) p += std::to_string(phase) + ",";
  // This overwrites the trailing comma with the closing parenthesis. For phases {1,3}, "in (1,3,"
  // becomes "in (1,3)". It expects at least one phase, which require_phase checks.
  p.back() = ')';
  return p;
}

std::string phase_caption(int32_t phase, bool arp, bool settlement, const std::string& language) {
  switch (phase) {
    case kPhaseOrder: return frame::GetCaption("订单", language);
    case kPhaseInOut: return frame::GetCaption(arp ? "出库" : "入库", language);
    case kPhaseTicket: return frame::GetCaption("开票", language);
    // Every phase that is not order, in/out or ticket falls here. `settlement` takes precedence
    // over the receipt or payment wording.
    default: return frame::GetCaption(settlement ? "核销" : (arp ? "收款" : "付款"), language);
  }
}

// The statements are joined only by spaces and run as one batch. Rows follow the selection order,
// and a repeated phase gives a repeated row.
std::string phase_table_sql(const ContractDetailOptions& o, bool arp, bool settlement, const std::string& language) {
  std::string s = " Create Table #t_Phase(\r\n   FPhaseName varchar(355), \r\n   FTypeID int not null default(0)) \r\n";
  for (int32_t phase : o.phases) {
    // Captions go through sql_quote because they are localised text.
    s += " Insert into #t_Phase values(" + frame::sql_quote(phase_caption(phase, arp, settlement, language)) + "," +
         std::to_string(phase) + ")";
  }
  return s;
}

}  // namespace qomar::analysis
