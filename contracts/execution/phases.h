// The phases of a contract's execution (1 orders, 2 deliveries, 3 invoicing,
// 4 receipts) and the work table #t_Phase that lists those a call asks for.
#pragma once

#include <string>

#include "contracts/execution/options.h"

namespace qomar::contracts {

// What the fourth phase shows: the receipts (payments) of a contract, or the
// settlements of a contract line.
enum class FourthPhase { kReceipts, kSettlements };

// The localised name of a phase.
std::string phase_caption(int phase, bool arp, FourthPhase fourth, const std::string& language);

// Creates #t_Phase with one row per phase asked for: its name and number.
std::string phase_table_sql(const ExecutionOptions& o, bool arp, FourthPhase fourth, const std::string& language);

}  // namespace qomar::contracts
