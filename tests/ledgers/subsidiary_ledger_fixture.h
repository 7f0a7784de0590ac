// A small accounting database for subsidiary-ledger tests: the module in use
// from 2024/1 (current 2024/1, a 12-period calendar of 2024), contacts,
// balance rows and documents, and the ledger rows read back for whole-row
// comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/report_call.h"
#include "frame/sql_literals.h"
#include "ledgers/subsidiary/result.h"
#include "ledgers/subsidiary/subsidiary_ledger.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"
#include "platform/registry.h"
#include "schema/vocabulary.h"
#include "tests/support/report_test.h"

namespace qomar::ledgers {

namespace doc_kind = qomar::schema::doc_kind;

using testing::money;

// One row of the result as a caller sees it.
using SubRow = SubLdgRow;

// Lets gtest print a SubRow through the column list when a comparison fails, instead of printing
// raw bytes.
inline std::ostream& operator<<(std::ostream& os, const SubRow& row) {
  sub_ldg_columns().print(os, row);
  return os;
}

// A date of the result, written yyyy-mm-dd.
inline Date day(std::string_view text) { return Date::parse(text); }

// The opening row sets the text fields to "", the numbers to 0 and imported to false. The totals
// rows leave these unset, so a row of either kind compares unequal to the other; the voucher test
// reads that difference through value_or.
inline SubRow opening_row(frame::MoneyPair balance) {
  return {.bill_type = "",
          .number = "",
          .explanation = "期初余额",
          .contract_no = "",
          .balance = balance,
          .bill_id = 0,
          .type = 0,
          .pre = 0,
          .imported = false,
          .voucher_no = ""};
}
// The period total; only the last one carries the balance.
inline SubRow period_row(frame::MoneyPair charges, frame::MoneyPair settlements,
                         std::optional<frame::MoneyPair> balance = std::nullopt, frame::MoneyPair discount = {}) {
  // Only the explanation and the amounts are set. The balance stays unset unless given, which
  // matches every period total except the last.
  return {.explanation = "本期合计",
          .charges = charges,
          .settlements = settlements,
          .discount = discount,
          .balance = balance};
}
// The year-to-date row carries charges and settlements but never a balance.
inline SubRow year_row(frame::MoneyPair charges, frame::MoneyPair settlements) {
  return {.explanation = "本年累计", .charges = charges, .settlements = settlements};
}

// A document row as most documents show: no source bill (so no financial
// date), voucher, contract or money type.
inline SubRow document_row(const std::string& date, const std::string& caption, const std::string& number, int32_t type,
                           int32_t bill_id, frame::MoneyPair charges, frame::MoneyPair settlements,
                           frame::MoneyPair balance, int32_t pre = 0) {
  // Every text field is set to "", the dates are parsed from yyyy-mm-dd, and the financial date
  // and voucher number are left for a test to fill in.
  return {.date = day(date),
          .bill_type = caption,
          .number = number,
          .sub_bill_type = "",
          .explanation = "",
          .contract_no = "",
          .charges = charges,
          .settlements = settlements,
          .balance = balance,
          .bill_id = bill_id,
          .type = type,
          .pre = pre,
          .imported = false,
          .voucher_no = ""};
}

class SubsidiaryLedgerTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    testing::ReportTest::SetUp();
    // Adds the period 2023/12, which the data dated in December 2023 falls into.
    run("insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (2023, 12, '2023-12-01', "
        "'2023-12-31')");
  }

  // Updates an existing ARP profile row. If no row has the key, the SQL update changes nothing and
  // no error is raised.
  void set_arp(std::string_view key, std::string_view value) {
    run("update t_RP_SystemProfile set FValue=" + frame::sql_quote(value) +
        " where FCategory='ARP' and FKey=" + frame::sql_quote(key));
  }
  // Writes the same year and period for both the receivable (FAR) and payable (FAP) sides.
  void set_use_period(int32_t year, int32_t period) {
    for (const char* side : {"FAR", "FAP"}) {
      set_arp(std::string(side) + "UseYear", std::to_string(year));
      set_arp(std::string(side) + "UsePeriod", std::to_string(period));
    }
  }

  // One balance row. The defaults are contact 11, 2024 period 1, receivable side, and zero
  // amounts.
  struct Balance {
    int32_t customer = 11;
    int32_t year = 2024;
    int32_t period = 1;
    frame::MoneyPair begin;
    frame::MoneyPair debit;
    frame::MoneyPair credit;
    frame::MoneyPair ytd_debit;
    frame::MoneyPair ytd_credit;
    int32_t rp = 1;
  };
  void balance(const Balance& b) {
    books_.balance({.rp = b.rp,
                    .year = b.year,
                    .period = b.period,
                    .customer = b.customer,
                    .begin = b.begin,
                    .debit = b.debit,
                    .credit = b.credit,
                    .ytd_debit = b.ytd_debit,
                    .ytd_credit = b.ytd_credit});
  }

  // One document. The defaults are a checked receivable sales invoice of contact 11 in 2024 period
  // 2, with no department, voucher or linked bill.
  struct Document {
    int32_t id = 0;
    int32_t customer = 11;
    int32_t type = doc_kind::kSalesInvoice;
    int32_t pre = 0;
    std::string number;
    std::string date;  // yyyy-mm-dd
    int32_t year = 2024;
    int32_t period = 2;
    frame::MoneyPair amount;
    std::optional<frame::MoneyPair> remain;  // the amount when not given
    int32_t status = 1;                      // 1: checked
    int32_t is_init = 0;
    int32_t is_bad = 0;
    int32_t department = 0;
    int32_t employee = 0;
    int32_t invoice_id = 0;
    int32_t rp_bill_id = 0;
    int32_t bill_id = 0;
    int32_t voucher_id = 0;
    int32_t rp = 1;
  };
  void document(const Document& d) {
    books_.document({.id = d.id,
                     .rp = d.rp,
                     .type = d.type,
                     .pre = d.pre,
                     .number = d.number,
                     .date = d.date,
                     .year = d.year,
                     .period = d.period,
                     .customer = d.customer,
                     .department = d.department,
                     .employee = d.employee,
                     .amount = d.amount,
                     .remain = d.remain,
                     .status = d.status,
                     .is_init = d.is_init,
                     .is_bad = d.is_bad,
                     .invoice_id = d.invoice_id,
                     .rp_bill_id = d.rp_bill_id,
                     .bill_id = d.bill_id,
                     .voucher_id = d.voucher_id});
  }

  // The options of the ledger of `customer` from start to end ("BillType" 2).
  std::shared_ptr<Dictionary> options(int32_t customer, int32_t start_year, int32_t start_period, int32_t end_year,
                                      int32_t end_period) {
    // Only the period range and the customer are set; every other option is left to the ledger's
    // defaults.
    auto prop = Dictionary::create();
    prop->set("iStartYear", start_year);
    prop->set("iStartPeriod", start_period);
    prop->set("iEndYear", end_year);
    prop->set("iEndPeriod", end_period);
    prop->set("CustomerID", customer);
    return prop;
  }

  std::vector<SubRow> ledger(bool arp, const Dictionary& prop, std::string_view sub = "AR") {
    // Runs GetSubLdg for the given descriptor and reads the recordset back into SubRows through
    // the same column list used for printing.
    return sub_ldg_columns().read(*GetSubLdg(state_, descriptor(sub), arp, prop));
  }
};

}  // namespace qomar::ledgers
