/*
 * Merges documents from t_rp_contact into the general ledger's work table of per-line period
 * triples; on the payable side it can also merge stock-bill estimates. Each entry point runs a
 * grouped query, reads every row into a MergedRow, and hands the rows in turn to a Merger. The
 * Merger classes each document as a charge, reversing charge or settlement and changes the line's
 * rows as UPDATE statements would. An in-range document lands in its own period, and that period
 * and the later ones are created when missing. A document before the start moves every balance
 * from the start on and the year-to-date rows of its year.
 */
#include "ledgers/general/document_merge.h"

#include <string_view>
#include <vector>

#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "frame/sql_literals.h"
#include "ledgers/general/balance.h"
#include "schema/vocabulary.h"

namespace qomar::ledgers {

namespace doc_kind = schema::doc_kind;
namespace pre = schema::pre;

using frame::sql_int;
using frame::YearPeriod;

// Unknown covers every type not listed; both merge paths skip such rows, so a type missing here
// moves no amount.
DocumentClass classify_document(int32_t type) {
  switch (type) {
    case doc_kind::kOtherReceivable:
    case doc_kind::kOtherPayable:
    case doc_kind::kSalesInvoice:
    case doc_kind::kPurchaseInvoice:
    case doc_kind::kCharge:
    case doc_kind::kInitialOtherReceivable:
    case doc_kind::kInitialOtherPayable:
    case doc_kind::kInitialSalesInvoice:
    case doc_kind::kInitialPurchaseInvoice:
    case doc_kind::kEstimate:
    case doc_kind::kChargeOther:
    case doc_kind::kEstimateBeforeStart: return DocumentClass::Charge;
    case doc_kind::kBadDebtLoss:
    case doc_kind::kTransfer: return DocumentClass::ReversingCharge;
    case doc_kind::kReceipt:
    case doc_kind::kPayment:
    case doc_kind::kOffset:
    case doc_kind::kInitialReceipt:
    case doc_kind::kInitialPayment: return DocumentClass::Settlement;
    default: return DocumentClass::Unknown;
  }
}

namespace {

// The FType that before_start_document_query gives a stock-bill estimate whose FVchInterID is not
// above 0; merge_before_start keeps such rows out of the year-to-date amounts.
constexpr int32_t kEstimateWithoutVoucher = -80;

// Which amounts of a row a document moves. The merge's changes below are those
// of its UPDATE statements over the work table: a column plus or minus the
// document's amount on the rows a condition selects.
void add_movement(DocumentClass cls, frame::MoneyPair amount, WorkRow& row) {
  // Example: a charge of 100 adds 100 to charges, a reversing charge subtracts 100 from them, and
  // a settlement or any other class adds 100 to settlements.
  switch (cls) {
    case DocumentClass::Charge: row.charges += amount; break;
    case DocumentClass::ReversingCharge: row.charges -= amount; break;
    default: row.settlements += amount; break;
  }
}

void add_to_balance(DocumentClass cls, frame::MoneyPair amount, WorkRow& row) {
  // A charge raises the balance and both other classes lower it: an opening of 500 and a
  // settlement of 200 leave 300.
  if (cls == DocumentClass::Charge) {
    row.balance += amount;
  } else {
    row.balance -= amount;
  }
}

// One row of the grouped document queries: the line, its period, the document type and the summed
// local and foreign amount.
struct MergedRow {
  LedgerLine line;
  YearPeriod period;
  int32_t type = 0;
  frame::MoneyPair amount;
};

// These column names must match the outer select of all three document queries.
std::vector<MergedRow> read_merged_rows(const db::Rowset& rowset) {
  frame::RowsetColumns c(rowset);
  std::vector<MergedRow> rows;
  rows.reserve(rowset.rows.size());
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    rows.push_back({{c.integer(i, "FCustomer"), c.text(i, "FNumber"), c.text(i, "FName")},
                    {c.integer(i, "FYear"), c.integer(i, "FPeriod")},
                    c.integer(i, "FType"),
                    c.money_pair(i, "FAmount", "FAmountFor")});
  }
  return rows;
}

// Holds references to the work table and the scope, so it must not outlive them, and it keeps no
// state of its own between rows.
class Merger {
 public:
  Merger(GenLdgWorkTable& work, const MergeScope& scope) : work_(work), scope_(scope) {}

  void merge_in_range(const MergedRow& row);
  void merge_before_start(const MergedRow& row);

