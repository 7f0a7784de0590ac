/*
 * Adds to the ledger's opening rows in #tempSubTable what the balance table lacks, and sets the
 * year-to-date values those rows carry. add_unbooked_openings fills #TempInitForSubTable from up
 * to four sources: documents before the start, estimates, processing costs and settlement lines.
 * It then adds that table to the existing opening rows, or builds the opening row from it.
 * set_opening_year_to_date sums year-to-date debit and credit from the balance table and related
 * sources, subtracts the documents the ledger lists itself, and writes the result.
 * settlement_lines builds the check-info source that both functions use.
 */
#include "contracts/subsidiary/opening_flow.h"

#include "contracts/subsidiary/opening.h"
#include "contracts/subsidiary/stock_sources.h"
#include "frame/caption.h"
#include "frame/money_pair.h"
#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "frame/sql_literals.h"
#include "frame/temp_table.h"

namespace qomar::contracts {

// Alias "K" matches the ")K" that closes every insert head, so the check-info SELECT can sit
// inside the same derived table as the other sources.
CheckInfoSource settlement_lines(const frame::ReportCall& call, bool arp, const ContractSubLdgOptions& o,
                                 const std::string& filter) {
  CheckInfoSource lines;
  lines.receivable = arp;
  lines.filter = filter;
  lines.alias = "K";
  lines.account_from = o.account_from;
  lines.account_to = o.account_to;
  lines.number_caption = frame::GetCaption("核销序号:", call.language);
  return lines;
}

void add_unbooked_openings(db::Connection& cn, const frame::ReportCall& call, const ContractSubLdgOptions& o,
                           const SubLdgSqlParts& p, const SubLdgFilters& f, bool settlement_lines_count,
                           const std::optional<SourceOptions>& stock) {
  cn.execute(create_init_table_sql());
  // Only whether #tempSubTable has any row matters. It decides the filters below and whether the
  // init amounts are added to existing rows or make a new one.
  const bool has_rows = frame::query_first_value(cn, "Select 1 from #tempSubTable").has_value();
  // With opening rows their contacts are known; without, the one contact of
  // "sItemNoStart" opens the ledger.
  const std::string contact = " Where k.FNumber='" + frame::sql_escape(o.item_from) + "'";
  // With no access restriction this stays empty and nothing follows ")K". Otherwise "1=1" gives
  // the restriction's leading AND a WHERE to attach to.
  const std::string access_only = p.access_where.empty() ? "" : " Where 1=1" + p.access_where;
  // Documents before the start are gathered only when every bill type is listed.
  if (o.bill_type == SubBillType::kAll) {
    cn.execute(init_insert_head() + documents_before_start_source(o, p, f.documents_before_start) + " )K" +
               p.access_from + (has_rows ? access_only : contact + p.access_where));
  }
  // Estimates and processing costs apply only in period mode and only when stock source options
  // were given.
  if (stock && o.mode == SubRangeMode::kPeriod) {
    const auto add = [&](const std::string& source) {
      cn.execute(init_insert_head() + source + " )K" + p.access_from + f.accounts + p.access_where);
    };
    if (o.stock_unbilled)
      add(p.receivable ? stock_unbilled_opening_sql(*stock, false, read_calendar_start(cn))
                       : payable_estimate_opening_source(*stock));
    // Processing costs are a payable-only source.
    if (o.expense && !p.receivable) add(processing_cost_opening_source(*stock));
  }
  if (o.mode == SubRangeMode::kPeriod && settlement_lines_count) {
    CheckInfoSource lines = settlement_lines(call, p.receivable, o, f.settlement_lines_before_start);
    lines.department_columns = true;
    std::string sql = init_insert_head() + build_check_info_sql(cn, lines) + " )K";
    if (has_rows) {
      sql += p.access_from + access_only;
    } else {
      // Settlement lines carry the contact's item id, not its number, so t_item is joined to match
      // "sItemNoStart".
      sql += " join t_item i on k.FCustomer=i.FItemID" + p.access_from + " Where i.FNumber='" +
             frame::sql_escape(o.item_from) + "'" + p.access_where;
    }
    cn.execute(sql);
    // #tempCheckInfo is dropped right after the statement that reads the check-info SELECT.
    frame::DropTempTable(cn, "#tempCheckInfo");
  }
  // This must run last so that every source has been inserted into #TempInitForSubTable first.
  cn.execute(has_rows ? add_init_to_opening_rows_sql() : opening_row_from_init_sql(o, p));
}

void set_opening_year_to_date(db::Connection& cn, const frame::ReportCall& call, const ContractSubLdgOptions& o,
                              const SubLdgSqlParts& p, const SubLdgFilters& f, bool settlement_lines_count) {
  const frame::YearPeriod at = opening_year_to_date_period(p);
  frame::MoneyPair debit, credit;
  // Each query contributes only its first row. An empty result adds nothing, so a source with no
  // data leaves the totals unchanged.
  const auto add = [&](const std::string& sql) {
    const db::Rowset rows = frame::query_rows(cn, sql);
    if (rows.rows.empty()) return;
    const frame::RowsetColumns c(rows);
    debit += c.money_pair(0, "FYtdDebit", "FYtdDebitFor");
    credit += c.money_pair(0, "FYtdCredit", "FYtdCreditFor");
  };
  // The balance, unbooked and settlement-line amounts count only when the opening period falls in
  // the start year. Otherwise debit and credit stay zero before the subtraction below.
  if (at.year == p.start.year) {
    add(balance_year_to_date_sql(p, f.balance_year_to_date));
    if (const std::string sql = unbooked_year_to_date_sql(o, p, f.accounts, at); !sql.empty()) add(sql);
    // Settlement lines are added only when the opening period is the start period itself.
    if (o.mode == SubRangeMode::kPeriod && settlement_lines_count && at == p.start) {
      add(settlement_lines_year_to_date_sql(
          build_check_info_sql(cn, settlement_lines(call, p.receivable, o, f.settlement_lines_of_start))));
      frame::DropTempTable(cn, "#tempCheckInfo");
    }
  }
  const db::Rowset listed = frame::query_rows(cn, documents_of_period_sql(at));
  const frame::RowsetColumns c(listed);
  // The due and settled amounts of period `at` that the ledger already lists are subtracted so
  // they are not counted twice. For example, a year-to-date debit of 500 with 120 due on listed
  // documents writes 380.
  cn.execute(opening_year_to_date_sql(debit - c.money_pair(0, "FMustRPAmount", "FMustRPAmountFor"),
                                      credit - c.money_pair(0, "FRPAmount", "FRPAmountFor")));
}

}  // namespace qomar::contracts
