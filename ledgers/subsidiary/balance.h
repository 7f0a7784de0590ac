// The opening balance and year-to-date amounts of a contact at a period,
// from the closed-period balances (t_RP_ContactBal), and the sums of its
// unchecked documents before a period.
#pragma once

#include <cstdint>

#include "frame/money_pair.h"
#include "frame/period_index.h"
#include "ledgers/subsidiary/options.h"
#include "ledgers/subsidiary/sql.h"
#include "platform/db/connection.h"

namespace qomar::ledgers {

struct ChargesAndSettlements {
  frame::MoneyPair charges;
  frame::MoneyPair settlements;
};

// The unchecked documents of the contact (status bit 1 clear, bit 16 clear)
// before `period` of `year`: with `all_years`, every earlier period of every
// earlier year too.
ChargesAndSettlements sum_unchecked(db::Connection& cn, const ContactScope& scope, int32_t year, int32_t period,
                                    bool all_years);

// The opening balance at `at`: the begin balance of that period's balance
// rows or, when `at` lies after the contact's last balance period, that
// period's closing balance and the checked documents after it (and after the
// current period) before `at`; with `include_unchecked`, corrected by the
// unchecked documents before `at`.
frame::MoneyPair opening_balance(db::Connection& cn, const ContactScope& scope, frame::YearPeriod at,
                                 bool include_unchecked);

// The year-to-date charges and settlements of the balance rows at `at` (when
// it has none: of its year's last earlier balance period, and the checked
// documents of the year after it and after the current period, through `at`); with
// `include_unchecked`, plus the unchecked documents of that year before `at`
// (`this_period`) or up to and including `at`.
ChargesAndSettlements year_to_date(db::Connection& cn, const ContactScope& scope, frame::YearPeriod at,
                                   bool include_unchecked, bool this_period);

}  // namespace qomar::ledgers
