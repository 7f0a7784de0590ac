// Closed-period balances: what the module's period closing would have written
// into t_RP_ContactBal for every contact, department, employee, currency and
// account, from the first period used (or the first period with a movement)
// up to the current period.
#include <map>
#include <tuple>

#include "schema/demo/builders.h"

namespace qomar::schema::demo {
namespace {

// How a document kind moves a balance: charges raise it, reversing charges
// lower the charges, settlements are credited.
enum class Effect { kNone, kCharge, kReversingCharge, kSettlement };

// Any type not listed gives kNone, and compute_balances skips such documents entirely.
Effect effect_of(int type) {
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case 11:
    case 12:
    case 13:
    case 14:
    case 100: return Effect::kCharge;
    case 8:
    case 101: return Effect::kReversingCharge;
    case 5:
    case 6:
    case 9:
    case 15:
    case 16: return Effect::kSettlement;
    default: return Effect::kNone;
  }
}

using Key =
    std::tuple<int, int, int, int, int, int, int>;  // rp, customer, department, employee, currency, account, class

struct Movement {
  Cents debit = 0, debit_for = 0, credit = 0, credit_for = 0;
};

// periods is sized once to current + 1, so any period index up to the current one can be used
// directly; first is the earliest period that gets a row.
struct Line {
  Cents opening = 0, opening_for = 0;  // from initial data
  int first = -1;                      // first period index with a row
  std::vector<Movement> periods;
};

}  // namespace

std::vector<Balance> compute_balances(const DemoData& data) {
  const int current = period_index(data, data.current_year, data.current_period);
  std::map<Key, Line> lines;
  for (const Document& document : data.documents) {
    const Effect effect = effect_of(document.type);
    if (!document.checked() || effect == Effect::kNone) continue;
    // Initial data always counts as period 0, whatever year and period the document names.
    const int t = document.is_init ? 0 : period_index(data, document.year, document.period);
    // Documents after the current period leave no trace, not even an empty line.
    if (t > current) continue;
    Line& line = lines[Key{document.rp, document.customer, document.department, document.employee, document.currency,
                           document.account_id, document.item_class}];
    // lines[] creates the line on first use; only then is the period array sized.
    if (line.periods.empty()) line.periods.resize(current + 1);
    if (line.first < 0 || t < line.first) line.first = t;
    if (document.is_init) {
      // Initial charges and reversing charges both raise the opening; only settlements lower it.
      const int sign = effect == Effect::kSettlement ? -1 : 1;
      line.opening += sign * document.amount;
      line.opening_for += sign * document.amount_for;
      continue;
    }
    Movement& movement = line.periods[t];
    switch (effect) {
      case Effect::kCharge:
        movement.debit += document.amount;
        movement.debit_for += document.amount_for;
        break;
      // A reversing charge subtracts from the debit, so a period's debit can come out negative.
      case Effect::kReversingCharge:
        movement.debit -= document.amount;
        movement.debit_for -= document.amount_for;
        break;
      default:
        movement.credit += document.amount;
        movement.credit_for += document.amount_for;
        break;
    }
  }

  std::vector<Balance> balances;
  for (const auto& [key, line] : lines) {
    // The running balance starts at the opening and rolls forward: each period's begin is the
    // previous period's end.
    Cents end = line.opening, end_for = line.opening_for;
    Cents ytd_debit = 0, ytd_debit_for = 0, ytd_credit = 0, ytd_credit_for = 0;
    // Every period from first to current gets a row, including periods with no movement, which
    // carry the balance unchanged.
    for (int t = line.first; t <= current; ++t) {
      Balance row;
      std::tie(row.rp, row.customer, row.department, row.employee, row.currency, row.account_id, row.item_class) = key;
      // Example: with first_period 11 and t = 3, absolute is first_year * 12 + 13, giving the next
      // year and period 2.
      const int absolute = data.first_year * 12 + data.first_period - 1 + t;
      row.year = absolute / 12;
      row.period = absolute % 12 + 1;
      // Year-to-date totals restart in period 1; a line whose first row falls mid-year also starts
      // them at zero there.
      if (row.period == 1) ytd_debit = ytd_debit_for = ytd_credit = ytd_credit_for = 0;
      const Movement& movement = line.periods[t];
      row.begin = end;
      row.begin_for = end_for;
      row.debit = movement.debit;
      row.debit_for = movement.debit_for;
      row.credit = movement.credit;
      row.credit_for = movement.credit_for;
      ytd_debit += movement.debit;
      ytd_debit_for += movement.debit_for;
      ytd_credit += movement.credit;
      ytd_credit_for += movement.credit_for;
      row.ytd_debit = ytd_debit;
      row.ytd_debit_for = ytd_debit_for;
      row.ytd_credit = ytd_credit;
      row.ytd_credit_for = ytd_credit_for;
      end = row.end = row.begin + row.debit - row.credit;
      end_for = row.end_for = row.begin_for + row.debit_for - row.credit_for;
      balances.push_back(row);
    }
  }
  return balances;
}

}  // namespace qomar::schema::demo
