// A small accounting database for general-ledger tests: the administrator,
// the module's settings, items, balance rows and documents, and the ledger
// rows read back for whole-row comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "components/register_components.h"
#include "frame/money_pair.h"
#include "frame/report_call.h"
#include "frame/sql_literals.h"
#include "ledgers/general/general_ledger.h"
#include "ledgers/general/result.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"
#include "platform/registry.h"
#include "schema/vocabulary.h"
#include "tests/support/books.h"
#include "tests/support/test_database.h"

namespace qomar::ledgers {

namespace doc_kind = qomar::schema::doc_kind;

// A money pair from whole or decimal text amounts: mp("10.5", "21").
inline frame::MoneyPair mp(std::string_view local, std::string_view foreign) {
  // Text goes through Currency::parse, so a decimal like "10.5" keeps its fraction; local comes
  // first, foreign second.
  return {Currency::parse(local), Currency::parse(foreign)};
}
inline frame::MoneyPair mp(int64_t local, int64_t foreign) {
  // Whole amounts go through Currency::from_integer; mp(10, 1) is 10 local and 1 foreign.
  return {Currency::from_integer(local), Currency::from_integer(foreign)};
}

// One row of the result as a caller sees it.
struct LedgerRow {
  // Empty except on rows read back from the group table, which carry the branch name.
  std::string son_company;
  int32_t year = 0;
  int32_t period = 0;
  // Id of the contact, department or employee the row belongs to; 0 on total rows and on the line
  // without department or employee.
  int32_t line = 0;
  // Year.period text, set only on a period's opening row.
  std::string period_text;
  std::string number;
  std::string name;
  // A caption naming the row kind, which follows the caller's language.
  std::string explanation;
  frame::MoneyPair charges;
  frame::MoneyPair settlements;
  frame::MoneyPair balance;

  // Defaulted equality compares every field, so a test checks whole rows at once.
  friend bool operator==(const LedgerRow&, const LedgerRow&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const LedgerRow& r) {
  // Prints each pair as local/foreign so a failing comparison shows both amounts.
  auto pair = [](const frame::MoneyPair& m) { return m.local.to_string() + "/" + m.foreign.to_string(); };
  return os << "{" << r.son_company << "|" << r.year << "/" << r.period << " line " << r.line << " '" << r.period_text
            << "' " << r.number << " " << r.name << " " << r.explanation << " charges " << pair(r.charges)
            << " settled " << pair(r.settlements) << " balance " << pair(r.balance) << "}";
}

// The line a row belongs to.
struct Line {
  int32_t id;
  std::string number;
  std::string name;
};

// The three rows of a line and period, as the ledger writes them.
inline std::vector<LedgerRow> triple(const Line& line, int32_t year, int32_t period, frame::MoneyPair opening,
                                     frame::MoneyPair charges, frame::MoneyPair settlements, frame::MoneyPair closing,
                                     frame::MoneyPair ytd_charges, frame::MoneyPair ytd_settlements,
                                     const std::string& son_company = "") {
  // period_text is "2024.1" for year 2024 period 1 and appears only on the first of the three
  // rows.
  const std::string text = std::to_string(year) + "." + std::to_string(period);
  // Opening row: no movement, balance = opening. Period row: charges and settlements with the
  // closing balance. Year-to-date row: cumulative charges and settlements with an empty balance.
  return {
      {son_company, year, period, line.id, text, line.number, line.name, "期初余额", {}, {}, opening},
      {son_company, year, period, line.id, "", line.number, line.name, "本期合计", charges, settlements, closing},
      {son_company, year, period, line.id, "", line.number, line.name, "本年累计", ytd_charges, ytd_settlements, {}},
  };
}

// A period without movement: the balance carried, the year-to-date amounts kept.
inline std::vector<LedgerRow> quiet_triple(const Line& line, int32_t year, int32_t period, frame::MoneyPair balance,
                                           frame::MoneyPair ytd_charges, frame::MoneyPair ytd_settlements) {
  // Opening equals closing with no movement; a period 6 after a period-5 closing of 81/8 shows
  // 81/8 twice and keeps period 5's year-to-date amounts.
  return triple(line, year, period, balance, {}, {}, balance, ytd_charges, ytd_settlements);
}

// The three total rows of a period over every line.
inline std::vector<LedgerRow> total_triple(int32_t year, int32_t period, const std::string& name,
                                           frame::MoneyPair opening, frame::MoneyPair charges,
                                           frame::MoneyPair settlements, frame::MoneyPair closing,
                                           frame::MoneyPair ytd_charges, frame::MoneyPair ytd_settlements) {
  std::vector<LedgerRow> rows =
      triple({0, "zzzzzzz", ""}, year, period, opening, charges, settlements, closing, ytd_charges, ytd_settlements);
  rows[0].name = name;
  return rows;
}

inline void append(std::vector<LedgerRow>& rows, const std::vector<LedgerRow>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
}

class GeneralLedgerTest : public ::testing::Test {
 protected:
  // Components are registered once for the whole suite in the shared registry, before any test's
  // SetUp runs.
  static void SetUpTestSuite() { components::register_components(Registry::instance()); }

