// The period general ledger called as a caller calls it, its rows read back
// through the report's result table.
#pragma once

#include <ostream>
#include <vector>

#include "frame/period_index.h"
#include "period_ledgers/general/general_ledger.h"
#include "period_ledgers/general/result.h"
#include "tests/period_ledgers/period_ledger_fixture.h"

namespace qomar::period_ledgers {

// This lets gtest print a GenLdgRow through the report's column table when an EXPECT_EQ on rows
// fails.
inline std::ostream& operator<<(std::ostream& os, const GenLdgRow& row) {
  gen_ldg_columns().print(os, row);
  return os;
}

// A group's row of one period: contact `customer` ("01" Acme, "02" Bolt).
inline GenLdgRow period_row(int32_t customer, frame::YearPeriod at, frame::MoneyPair opening, frame::MoneyPair charges,
                            frame::MoneyPair settlements, frame::MoneyPair ytd_charges,
                            frame::MoneyPair ytd_settlements, int32_t is_occ) {
  // Closing is derived as opening + charges - settlements, for example 100/10 + 50/5 - 0 = 150/15.
  // An expected row therefore cannot state a closing that disagrees with its movements.
  GenLdgRow row;
  row.year = at.year;
  row.period = at.period;
  row.customer = customer;
  row.period_text = std::to_string(at.year) + "." + std::to_string(at.period);
  // Contact 11 maps to "01"/"Acme" and every other contact to "02"/"Bolt". Tests that use other
  // contacts overwrite number and name afterwards.
  row.number = customer == 11 ? "01" : "02";
  row.name = customer == 11 ? "Acme" : "Bolt";
  row.opening = opening;
  row.charges = charges;
  row.settlements = settlements;
  row.closing = opening + charges - settlements;
  row.ytd_charges = ytd_charges;
  row.ytd_settlements = ytd_settlements;
  row.is_occ = is_occ;
  return row;
}

// The total of all groups in one period ("合计", kind 101).
inline GenLdgRow total_row(frame::YearPeriod at, frame::MoneyPair opening, frame::MoneyPair charges,
                           frame::MoneyPair settlements, frame::MoneyPair ytd_charges, frame::MoneyPair ytd_settlements,
                           int32_t is_occ) {
  // Unlike period_row, this leaves customer, number and group unset, and sum_sort 101 marks the
  // row as the total.
  GenLdgRow row;
  row.year = at.year;
  row.period = at.period;
  row.period_text = std::to_string(at.year) + "." + std::to_string(at.period);
  row.name = "合计";
  row.opening = opening;
  row.charges = charges;
  row.settlements = settlements;
  row.closing = opening + charges - settlements;
  row.ytd_charges = ytd_charges;
  row.ytd_settlements = ytd_settlements;
  row.sum_sort = 101;
  row.is_occ = is_occ;
  return row;
}

class PeriodGeneralLedgerTest : public PeriodLedgerTest {
 protected:
  // When arp is true this uses the "AR" descriptor, and when false the "AP" one; arp also goes to
  // GetGenLdg. The recordset is read back into rows through the same column table that prints
  // them.
  std::vector<GenLdgRow> ledger(const Dictionary& prop, bool arp = true) {
    std::shared_ptr<Recordset> rs = GetGenLdg(state_, descriptor(arp ? "AR" : "AP"), arp, prop);
    return gen_ldg_columns().read(*rs);
  }
};

}  // namespace qomar::period_ledgers
