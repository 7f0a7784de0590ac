// Estimates and outsourced processing costs of the contract subsidiary
// ledger (all documents, local currency): the detail sources of the range,
// one row per stock bill and period in the columns of every detail source
// (see sources.h), and their openings before the start per contact and year
// in the columns of #TempInitForSubTable with the filter columns FRP,
// ItemClassID, DeptNo, EmpNo, ItemNo and FAccountNo.
#pragma once

#include <string>

#include "contracts/sources/ledger_sources.h"

namespace qomar::contracts {

struct StockSourceCaptions {
  std::string estimate;             // "暂估入库单"
  std::string estimate_reversal;    // "暂估冲回单"
  std::string processing;           // "委外加工入库单"
  std::string processing_reversal;  // "委外加工冲回单"
};

// Estimated purchase receipts not yet invoiced. Estimating by hooks
// ("IsCom"), the part of each vouchered receipt line not hooked to an invoice
// by the end (the whole receipt when reversed by bill, with the receipts
// hooked to an estimate as reversals; these read #tempGenc); otherwise the
// estimate vouchers and their reversals.
std::string payable_estimate_source(const SourceOptions& o, const StockSourceCaptions& c);
// The same before the start.
std::string payable_estimate_opening_source(const SourceOptions& o);

// Processing costs of outsourced receipts vouchered in the range; estimating
// by hooks, less what invoices hooked by the end.
std::string processing_cost_source(const SourceOptions& o, const StockSourceCaptions& c);
// Processing costs before the start (and those not vouchered).
std::string processing_cost_opening_source(const SourceOptions& o);

}  // namespace qomar::contracts