 private:
  // Periods are compared through this one ordinal, computed with the scope's periods per year, so
  // the comparisons reach across year ends.
  int64_t index_of(YearPeriod period) const {
    return frame::period_index(period.year, period.period, scope_.periods_per_year);
  }
  void merge_into_existing_period(const MergedRow& row, DocumentClass cls);
  void merge_into_new_period(const MergedRow& row, DocumentClass cls);
  // Opening balance and year-to-date amounts of a line just before `row`'s period.
  void read_opening(const MergedRow& row, frame::MoneyPair& opening, frame::MoneyPair& ytd_charges,
                    frame::MoneyPair& ytd_settlements);
  // Inserts a triple for every period of the line after `after` up to the end
  // that has none yet: `balance` on the opening and period rows, the
  // year-to-date amounts while the year stays the same, then 0.
  void fill_after(const LedgerLine& line, YearPeriod after, frame::MoneyPair balance, frame::MoneyPair ytd_charges,
                  frame::MoneyPair ytd_settlements);

  GenLdgWorkTable& work_;
  const MergeScope& scope_;
};

void Merger::merge_in_range(const MergedRow& row) {
  const DocumentClass cls = classify_document(row.type);
  if (cls == DocumentClass::Unknown) return;
  if (work_.has_period(row.line.id, row.period)) {
    merge_into_existing_period(row, cls);
  } else {
    merge_into_new_period(row, cls);
  }
}

// Example: a charge of 100 in period 3, on a line with triples for periods 2 to 5 of one year,
// adds 100 to the charges of period 3's period row and of the year-to-date rows of periods 3 to 5.
// It then adds 100 to the balance of period 3's period row and of the opening and period rows of
// periods 4 and 5. Period 3's opening row keeps the balance from before the document.
void Merger::merge_into_existing_period(const MergedRow& row, DocumentClass cls) {
  const YearPeriod p = row.period;
  const int64_t index = index_of(p);
  // The movement: the period row, the year-to-date row, and the year-to-date
  // rows of the year after it.
  work_.update(
      row.line.id,
      [&](const WorkRow& r) {
        // Year-to-date rows of later years are left alone because their amounts start again each
        // year.
        return (r.period == p && r.type == kPeriodRow) || (r.period == p && r.type == kYearToDateRow) ||
               (index_of(r.period) > index && r.type == kYearToDateRow && r.period.year == p.year);
      },
      [&](WorkRow& r) { add_movement(cls, row.amount, r); });
  // The balance: the period row and every later opening and period row.
  work_.update(
      row.line.id,
      [&](const WorkRow& r) {
        return (r.period == p && r.type == kPeriodRow) || (index_of(r.period) > index && r.type < kYearToDateRow);
      },
      [&](WorkRow& r) { add_to_balance(cls, row.amount, r); });
}

// Looks first in the work table and only falls back to the closed balances when the line has no
// earlier period row there; an output that nothing is found for keeps the value the caller passed
// in.
void Merger::read_opening(const MergedRow& row, frame::MoneyPair& opening, frame::MoneyPair& ytd_charges,
                          frame::MoneyPair& ytd_settlements) {
  const int64_t index = index_of(row.period);
  const WorkRow* earlier = work_.last_period_row(row.line.id, [&](YearPeriod p) { return index_of(p) < index; });
  if (earlier) {
    // A gap in the balance rows: the last earlier period carries the balance,
    // and its year-to-date row the amounts of its year.
    opening = earlier->balance;
    // Year-to-date amounts from another year do not carry over, so they stay as passed in.
    if (earlier->period.year != row.period.year) return;
    const WorkRow* ytd = work_.find(row.line.id, earlier->period, kYearToDateRow);
    if (!ytd) return;
    ytd_charges = ytd->charges;
    ytd_settlements = ytd->settlements;
    return;
  }
  // The line's own column: a department or employee line is not a contact.
  std::string line_condition;
  switch (scope_.options.line_kind) {
    case LineKind::Customer: line_condition = " and FCustomer="; break;
    case LineKind::Department: line_condition = " and b.FDepartment="; break;
    case LineKind::Employee: line_condition = " and b.FEmployee="; break;
  }
  // Reads only the closed periods before the document's period that the before-start filter
  // allows, ordered by year and period, so the last row holds the latest end balance.
  const db::Rowset balances = frame::query_rows(
      work_.connection(),
      balance_select(scope_.options.line_kind) + scope_.filter.sql(PeriodScope::BeforeStart) + line_condition +
          sql_int(row.line.id) + "  and " + frame::period_index_sql("FYear", "FPeriod", scope_.periods_per_year) + "<" +
          sql_int(index) + balance_group_by(scope_.options.line_kind) + " order by b.Fyear,b.Fperiod");
  if (balances.rows.empty()) return;
  const BalanceRow last = BalanceRow::read(frame::RowsetColumns(balances), balances.rows.size() - 1);
  opening = last.end_balance;
  // The year-to-date debit and credit stand in for charges and settlements only when that balance
  // row is in the document's year.
  if (last.period.year == row.period.year) {
    ytd_charges = last.ytd_debit;
    ytd_settlements = last.ytd_credit;
  }
}

// Example: an opening of 500 and a settlement of 200 insert a triple with opening 500, settlements
// 200 and closing 300, and the year-to-date settlements grow by 200.
void Merger::merge_into_new_period(const MergedRow& row, DocumentClass cls) {
  frame::MoneyPair opening, ytd_charges, ytd_settlements;
  read_opening(row, opening, ytd_charges, ytd_settlements);

  TripleAmounts triple;
  triple.opening = opening;
  switch (cls) {
    case DocumentClass::Charge:
      triple.charges = row.amount;
      triple.closing = opening + row.amount;
      ytd_charges += row.amount;
      break;
    case DocumentClass::ReversingCharge:
      triple.charges = -row.amount;
      triple.closing = opening - row.amount;
      ytd_charges -= row.amount;
      break;
    default:
      triple.settlements = row.amount;
      triple.closing = opening - row.amount;
      ytd_settlements += row.amount;
      break;
  }
  triple.ytd_charges = ytd_charges;
  triple.ytd_settlements = ytd_settlements;
  work_.insert_triple(row.line, row.period, triple);

  // The year-to-date update runs before fill_after, so the triples it inserts, whose year-to-date
  // amounts already hold the document, are not raised a second time.
  const int64_t index = index_of(row.period);
  auto later = [&](const WorkRow& r) { return index_of(r.period) > index; };
  // Year-to-date rows of the year that were there before this document.
  work_.update(
      row.line.id,
      [&](const WorkRow& r) { return later(r) && r.type == kYearToDateRow && r.period.year == row.period.year; },
      [&](WorkRow& r) { add_movement(cls, row.amount, r); });
  // The filled periods start from the balance before the document, because the update below adds
  // the document to them as it does to every other later balance.
  fill_after(row.line, row.period, opening, ytd_charges, ytd_settlements);
  // Every later balance, the rows just filled included.
  work_.update(
      row.line.id, [&](const WorkRow& r) { return later(r) && r.type < kYearToDateRow; },
      [&](WorkRow& r) { add_to_balance(cls, row.amount, r); });
}

// The year check comes before the skip of an existing period, so the year-to-date amounts are
// reset at a year change even when the new year's first period already has a triple.
void Merger::fill_after(const LedgerLine& line, YearPeriod after, frame::MoneyPair balance,
                        frame::MoneyPair ytd_charges, frame::MoneyPair ytd_settlements) {
  int32_t year = after.year;
  for (YearPeriod p = next_period(after, scope_.period_count); p <= scope_.end;
       p = next_period(p, scope_.period_count)) {
    if (p.year != year) {
      year = p.year;
      ytd_charges = {};
      ytd_settlements = {};
    }
    if (work_.has_period(line.id, p)) continue;
    // A filled period has no movement, so its opening and closing are the same balance.
    TripleAmounts triple;
    triple.opening = balance;
    triple.closing = balance;
    triple.ytd_charges = ytd_charges;
    triple.ytd_settlements = ytd_settlements;
    work_.insert_triple(line, p, triple);
  }
}

// A document before the start gets no period of its own. It only moves the balances from the start
// on and the year-to-date rows of its own year, and those rows may be none.
void Merger::merge_before_start(const MergedRow& row) {
  const DocumentClass cls = classify_document(row.type);
  if (cls == DocumentClass::Unknown) return;
  const YearPeriod start = scope_.start;
  if (!work_.has_period(row.line.id, start)) {
    // A line without rows at the start gets zero rows from the start on, so
    // that the document reaches every later balance as below.
    work_.insert_triple(row.line, start, TripleAmounts{});
    // The zero rows are then raised by the balance update below, so a line with no rows and a
    // charge of 100 ends with 100 on every opening and period row from the start on.
    fill_after(row.line, start, {}, {}, {});
  }
  // The opening row of the start period is included, since the document comes before it.
  const int64_t start_index = index_of(start);
  work_.update(
      row.line.id, [&](const WorkRow& r) { return index_of(r.period) >= start_index && r.type < kYearToDateRow; },
      [&](WorkRow& r) { add_to_balance(cls, row.amount, r); });
  // A -80 estimate still moves the balances above but not the year-to-date amounts.
  if (row.type != kEstimateWithoutVoucher) {
    work_.update(
        row.line.id, [&](const WorkRow& r) { return r.type == kYearToDateRow && r.period.year == row.period.year; },
        [&](WorkRow& r) { add_movement(cls, row.amount, r); });
  }
}

}  // namespace

