#include "ledgers/general/result.h"

#include <map>
#include <set>

#include "frame/rowset_columns.h"

namespace qomar::ledgers {

std::vector<GenLdgRow> read_work_rows(const db::Rowset& rowset) {
  frame::RowsetColumns c(rowset);
  std::vector<GenLdgRow> rows;
  rows.reserve(rowset.rows.size());
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    GenLdgRow r;
    r.son_company = c.text(i, "FSonCompany");
    r.year = c.integer(i, "FLngYear");
    r.period = c.integer(i, "FLngPeriod");
    r.line = c.integer(i, "FCustomer");
    r.period_text = c.text(i, "FPeriod");
    r.number = c.text(i, "FNumber");
    r.name = c.text(i, "FName");
    r.explanation = c.text(i, "FExplanation");
    r.charges = c.money_pair(i, "FMustRPAmount", "FMustRPAmountFor");
    r.settlements = c.money_pair(i, "FRPAmount", "FRPAmountFor");
    r.balance = c.money_pair(i, "FEndBalance", "FEndBalanceFor");
    rows.push_back(std::move(r));
  }
  return rows;
}

bool has_two_line_numbers(const std::vector<GenLdgRow>& rows) {
  const std::string* first = nullptr;
  for (const GenLdgRow& row : rows) {
    if (row.number.empty()) continue;
    if (!first) {
      first = &row.number;
    } else if (row.number != *first) {
      return true;
    }
  }
  return false;
}

namespace {

struct PeriodTotal {
  std::string period_text;
  frame::MoneyPair opening;
  frame::MoneyPair charges;
  frame::MoneyPair settlements;
  frame::MoneyPair closing;
  frame::MoneyPair ytd_charges;
  frame::MoneyPair ytd_settlements;
};

}  // namespace

void append_totals(std::vector<GenLdgRow>& rows, const std::string& son_company, const TripleCaptions& captions,
                   const std::string& total_caption) {
  std::map<frame::YearPeriod, PeriodTotal> totals;
  for (std::size_t i = 0; i + 2 < rows.size(); i += 3) {
    const GenLdgRow& opening = rows[i];
    const GenLdgRow& period = rows[i + 1];
    const GenLdgRow& ytd = rows[i + 2];
    PeriodTotal& total = totals[{opening.year, opening.period}];
    total.period_text = opening.period_text;
    total.opening += opening.balance;
    total.charges += period.charges;
    total.settlements += period.settlements;
    total.closing += period.balance;
    total.ytd_charges += ytd.charges;
    total.ytd_settlements += ytd.settlements;
  }
  bool first = true;
  for (const auto& [year_period, total] : totals) {
    GenLdgRow row;
    row.son_company = son_company;
    row.number = "zzzzzzz";
    row.year = year_period.year;
    row.period = year_period.period;
    row.line = 0;

    GenLdgRow opening = row;
    opening.period_text = total.period_text;
    opening.name = first ? total_caption : "";
    opening.explanation = captions.opening;
    opening.balance = total.opening;
    rows.push_back(std::move(opening));

    GenLdgRow period = row;
    period.explanation = captions.period;
    period.charges = total.charges;
    period.settlements = total.settlements;
    period.balance = total.closing;
    rows.push_back(std::move(period));

    GenLdgRow ytd = row;
    ytd.explanation = captions.year_to_date;
    ytd.charges = total.ytd_charges;
    ytd.settlements = total.ytd_settlements;
    rows.push_back(std::move(ytd));
    first = false;
  }
}

void mark_foreign_amounts(std::vector<GenLdgRow>& rows) {
  for (std::size_t i = 0; i + 2 < rows.size(); i += 3) {
    const GenLdgRow& period = rows[i + 1];
    const bool moved = !period.charges.foreign.is_zero() || !period.settlements.foreign.is_zero();
    const Currency settled = period.settlements.foreign;
    const Currency closing = period.balance.foreign;
    for (std::size_t j = i; j < i + 3; ++j) {
      rows[j].disp_rp_amt_for = moved;
      rows[j].disp_amt_for = settled;
      rows[j].disp_end_bal = closing;
    }
  }
}

std::string foreign_amount_filter(bool chk_amt, bool chk_ramt) {
  if (chk_amt && chk_ramt) return " FDispEndBal<>0 and FDispRPAmtFor=true ";
  if (chk_amt) return " FDispRPAmtFor=true ";
  if (chk_ramt) return " FDispEndBal<>0 ";
  return {};
}

std::shared_ptr<Recordset> make_gen_ldg_recordset() {
  auto rs = Recordset::create();
  rs->append_field("FSonCompany", FieldType::Text, 255);
  rs->append_field("FLngYear", FieldType::Integer);
  rs->append_field("FLngPeriod", FieldType::Integer);
  rs->append_field("FCustomer", FieldType::Integer);
  rs->append_field("FPeriod", FieldType::Text, 7);
  rs->append_field("FNumber", FieldType::Text, 255);
  rs->append_field("FName", FieldType::Text, 80);
  rs->append_field("FExplanation", FieldType::Text, 255);
  for (const char* name :
       {"FMustRPAmount", "FMustRPAmountFor", "FRPAmount", "FRPAmountFor", "FEndBalance", "FEndBalanceFor"}) {
    rs->append_field(name, FieldType::Currency);
  }
  rs->append_field("FDispRPAmtFor", FieldType::Boolean, 0, true);
  rs->append_field("FDispAmtFor", FieldType::Currency, 0, true);
  rs->append_field("FDispEndBal", FieldType::Currency, 0, true);
  rs->open();
  return rs;
}

void write_gen_ldg_rows(Recordset& result, const std::vector<GenLdgRow>& rows, bool with_marks) {
  for (const GenLdgRow& row : rows) {
    result.add_new();
    result.set_value("FSonCompany", row.son_company);
    result.set_value("FLngYear", row.year);
    result.set_value("FLngPeriod", row.period);
    result.set_value("FCustomer", row.line);
    result.set_value("FPeriod", row.period_text);
    result.set_value("FNumber", row.number);
    result.set_value("FName", row.name);
    result.set_value("FExplanation", row.explanation);
    result.set_value("FMustRPAmountFor", row.charges.foreign);
    result.set_value("FMustRPAmount", row.charges.local);
    result.set_value("FRPAmount", row.settlements.local);
    result.set_value("FRPAmountFor", row.settlements.foreign);
    result.set_value("FEndBalance", row.balance.local);
    result.set_value("FEndBalanceFor", row.balance.foreign);
    if (with_marks && row.disp_rp_amt_for) {
      result.set_value("FDispRPAmtFor", *row.disp_rp_amt_for);
      result.set_value("FDispAmtFor", *row.disp_amt_for);
      result.set_value("FDispEndBal", *row.disp_end_bal);
    }
    result.update();
  }
}

}  // namespace qomar::ledgers
