/*
 * Maps each BillStmtRow to the columns of a result recordset and back. bill_stmt_columns lists the
 * fixed columns in result order. make_bill_stmt_recordset follows that order and places one
 * local/foreign pair of columns per requested currency before the local column of each amount
 * group in kGroups. write_bill_stmt_row writes the fixed columns first and then edits the
 * per-currency columns of the record it just added. read_bill_stmt_rows rebuilds rows,
 * per-currency data included. The currency list passed to the writer and the reader must match the
 * one the recordset was made with.
 */
#include "statements/bill/result.h"

#include <array>
#include <string_view>

namespace qomar::statements {

namespace {

// One amount group. `local` and `foreign` are the names of its two fixed columns and also the
// prefixes of its per-currency column names. `member` selects the CurrencyColumns field that holds
// the group's pair for one currency.
struct Group {
  std::string_view local;
  std::string_view foreign;
  std::optional<frame::MoneyPair> CurrencyColumns::*member;
};

// The amount groups that have per-currency columns, each named by the fixed
// column it precedes.
constexpr std::array<Group, 4> kGroups = {{
    {"FMustRPAmount", "FMustRPAmountFor", &CurrencyColumns::debit},
    {"FRPAmount", "FRPAmountFor", &CurrencyColumns::credit},
    {"FDiscountAmount", "FDiscountAmountFor", &CurrencyColumns::discount},
    {"FEndBalance", "FEndBalanceFor", &CurrencyColumns::balance},
}};

// Appends the decimal currency id to the prefix: ("FRPAmount", 3) gives "FRPAmount3" and
// ("FRPAmountFor", 3) gives "FRPAmountFor3".
std::string currency_field(std::string_view base, int32_t currency) {
  return std::string(base) + std::to_string(currency);
}

}  // namespace

const frame::ResultTable<BillStmtRow>& bill_stmt_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = BillStmtRow;
  // Function-local static, so it is built on the first call and shared by every later call. The
  // entry order is the field order that make_bill_stmt_recordset copies. The third argument on
  // FBillType and FStatus is the size passed on to append_field as c.size.
  static const frame::ResultTable<BillStmtRow> table = {
      column("FDate", &R::date),
      column("FFincDate", &R::finc_date),
      column("FRPDate", &R::rp_date),
      column("FCustNumber", &R::customer_number),
      column("FName", &R::name),
      column("FDeptNumber", &R::department_number),
      column("FDeptName", &R::department_name),
      column("FEmpNumber", &R::employee_number),
      column("FEmpName", &R::employee_name),
      column("FBillType", &R::bill_type, 100),
      column("FIsInit", &R::is_init),
      column("FClassTypeID", &R::class_type_id),
      column("FNumber", &R::number),
      column("FCustID", &R::customer_id),
      column("FSumSort", &R::sum_sort),
      column("FAmountDecimal", &R::amount_decimal),
      column("FQtyDecimal", &R::qty_decimal),
      column("FPriceDecimal", &R::price_decimal),
      column("FMustRPAmount", &R::debit, &MoneyPair::local),
      column("FMustRPAmountFor", &R::debit, &MoneyPair::foreign),
      column("FRPAmount", &R::credit, &MoneyPair::local),
      column("FRPAmountFor", &R::credit, &MoneyPair::foreign),
      column("FBadAmount", &R::bad_amount),
      column("FDiscountAmount", &R::discount, &MoneyPair::local),
      column("FDiscountAmountFor", &R::discount, &MoneyPair::foreign),
      column("FEndBalance", &R::balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::balance, &MoneyPair::foreign),
      column("FStatus", &R::status, 40),
      column("FInterID", &R::inter_id),
      column("FType", &R::type),
      column("FPre", &R::pre),
      column("FImport", &R::imported),
      column("FGroupID", &R::group_id),
      column("FVchNumber", &R::voucher_number),
      column("FExplanation", &R::explanation),
      column("FContractNo", &R::contract_no),
      column("FInvName", &R::item_name),
      column("FModel", &R::model),
      column("FAuxName", &R::aux_name),
      column("FMeasureUnitName", &R::unit_name),
      column("FPrice", &R::price),
      column("FQuantity", &R::quantity),
      column("FRemainQuantity", &R::remain_quantity),
      column("FCurrencyID", &R::currency_id),
      column("FRPQty", &R::rp_qty),
      column("FCustomer", &R::customer),
      column("FCustomer1", &R::customer1),
  };
  return table;
}

// The per-currency pairs are appended on reaching a group's local column, before that column
// itself. With currencies {1,3} the fields run ... FPriceDecimal, FMustRPAmount1,
// FMustRPAmountFor1, FMustRPAmount3, FMustRPAmountFor3, FMustRPAmount, FMustRPAmountFor,
// FRPAmount1, .... With an empty list, only the fixed columns are appended.
std::shared_ptr<Recordset> make_bill_stmt_recordset(const std::vector<int32_t>& currencies) {
  auto rs = Recordset::create();
  for (const frame::ResultColumn<BillStmtRow>& c : bill_stmt_columns().columns()) {
    for (const Group& g : kGroups) {
      if (c.name != g.local) continue;
      for (int32_t currency : currencies) {
        rs->append_field(currency_field(g.local, currency), FieldType::Currency);
        rs->append_field(currency_field(g.foreign, currency), FieldType::Currency);
      }
    }
    rs->append_field(c.name, c.type, c.size);
  }
  // Opened only once every field has been appended.
  rs->open();
  return rs;
}

// The table's write adds the record. The early return skips the extra edit when no per-currency
// columns exist or the row carries none.
void write_bill_stmt_row(Recordset& rs, const BillStmtRow& row, const std::vector<int32_t>& currencies) {
  bill_stmt_columns().write(rs, row);
  if (currencies.empty() || row.by_currency.empty()) return;
  // The row just written is the last one; its per-currency columns follow.
  rs.move_last();
  // A currency of the row whose columns the recordset lacks is skipped through has_field. An unset
  // group is skipped too, so both of its columns stay Null.
  for (const auto& [currency, columns] : row.by_currency) {
    for (const Group& g : kGroups) {
      const std::optional<frame::MoneyPair>& pair = columns.*(g.member);
      if (!pair || !rs.has_field(currency_field(g.local, currency))) continue;
      rs.set_value(currency_field(g.local, currency), Variant(pair->local));
      rs.set_value(currency_field(g.foreign, currency), Variant(pair->foreign));
    }
  }
  // Commits the per-currency values set on the last record.
  rs.update();
}

// The zero-count check returns before move_first is called on an empty recordset.
std::vector<BillStmtRow> read_bill_stmt_rows(Recordset& rs, const std::vector<int32_t>& currencies) {
  std::vector<BillStmtRow> rows;
  if (rs.record_count() == 0) return rows;
  for (rs.move_first(); !rs.eof(); rs.move_next()) {
    BillStmtRow row = bill_stmt_columns().read_current(rs);
    // by_currency[currency] is reached only after the both-Null check. A currency whose groups are
    // all Null therefore adds no map entry, and such a row reads back with an empty by_currency,
    // matching what the writer skips.
    for (int32_t currency : currencies) {
      for (const Group& g : kGroups) {
        const Variant& local = rs.value(currency_field(g.local, currency));
        const Variant& foreign = rs.value(currency_field(g.foreign, currency));
        if (local.is_null() && foreign.is_null()) continue;
        frame::MoneyPair pair;
        if (!local.is_null()) pair.local = local.to_currency(g.local);
        if (!foreign.is_null()) pair.foreign = foreign.to_currency(g.foreign);
        row.by_currency[currency].*(g.member) = pair;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace qomar::statements
