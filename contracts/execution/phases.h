// The phases of a contract's execution and the work table #t_Phase that
// lists those a screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qomar::contracts {

// Execution phases (FTypeID); 5 marks subtotal and total rows.
inline constexpr int32_t kPhaseOrder = 1;
inline constexpr int32_t kPhaseInOut = 2;  // deliveries, goods received on the payable side
inline constexpr int32_t kPhaseTicket = 3;
inline constexpr int32_t kPhaseAccept = 4;  // receipts, payments on the payable side
inline constexpr int32_t kPhaseSum = 5;

// What the fourth phase shows: the receipts (payments) of a contract, or the
// settlements of a contract line.
enum class FourthPhase { kReceipts, kSettlements };

// The localised name of a phase.
std::string phase_caption(int32_t phase, bool arp, FourthPhase fourth, const std::string& language);

// The localised names of the phases, and of the fourth phase both ways.
struct PhaseCaptions {
  std::string order;
  std::string in_out;
  std::string ticket;
  std::string accept;      // receipts (payments)
  std::string settlement;  // "核销"
};
PhaseCaptions phase_captions(bool arp, const std::string& language);

// " FTypeID in (1,3)" of the phases shown (at least one); `alias` ("t1.")
// qualifies the column.
std::string phase_filter(const std::vector<int32_t>& phases, const std::string& alias = "");

// Creates #t_Phase with one row per phase shown: its name and number.
std::string phase_table_sql(const std::vector<int32_t>& phases, bool arp, FourthPhase fourth,
                            const std::string& language);

}  // namespace qomar::contracts