  void SetUp() override {
    // User 1 is the one the descriptor logs in as; group 1000 makes it a member of administrators.
    run("insert into t_User(FUserID,FDataVokeType,FName) values(1,0,'administrator')");
    run("insert into t_User(FUserID,FDataVokeType,FName) values(1000,0,'administrators')");
    run("insert into t_Group(FGroupID,FUserID) values(1000,1)");
    run("insert into t_rpbilldeal(FID) values(1)");
    // Both sides start use in 2024 period 1, with current period 2024.3 and a 12-period year in
    // GL.
    set_arp("FARUseYear", "2024");
    set_arp("FARUsePeriod", "1");
    set_arp("FAPUseYear", "2024");
    set_arp("FAPUsePeriod", "1");
    set_current_period(2024, 3);
    run("insert into t_SystemProfile(FCategory,FKey,FValue) values('GL','PeriodCount','12')");
  }

  void run(std::string_view batch) { db_.execute(batch); }

  void set_arp(std::string_view key, std::string_view value) {
    // Deleting first keeps one row per key, so a test can override a value set here, such as
    // FARUseYear.
    run("delete from t_RP_SystemProfile where FCategory='ARP' and FKey=" + frame::sql_quote(key));
    run("insert into t_RP_SystemProfile(FCategory,FKey,FValue) values('ARP'," + frame::sql_quote(key) + "," +
        frame::sql_quote(value) + ")");
  }
  void set_current_period(int32_t year, int32_t period) {
    // Writes FARCurYear, FARCurPeriod, FAPCurYear and FAPCurPeriod.
    for (const char* side : {"AR", "AP"}) {
      set_arp(std::string("F") + side + "CurYear", std::to_string(year));
      set_arp(std::string("F") + side + "CurPeriod", std::to_string(period));
    }
  }

  // An item of a class: 1 customer, 2 department, 3 employee, 8 supplier.
  Line item(int32_t id, int32_t item_class, const std::string& number, const std::string& name) {
    run("insert into t_Item(FItemID,FItemClassID,FNumber,FName,FLevel,FDetail) values(" + frame::sql_int(id) + "," +
        frame::sql_int(item_class) + "," + frame::sql_quote(number) + "," + frame::sql_quote(name) + ",1,1)");
    // Returned as a Line so tests can build expected rows from the same id, number and name.
    return {id, number, name};
  }

  // Defaults are receivable (rp 1), currency 1, item class 1, year 2024 period 1, and no
  // department or employee; unset money pairs stay empty.
  struct Balance {
    int32_t customer = 0;
    int32_t year = 2024;
    int32_t period = 1;
    frame::MoneyPair begin;
    frame::MoneyPair debit;
    frame::MoneyPair credit;
    frame::MoneyPair ytd_debit;
    frame::MoneyPair ytd_credit;
    int32_t department = 0;
    int32_t employee = 0;
    int32_t rp = 1;
    int32_t currency = 1;
    int32_t item_class = 1;
  };
  void balance(const Balance& b) {
    books_.balance({.rp = b.rp,
                    .year = b.year,
                    .period = b.period,
                    .customer = b.customer,
                    .department = b.department,
                    .employee = b.employee,
                    .currency = b.currency,
                    .item_class = b.item_class,
                    .begin = b.begin,
                    .debit = b.debit,
                    .credit = b.credit,
                    .ytd_debit = b.ytd_debit,
                    .ytd_credit = b.ytd_credit});
  }

