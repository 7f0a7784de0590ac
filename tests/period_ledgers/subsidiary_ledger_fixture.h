// The period subsidiary ledger called as a caller calls it, its rows read
// back through the report's result table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "period_ledgers/subsidiary/result.h"
#include "period_ledgers/subsidiary/subsidiary_ledger.h"
#include "tests/period_ledgers/period_ledger_fixture.h"

namespace qomar::period_ledgers {

inline std::ostream& operator<<(std::ostream& os, const SubLdgRow& row) {
  sub_ldg_columns().print(os, row);
  return os;
}

// The opening row of contact 11 in 2024: its balance, and the year-to-date
// movement of the start year (shown as zero).
inline SubLdgRow opening_row(frame::MoneyPair balance, int32_t row_num = 2) {
  SubLdgRow row;
  row.bill_type = row.number = row.sub_bill_type = row.voucher_no = row.account_name = "";
  row.explanation = "期初余额";
  row.contract_no = row.dept_name = row.emp_name = "";
  row.department = row.employee = 0;
  row.class_type_id = row.tran_type = row.inter_id = row.imported = 0;
  row.sum_sort = 100;
  row.balance = balance;
  row.bill_id = row.type = row.pre = 0;
  row.year = 2024;
  row.period = 0;
  row.currency_name = "1";
  row.customer = "11";
  row.row_num = row_num;
  return row;
}

// A period total (101) or year-to-date (103) row of contact 11.
inline SubLdgRow total_row(int32_t kind, int32_t period, frame::MoneyPair charges, frame::MoneyPair settlements,
                           int32_t row_num) {
  SubLdgRow row = opening_row({}, row_num);
  row.explanation = kind == 101 ? "本期合计" : "本年累计";
  row.sum_sort = kind;
  row.period = period;
  row.charges = charges;
  row.settlements = settlements;
  return row;
}

class PeriodSubsidiaryLedgerTest : public PeriodLedgerTest {
 protected:
  std::vector<SubLdgRow> ledger(const Dictionary& prop, bool arp = true) {
    std::shared_ptr<Recordset> rs = GetSubLdg(state_, descriptor(arp ? "AR" : "AP"), arp, prop);
    return sub_ldg_columns().read(*rs);
  }
  // The ledger of contact "01" over 2024.`from` to 2024.`to` for a kind of documents.
  static std::shared_ptr<Dictionary> contact_range(int32_t from, int32_t to, int32_t kind) {
    auto prop = range(2024, from, 2024, to);
    prop->set("sItemNoStart", Variant(std::string("01")));
    prop->set("cmbBillType0", Variant(kind));
    return prop;
  }
};

}  // namespace qomar::period_ledgers
