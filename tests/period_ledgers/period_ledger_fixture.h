// A small accounting database for the period-ledger tests: the module in use
// from 2024/1 (current 2024/1, a 12-period calendar of 2024), contacts, and
// the documents the period ledgers read (invoices, other bills, receipts with
// their contact rows, balance rows), written with one builder each.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frame/money_pair.h"
#include "frame/sql_literals.h"
#include "platform/dictionary.h"
#include "platform/variant.h"
#include "tests/support/report_test.h"

namespace qomar::period_ledgers {

using testing::money;

// A sale (receivable) or purchase (payable) invoice of one line, with its contact row.
struct Invoice {
  int32_t id = 0;
  bool receivable = true;
  std::string number;
  std::string date;  // yyyy-mm-dd
  int32_t year = 2024;
  int32_t period = 2;
  int32_t customer = 11;
  int32_t department = 0;
  int32_t employee = 0;
  int32_t currency = 1;
  frame::MoneyPair amount;  // local, document currency
  int32_t status = 1;       // 1 checked
  int32_t class_type = 1000000;
  bool cash_sale = false;
  std::optional<std::string> explanation;
};

// An other receivable or payable bill, with its contact row.
struct OtherBill {
  int32_t id = 0;
  bool receivable = true;
  std::string number;
  std::string date;
  int32_t year = 2024;
  int32_t period = 2;
  int32_t customer = 11;
  int32_t currency = 1;
  frame::MoneyPair amount;
  int32_t status = 1;
  int32_t bill_type = 0;  // detail bill type
  int32_t class_type = 1000020;
};

// A receipt (payment, refund, advance) bill of one settlement line, with its contact row.
struct Receipt {
  int32_t id = 0;
  bool receivable = true;
  int32_t pre = 0;  // 0 receipt, -1 refund, 1 advance
  std::string number;
  std::string date;
  int32_t year = 2024;
  int32_t period = 2;
  int32_t customer = 11;
  int32_t currency = 1;
  frame::MoneyPair amount;  // settled (positive also for refunds)
  int32_t status = 1;
  int32_t bill_type = 0;
  int32_t class_type = 1000005;
};

class PeriodLedgerTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    testing::ReportTest::SetUp();
    item(11, 1, "01", "Acme");
    item(12, 1, "02", "Bolt");
  }

  void set_arp(std::string_view key, std::string_view value) {
    run("update t_RP_SystemProfile set FValue=" + frame::sql_quote(value) +
        " where FCategory='ARP' and FKey=" + frame::sql_quote(key));
  }
  void set_module_periods(int32_t use_year, int32_t use_period, int32_t current_year, int32_t current_period) {
    for (const char* side : {"FAR", "FAP"}) {
      set_arp(std::string(side) + "UseYear", std::to_string(use_year));
      set_arp(std::string(side) + "UsePeriod", std::to_string(use_period));
      set_arp(std::string(side) + "CurYear", std::to_string(current_year));
      set_arp(std::string(side) + "CurPeriod", std::to_string(current_period));
    }
  }

  void invoice(const Invoice& i);
  void other_bill(const OtherBill& b);
  void receipt(const Receipt& r);

  // The options of a period range.
  static std::shared_ptr<Dictionary> range(int32_t start_year, int32_t start_period, int32_t end_year,
                                           int32_t end_period) {
    auto prop = Dictionary::create();
    prop->set("intStartYear", Variant(start_year));
    prop->set("intStartPeriod", Variant(start_period));
    prop->set("intEndYear", Variant(end_year));
    prop->set("intEndPeriod", Variant(end_period));
    return prop;
  }

  int32_t next_contact_id_ = 1000;
};

}  // namespace qomar::period_ledgers