  // Defaults are a checked, non-initial receivable sales invoice of 2024 period 5 in currency 1.
  struct Document {
    int32_t customer = 0;
    int32_t type = doc_kind::kSalesInvoice;
    int32_t year = 2024;
    int32_t period = 5;
    frame::MoneyPair amount;
    int32_t status = 1;  // 1: checked
    int32_t department = 0;
    int32_t employee = 0;
    int32_t rp = 1;
    int32_t is_init = 0;
    int32_t currency = 1;
  };
  void document(const Document& d) {
    // The id comes from the counter shared with estimate, so ids stay unique across both.
    books_.document({.id = ++document_id_,
                     .rp = d.rp,
                     .type = d.type,
                     .year = d.year,
                     .period = d.period,
                     .customer = d.customer,
                     .department = d.department,
                     .employee = d.employee,
                     .currency = d.currency,
                     .amount = d.amount,
                     .status = d.status,
                     .is_init = d.is_init});
  }

  // A goods receipt of a supplier with a temporary voucher (-1: none yet);
  // `tran_type` 4000 or -4000 gives the sign.
  void estimate(int32_t supplier, int32_t year, int32_t period, const std::string& amount, int32_t voucher,
                int32_t tran_type = 4000) {
    using frame::sql_int;
    ++document_id_;
    run("insert into ICStockBill(FInterID,FSupplyID,FDeptID,FEmpID,FCurrencyID) values(" + sql_int(document_id_) + "," +
        sql_int(supplier) + ",0,0,1)");
    // The amount text goes into the statement unquoted, so it must be a numeric literal such as
    // "12.50" or "-3".
    run("insert into ICStockBillEntry(FInterID,FEntryID,FAmount) values(" + sql_int(document_id_) + ",1," + amount +
        ")");
    // Links the bill to its transaction type, year, period and voucher, with FVchInterID -1 when
    // there is none.
    run("insert into t_MakeVouchTemp(FSCBillInterID,FTranType,FYear,FPeriod,FVchInterID) values(" +
        sql_int(document_id_) + "," + sql_int(tran_type) + "," + sql_int(year) + "," + sql_int(period) + "," +
        sql_int(voucher) + ")");
  }

  // The options of a ledger over all contacts from start to end.
  std::shared_ptr<Dictionary> options(int32_t start_year, int32_t start_period, int32_t end_year, int32_t end_period) {
    auto prop = Dictionary::create();
    prop->set("iStartYear", start_year);
    prop->set("iStartPeriod", start_period);
    prop->set("iEndYear", end_year);
    prop->set("iEndPeriod", end_period);
    // Both start at zero; group_options later sets FItemClassID to pick a class.
    prop->set("CurrencyID", 0);
    prop->set("FItemClassID", 0);
    return prop;
  }

  std::string descriptor(std::string_view language = "chs") const {
    // SubID is always AR; the side of a ledger comes from the call's arp argument.
    return "ConnectString={" + db_.connection_string() +
           "};UserID=1;UserName=administrator;LANGUAGE=" + std::string(language) + ";SubID=AR";
  }

  std::shared_ptr<Recordset> ledger_recordset(bool arp, Dictionary& prop) {
    return GetGenLdg(state_, descriptor(), arp, prop);
  }

  // The visible rows of a result, in order, without the foreign-currency marks.
  static std::vector<LedgerRow> rows_of(Recordset& rs) {
    std::vector<LedgerRow> rows;
    // Keeps only the fields LedgerRow compares; the other GenLdgRow columns are dropped.
    for (const GenLdgRow& r : gen_ldg_columns().read(rs)) {
      rows.push_back({r.son_company, r.year, r.period, r.line, r.period_text, r.number, r.name, r.explanation,
                      r.charges, r.settlements, r.balance});
    }
    return rows;
  }

  std::vector<LedgerRow> ledger(bool arp, Dictionary& prop) { return rows_of(*ledger_recordset(arp, prop)); }

  // Declared before books_, whose initialiser takes db_'s connection; members are built in
  // declaration order, so the database exists first.
  testing::TestDatabase db_;
  testing::Books books_{db_.connection()};
  // Passed to every ledger call of a test.
  frame::ReportObjectState state_;
  // Last document id used; it starts at 0, so the first document is 1.
  int32_t document_id_ = 0;
};

}  // namespace qomar::ledgers
