// A small accounting database for the period-ledger tests: the module in use
// from 2024/1 (current 2024/1, a 12-period calendar of 2024), contacts, and
// the documents the period ledgers read (invoices, other bills, receipts with
// their contact rows, balance rows, stock bills with their hooks and estimate
// vouchers, exchange adjustments, settlement lines), written with one builder
// each.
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
  int32_t account = 0;  // the receivable (payable) account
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
  int32_t account = 0;  // of the settlement line
};

// A stock bill of one line: a purchase receipt (tran type 1), an outsourced
// processing receipt (5) or a sales delivery (21), in the local currency.
struct StockBill {
  int32_t id = 0;
  int32_t tran_type = 1;
  std::string number;
  std::string date;
  int32_t contact = 41;  // the supplier, or the customer of a delivery
  int64_t quantity = 1;
  Currency amount;          // the line's stock value
  Currency consign_amount;  // a delivery's sales value
  Currency process_cost;    // a processing receipt's cost
  int32_t voucher = 0;      // -1: none yet
  int32_t status = 1;
};

// Quantity of a stock bill's line hooked to an invoice (or paired with another
// stock bill when `equity`) in a period.
struct Hook {
  int32_t bill = 0;
  int32_t group = 0;
  int64_t quantity = 0;
  int32_t year = 2024;
  int32_t period = 2;
  bool equity = false;
};

// An exchange adjustment of a contact's balance in a period; `dc` 1 debit, -1 credit.
struct Adjustment {
  int32_t id = 0;
  int32_t adjust_id = 0;
  bool receivable = true;
  int32_t year = 2024;
  int32_t period = 2;
  int32_t dc = 1;
  int32_t account = 0;  // 0: none
  int32_t customer = 11;
  frame::MoneyPair amount;
  int32_t voucher = 0;
};

// One line of a settlement (check) `check_id`: the settled document `bill` of
// kind `kind` (3 invoice, 5 receipt ...) and its contact row. `check_kind` is
// the kind of the settlement's own side (5 or 6: a receipt settles; 1 to 4: a
// charge is settled).
struct SettlementLine {
  int32_t check_id = 0;
  int32_t contact_row = 0;
  int32_t kind = 3;
  int32_t check_kind = 3;
  int32_t bill = 0;
  bool receivable = true;
  std::string date;
  int32_t customer = 11;
  int32_t currency = 1;
  frame::MoneyPair amount;
  int32_t voucher = 0;
  std::string explanation;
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

  // Each returns the id of the document's contact row.
  int32_t invoice(const Invoice& i);
  int32_t other_bill(const OtherBill& b);
  int32_t receipt(const Receipt& r);
  void stock_bill(const StockBill& b);
  void hook(const Hook& h);
  // An estimate voucher (tran type 4000, reversal -4000; processing 5, reversal 301) of a stock bill.
  void estimate_voucher(int32_t bill, int32_t tran_type, int32_t period, int32_t voucher);
  void adjustment(const Adjustment& a);
  void settlement_line(const SettlementLine& l);
  void account(int32_t id, std::string_view number, std::string_view name);
  // A voucher of group "记" with number `number` (shown as "记-<number>"), dated `date`.
  void voucher(int32_t id, int32_t number, std::string_view date = "2024-01-31");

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
  int32_t next_check_id_ = 1;
};

}  // namespace qomar::period_ledgers