// Builds the grouped query of documents in the range. The main part takes t_rp_contact rows that
// are not initial, that belong to the side's FType list and that pass the status test. On the
// payable side with estimates, it adds stock-bill entries vouchered in t_MakeVouchTemp, marked
// FType 80.
std::string in_range_document_query(const MergeScope& s) {
  const GenLdgOptions& o = s.options;
  const std::string b_index = frame::period_index_sql("b.FYear", "b.FPeriod", s.periods_per_year);
  const std::string current = sql_int(frame::period_index(s.current.year, s.current.period, s.periods_per_year));
  const std::string range = s.filter.sql(PeriodScope::InRange);
  std::string q = " select b.FYear,b.FPeriod,b.FType," + line_column_select(o.line_kind) + " b.FAmount,b.FAmountFor," +
                  " k.FNumber,k.FName " + " from t_rp_contact b " + range;
  // With unchecked documents included, a row passes when status bits 16 and 1 are both clear, or
  // when bit 1 is set and its period lies after the current one; without them only the second case
  // passes.
  if (o.include_not_check) {
    q += " and (((b.FStatus & 16)=0 and (b.FStatus & 1)<>1)or ((b.FStatus & 1)=1 and (" + b_index + ">" + current +
         "))) ";
  } else {
    q += " and ((b.FStatus & 1)=1 and (" + b_index + ">" + current + ")) ";
  }
  q += " and b.FIsInit=0 ";
  q += " and b.FType in";
  q += s.arp ? "(1,3,5,8,9,101) " : "(2,4,6,9,101) ";
  if (!s.arp && o.include_est) {
    q += " union all ";
    // Multiplying by FTranType/4000 gives the entry the sign of its transaction type: an entry of
    // 250 under -4000 becomes -250.
    q += " select b.Fyear,b.FPeriod,80," + line_column_select(o.line_kind) +
         " isnull(f2.FAmount,0)*b.FType/4000 FAmount,isnull(f2.FAmount,0)*b.FType/4000 FAmountFor, " +
         " k.FNumber,k.FName " +
         " from(select a.FInterID,c.FYear,c.FPeriod,c.FTranType FType,a.FSupplyID FCustomer,isnull(FDeptID,0) "
         "FDepartment,isnull(FEmpID,0) FEmployee," +
         " 8 FItemClassID,0 FRP, isnull(a.FCurrencyID,1)FCurrencyID,c.FVchInterID from icstockBill a " +
         " join t_MakeVouchTemp c on a.FInterID=c.FScBillInterID and c.FVchInterID<>-1 and(c.FtranTYpe=4000 or "
         "c.FtranTYpe=-4000)) b" +
         " join (select FInterID,FAmount from icstockBillEntry)f2  on b.FInterID=f2.FInterID" + range +
         " and b.FVchInterID>0 ";
  }
  // A row whose FAmount is 0 or NULL fails the <> 0 test and is dropped before the sum; the rest
  // are summed per line, period and type.
  return "select b.FCustomer,b.FNumber,b.FName,b.FYear,b.Fperiod,sum(isnull(b.FAmount,0)) "
         "FAmount,sum(isnull(b.FAmountFor,0)) FAmountFor,FType from (" +
         q +
         ")b where b.FAmount<>0 group by b.FCustomer,FNumber,FName,b.FYear,b.Fperiod,b.FType order by "
         "b.FNumber,b.FYear,b.FPeriod ";
}

