#include "contracts/execution/phases.h"

#include <cassert>

#include "frame/caption.h"
#include "frame/sql_literals.h"

namespace qomar::contracts {

std::string phase_caption(int phase, bool arp, FourthPhase fourth, const std::string& language) {
  assert(phase >= 1 && phase <= 4);
  switch (phase) {
    case 1: return frame::GetCaption("订单", language);
    case 2: return frame::GetCaption(arp ? "出库" : "入库", language);
    case 3: return frame::GetCaption("开票", language);
    default:
      if (fourth == FourthPhase::kSettlements) return frame::GetCaption("核销", language);
      return frame::GetCaption(arp ? "收款" : "付款", language);
  }
}

std::string phase_table_sql(const ExecutionOptions& o, bool arp, FourthPhase fourth, const std::string& language) {
  std::string sql =
      " Create Table #t_Phase(\r\n   FPhaseName varchar(355), \r\n   FTypeID int not null default(0)) \r\n";
  for (int phase = 1; phase <= 4; ++phase) {
    if (!o.phases[phase]) continue;
    sql += " Insert into #t_Phase values(" + frame::sql_quote(phase_caption(phase, arp, fourth, language)) + "," +
           std::to_string(phase) + ")\r\n";
  }
  return sql;
}

}  // namespace qomar::contracts
