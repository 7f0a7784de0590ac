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
#include "tests/ledgers/ledger_report_fixture.h"

namespace qomar::ledgers {

inline frame::MoneyPair money(int64_t local, int64_t foreign) {
  return {Currency::from_integer(local), Currency::from_integer(foreign)};
}

// One row of the result as a caller sees it.
using SubRow = SubLdgRow;

inline std::ostream& operator<<(std::ostream& os, const SubRow& row) {
  sub_ldg_columns().print(os, row);
  return os;
}

// A date of the result, written yyyy-mm-dd.
inline Date day(std::string_view text) { return Date::parse(text); }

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
  return {.explanation = "本期合计",
          .charges = charges,
          .settlements = settlements,
          .discount = discount,
          .balance = balance};
}
inline SubRow year_row(frame::MoneyPair charges, frame::MoneyPair settlements) {
  return {.explanation = "本年累计", .charges = charges, .settlements = settlements};
}

// A document row as most documents show: no source bill (so no financial
// date), voucher, contract or money type.
inline SubRow document_row(const std::string& date, const std::string& caption, const std::string& number, int32_t type,
                           int32_t bill_id, frame::MoneyPair charges, frame::MoneyPair settlements,
                           frame::MoneyPair balance, int32_t pre = 0) {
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

class SubsidiaryLedgerTest : public LedgerReportTest {
 protected:
  void SetUp() override {
    LedgerReportTest::SetUp();
    run("insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (2023, 12, '2023-12-01', "
        "'2023-12-31')");
  }

  void set_arp(std::string_view key, std::string_view value) {
    run("update t_RP_SystemProfile set FValue=" + frame::sql_quote(value) +
        " where FCategory='ARP' and FKey=" + frame::sql_quote(key));
  }
  void set_use_period(int32_t year, int32_t period) {
    for (const char* side : {"FAR", "FAP"}) {
      set_arp(std::string(side) + "UseYear", std::to_string(year));
      set_arp(std::string(side) + "UsePeriod", std::to_string(period));
    }
  }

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
  // A balance row; its end balance is the opening plus charges minus settlements.
  void balance(const Balance& b) {
    using frame::sql_int;
    using frame::sql_money;
    const frame::MoneyPair end = b.begin + b.debit - b.credit;
    run("insert into t_RP_ContactBal(FRP,FYear,FPeriod,FCustomer,FDepartment,FEmployee,FCurrencyID,FItemClassID,"
        "FAccountID,FBeginBalance,FBeginBalanceFor,FDebit,FDebitFor,FCredit,FCreditFor,FYtdDebit,FYtdDebitFor,"
        "FYtdCredit,FYtdCreditFor,FEndBalance,FEndBalanceFor) values(" +
        sql_int(b.rp) + "," + sql_int(b.year) + "," + sql_int(b.period) + "," + sql_int(b.customer) + ",0,0,1," +
        (b.rp == 1 ? "1" : "8") + ",0," + sql_money(b.begin.local) + "," + sql_money(b.begin.foreign) + "," +
        sql_money(b.debit.local) + "," + sql_money(b.debit.foreign) + "," + sql_money(b.credit.local) + "," +
        sql_money(b.credit.foreign) + "," + sql_money(b.ytd_debit.local) + "," + sql_money(b.ytd_debit.foreign) + "," +
        sql_money(b.ytd_credit.local) + "," + sql_money(b.ytd_credit.foreign) + "," + sql_money(end.local) + "," +
        sql_money(end.foreign) + ")");
  }

  struct Document {
    int32_t id = 0;
    int32_t customer = 11;
    int32_t type = 3;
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
    using frame::sql_int;
    using frame::sql_money;
    const frame::MoneyPair remain = d.remain.value_or(d.amount);
    run("insert into t_RP_Contact(FID,FRP,FType,FPre,FNumber,FDate,FYear,FPeriod,FCustomer,FItemClassID,"
        "FDepartment,FEmployee,FCurrencyID,FAmount,FAmountFor,FRemainAmount,FRemainAmountFor,FStatus,FIsInit,"
        "FIsBad,FICImport,FInvoiceID,FRPBillID,FBillID,FVoucherID) values(" +
        sql_int(d.id) + "," + sql_int(d.rp) + "," + sql_int(d.type) + "," + sql_int(d.pre) + "," +
        frame::sql_quote(d.number) + "," + frame::sql_quote(d.date) + "," + sql_int(d.year) + "," + sql_int(d.period) +
        "," + sql_int(d.customer) + "," + (d.rp == 1 ? "1" : "8") + "," + sql_int(d.department) + "," +
        sql_int(d.employee) + ",1," + sql_money(d.amount.local) + "," + sql_money(d.amount.foreign) + "," +
        sql_money(remain.local) + "," + sql_money(remain.foreign) + "," + sql_int(d.status) + "," + sql_int(d.is_init) +
        "," + sql_int(d.is_bad) + ",0," + sql_int(d.invoice_id) + "," + sql_int(d.rp_bill_id) + "," +
        sql_int(d.bill_id) + "," + sql_int(d.voucher_id) + ")");
  }

  // The options of the ledger of `customer` from start to end ("BillType" 2).
  std::shared_ptr<Dictionary> options(int32_t customer, int32_t start_year, int32_t start_period, int32_t end_year,
                                      int32_t end_period) {
    auto prop = Dictionary::create();
    prop->set("iStartYear", start_year);
    prop->set("iStartPeriod", start_period);
    prop->set("iEndYear", end_year);
    prop->set("iEndPeriod", end_period);
    prop->set("CustomerID", customer);
    return prop;
  }

  std::vector<SubRow> ledger(bool arp, const Dictionary& prop, std::string_view sub = "AR") {
    return sub_ldg_columns().read(*GetSubLdg(state_, descriptor(sub), arp, prop));
  }
};

}  // namespace qomar::ledgers