// Returns an empty string when neither part applies, that is when unchecked documents are excluded
// and there are no payable-side estimates; merge_documents_before_start then does nothing.
std::string before_start_document_query(const MergeScope& s) {
  const GenLdgOptions& o = s.options;
  std::string parts;
  if (o.include_not_check) {
    parts += " select b.Fyear,b.FPeriod,b.FType, " + line_column_select(o.line_kind) + " b.FAmount,b.FAmountFor, " +
             " k.FNumber,k.FName " + " from t_rp_contact b " + s.filter.sql(PeriodScope::BeforeStart) +
             " and(b.FStatus &16)=0 and (b.FStatus &1)<>1";
  }
  if (!s.arp && o.include_est) {
    if (!parts.empty()) parts += " union all ";
    // Estimates with a voucher get FType 80 and the rest -80; this part uses the
    // BeforeStartOrUnvouchered filter and keeps bills whose FVchInterID is above 0 or equals -1.
    parts += " select b.Fyear,b.FPeriod,(case when b.FVChInterID>0 then 80 else -80 end)FType, " +
             line_column_select(o.line_kind) +
             " isnull(f2.FAmount,0)*b.FType/4000 FAmount,isnull(f2.FAmount,0)*b.FType/4000 FAmountFor, " +
             " k.FNumber,k.FName " +
             " from(select a.FInterID,c.FYear,c.FPeriod,c.FTranType FType,a.FSupplyID FCustomer,FDeptID "
             "FDepartment,FEmpID FEmployee," +
             " 8 FItemClassID,0 FRP,  isnull(a.FCurrencyID,1)FCurrencyID,c.FVchInterID from icstockBill a " +
             " join t_MakeVouchTemp c on a.FInterID=c.FScBillInterID and(c.FtranTYpe=4000 or c.FtranTYpe=-4000)) b" +
             " join (select FInterID,FAmount from icstockBillEntry)f2  on b.FInterID=f2.FInterID" +
             s.filter.sql(PeriodScope::BeforeStartOrUnvouchered) + " and (b.FVchInterID>0 or b.FVchInterID=-1)";
  }
  if (parts.empty()) return {};
  return "select b.FCustomer,b.FNumber,b.FName,FYear,FPeriod,FType,sum(isnull(b.FAmount,0)) "
         "FAmount,sum(isnull(b.FAmountFor,0)) FAmountFor from (" +
         parts + ")b group by b.FCustomer,b.FNumber,b.FName,FType,FYear,FPeriod order by b.FNumber ";
}

