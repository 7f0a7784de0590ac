// The demo company's books in memory, before they are written to a database.
//
// Every amount is an integer number of cents (all demo currencies have two
// decimal places); exchange rates are integers in units of 1/10000. The rows
// here carry what the generator decides; the writer derives the columns of the
// source-bill tables (invoices, bills, initial data) from the documents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schema/vocabulary.h"

namespace qomar::schema::demo {

using Cents = int64_t;
using Rate = int64_t;  // exchange rate x 10000

inline constexpr Rate kRateOne = 10000;

// The stock account of the demo's chart of accounts, and its one voucher group.
inline constexpr int kStockAccount = 1006;
inline constexpr int kVoucherGroup = 1;

// The demo's calendar: two years of 12 periods from this year.
inline constexpr int kFirstYear = 2025;

struct Date {
  int year = 0, month = 0, day = 0;
  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};

struct Item {
  int id = 0;
  int item_class = 0;
  std::string number;
  std::string name;
  int level = 1;
  bool detail = true;
};

// A t_SubMessage code: customer/supplier type, region or trade.
struct Code {
  int id = 0;
  int kind = 0;  // kCodeType, kCodeRegion, kCodeTrade
  std::string number;
  std::string name;
};
inline constexpr int kCodeType = 1;
inline constexpr int kCodeRegion = 2;
inline constexpr int kCodeTrade = 3;

// A customer or supplier with its company record (t_Organization / t_Supplier).
struct Contact {
  int item_id = 0;
  bool customer = true;
  int type_code = 0, region_code = 0, trade_code = 0;
  int department = 0, employee = 0;  // responsible department and employee
  int alternate_employee = 0;        // colleague who books some of its documents
  int currency = 1;
  Cents credit_limit = 0;
  int credit_days = 30;
  // Behaviour of the simulation.
  int weight = 0;         // activity, in per mille of the average contact
  int pay_delay = 1;      // periods between an invoice and its payment
  int partial_pay = 0;    // per mille of payments that leave part of the debt open
  bool doubtful = false;  // stops paying at some point; its old debts are written off
  int trouble_from = 0;   // period index from which a doubtful contact hardly pays
  int first_active = 0;   // index of the period of its first document (0 = the first period)
};

struct Currency {
  int id = 0;
  std::string number, name;
  int scale = 2;
  Rate rate = kRateOne;  // the current rate
  char op = '*';
};

struct Period {
  int year = 0, period = 0;
  Date start, end;
};

struct Setting {
  bool module_profile = true;  // t_RP_SystemProfile, else t_SystemProfile
  std::string category, key, value;
};

struct Account {
  int id = 0;
  std::string number, name;
  int dc = 1;
};

struct Unit {
  int id = 0;
  std::string name;
};

struct Product {
  int item_id = 0;  // also t_ICItem.FItemID
  std::string number, name, model;
  int unit_id = 0;
  Cents price = 0;  // price including tax, local currency
};

// A line of an invoice or of an initial document.
struct DocumentLine {
  int entry_id = 0;
  int product = 0;  // 0 for lines without a product
  int unit = 0;
  int64_t quantity = 0;
  Cents price_for = 0;               // including tax
  Cents amount_for = 0, amount = 0;  // including tax
  Cents tax_for = 0, tax = 0;
  Cents remain_for = 0, remain = 0;
};

// One row of t_RP_Contact, together with what its source bill needs.
struct Document {
  int id = 0;    // FID
  int rp = 1;    // 1 receivable, 0 payable
  int type = 0;  // FType
  int pre = 0;   // FPre of receipts and payments
  std::string number;
  Date date;
  int year = 0, period = 0;
  int customer = 0, item_class = 0, department = 0, employee = 0;
  int currency = 1;
  Rate rate = kRateOne;
  Cents amount = 0, amount_for = 0;
  Cents remain = 0, remain_for = 0;
  int status = status::kChecked;
  bool is_init = false;
  int source_id = 0;  // invoice, other bill, receipt bill or initial document id
  int invoice_id = 0, rp_bill_id = 0, bill_id = 0, beg_id = 0;
  bool is_bad = false;
  int money_type = 0;
  std::string explanation;
  int voucher_id = 0;
  int account_id = 0;
  Date due_date;
  std::vector<DocumentLine> lines;
  // Initial documents only: the original amount before the take-over.
  Cents occurred = 0, occurred_for = 0;

  bool checked() const { return (status & status::kChecked) != 0 && (status & status::kExcluded) == 0; }
};

// One row of t_rp_newcheckinfo: the part of a document settled in a settlement.
struct CheckRow {
  int inter_id = 0;
  int check_id = 0;  // FID, shared by the rows of one settlement
  int document = 0;  // index into DemoData::documents
  Date date;
  Cents amount = 0, amount_for = 0;
  int transfer = 0, transfer_id = 0;
  bool is_bad = false;
  std::string explanation;
};

struct PlanLine {
  int document = 0;  // index into DemoData::documents
  int entry_id = 0;
  Date date;
  Cents amount = 0, amount_for = 0, remain = 0, remain_for = 0;
};

// One row of t_rp_checkdetail: what a settlement took from one plan line of a
// document, the plan line's open amounts before and after it.
struct CheckDetail {
  int check_id = 0;  // FID of the settlement
  int document = 0;  // index into DemoData::documents
  Date plan_date, check_date;
  Cents before = 0, before_for = 0, after = 0, after_for = 0;
};

struct BadDebt {
  int id = 0;
  int document = 0;       // the written-off invoice (index)
  int loss_document = 0;  // the bad-debt loss document (index)
  Date date;
  Cents amount = 0, amount_for = 0;
  int voucher_id = 0;
};

struct Voucher {
  int id = 0;
  int number = 0;
  Date date;
  int year = 0, period = 0;
  int account_id = 0, counter_account_id = 0;
};

struct Balance {
  int rp = 1, year = 0, period = 0;
  int customer = 0, department = 0, employee = 0, currency = 1, account_id = 0, item_class = 0;
  Cents begin = 0, begin_for = 0;
  Cents debit = 0, debit_for = 0, credit = 0, credit_for = 0;
  Cents ytd_debit = 0, ytd_debit_for = 0, ytd_credit = 0, ytd_credit_for = 0;
  Cents end = 0, end_for = 0;
};

struct DemoData {
  int first_year = 0, first_period = 0;      // the module's first period of use
  int current_year = 0, current_period = 0;  // the last closed-balance period
  int last_year = 0, last_period = 0;        // the last period with documents

  std::vector<Period> calendar;
  std::vector<Setting> settings;
  std::vector<Currency> currencies;
  std::vector<Account> accounts;
  std::vector<Code> codes;
  std::vector<Unit> units;
  std::vector<Item> items;  // every t_Item row
  std::vector<Product> products;
  std::vector<Contact> contacts;
  std::vector<int> departments;  // item ids
  std::vector<int> employees;    // item ids

  std::vector<Document> documents;
  std::vector<CheckRow> checks;
  std::vector<PlanLine> plans;
  std::vector<CheckDetail> check_details;
  std::vector<BadDebt> bad_debts;
  std::vector<Voucher> vouchers;
  std::vector<Balance> balances;

  const Item& item(int id) const;
};

}  // namespace qomar::schema::demo