// The checked counterpart: before-start documents with status bit 1 set and a period after the
// current one, from the side's FType list and not initial.
std::string checked_before_start_document_query(const MergeScope& s) {
  const GenLdgOptions& o = s.options;
  const std::string b_index = frame::period_index_sql("b.FYear", "b.FPeriod", s.periods_per_year);
  const std::string current = sql_int(frame::period_index(s.current.year, s.current.period, s.periods_per_year));
  std::string q = " select b.FYear,b.FPeriod,b.FType," + line_column_select(o.line_kind) + " b.FAmount,b.FAmountFor," +
                  " k.FNumber,k.FName " + " from t_rp_contact b " + s.filter.sql(PeriodScope::BeforeStart) +
                  " and ((b.FStatus & 1)=1 and (" + b_index + ">" + current + ")) " + " and b.FIsInit=0 " +
                  " and b.FType in" + (s.arp ? "(1,3,5,8,9,101) " : "(2,4,6,9,101) ");
  return "select b.FCustomer,b.FNumber,b.FName,FYear,FPeriod,FType,sum(isnull(b.FAmount,0)) "
         "FAmount,sum(isnull(b.FAmountFor,0)) FAmountFor from (" +
         q + ")b group by b.FCustomer,b.FNumber,b.FName,FType,FYear,FPeriod order by b.FNumber ";
}

// Each entry point reads every row of its query before the first merge, whose balance lookups run
// on the same connection.
void merge_checked_documents_before_start(GenLdgWorkTable& work, const MergeScope& scope) {
  const std::vector<MergedRow> rows =
      read_merged_rows(frame::query_rows(work.connection(), checked_before_start_document_query(scope)));
  Merger merger(work, scope);
  for (const MergedRow& row : rows) merger.merge_before_start(row);
}

// Rows arrive in number, year and period order, so each line's periods are merged from the
// earliest to the latest.
void merge_documents_in_range(GenLdgWorkTable& work, const MergeScope& scope) {
  const std::vector<MergedRow> rows =
      read_merged_rows(frame::query_rows(work.connection(), in_range_document_query(scope)));
  Merger merger(work, scope);
  for (const MergedRow& row : rows) merger.merge_in_range(row);
}

void merge_documents_before_start(GenLdgWorkTable& work, const MergeScope& scope) {
  const std::string query = before_start_document_query(scope);
  if (query.empty()) return;
  const std::vector<MergedRow> rows = read_merged_rows(frame::query_rows(work.connection(), query));
  Merger merger(work, scope);
  for (const MergedRow& row : rows) merger.merge_before_start(row);
}

}  // namespace qomar::ledgers
