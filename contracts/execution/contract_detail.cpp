/*
 * Runs the contract-detail statement and returns its rows unchanged, or, when summing by contract
 * is on, copies them into a new recordset with a subtotal row after each run of rows that share a
 * contract number. GetContractDetail opens the call through the report frame and passes it to
 * run_contract_detail. That function reads the options, builds the company and contract filter,
 * queries on an uncommitted connection, then does the subtotal pass. contract_detail_columns fixes
 * the column layout that both reading and writing of the subtotalled result use.
 */
#include "contracts/execution/contract_detail.h"

#include "contracts/execution/contract_detail_sql.h"
#include "contracts/execution/filter.h"
#include "contracts/execution/screen_options.h"
#include "frame/caption.h"
#include "frame/query.h"
#include "frame/scope_filters.h"
#include "platform/object_context.h"
#include "platform/text.h"

namespace qomar::contracts {

namespace {

// The localized caption goes in the contract-number column and the text columns are empty. Total
// is a zero Currency and the date stays empty, so only the invoiced and received sums carry
// values.
ContractDetailRow subtotal_row(const std::string& caption, Currency invoiced, Currency received) {
  return {.number = "",
          .name = "",
          .contract_type = "",
          .contract_name = "",
          .contract_no = caption,
          .currency_name = "",
          .total = Currency(),
          .bill_number = "",
          .invoiced = invoiced,
          .received = received};
}

}  // namespace

// Built once, on the first call, as a function-local static and shared by every later call. The
// trailing number on three columns is an extra argument to column.
const frame::ResultTable<ContractDetailRow>& contract_detail_columns() {
  using frame::column;
  using R = ContractDetailRow;
  static const frame::ResultTable<ContractDetailRow> table = {
      column("FNumber", &R::number),
      column("FName", &R::name, 80),
      column("FContractType", &R::contract_type, 80),
      column("FContractName", &R::contract_name),
      column("FContractNo", &R::contract_no),
      column("FCurrencyName", &R::currency_name, 80),
      column("FTotalAmountFor", &R::total),
      column("FBillNumber", &R::bill_number),
      column("FDate", &R::date),
      column("FAmountFor", &R::invoiced),
      column("FReceiveAmountFor", &R::received),
  };
  return table;
}

std::shared_ptr<Recordset> GetContractDetail(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop) {
  // Votes complete on the current object context before begin_call runs, so the vote is already
  // cast if the call or the query throws.
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetContractDetail", arp);
  return run_contract_detail(call, arp, prop);
}

std::shared_ptr<Recordset> run_contract_detail(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const ContractDetailOptions o = read_contract_detail_options(prop);
  // The company filter is written against alias t1, the contract table in the statement, and
  // merged with the screen options into the where text.
  const std::string filter = detail_contract_filter(
      o, arp, frame::BuildCompanyFilter(call.ds(), o.region, o.trade, "t1", false, "", "", false, true));
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  std::shared_ptr<Recordset> query =
      Recordset::from_rowset(frame::query_rows(*cn, contract_detail_query(o, arp, filter)));
  // The connection is closed as soon as the rows are fetched. With subtotals off, the query
  // recordset is returned as it is.
  cn->close();
  if (!o.sum_by_contract) return query;

  const frame::ResultTable<ContractDetailRow>& columns = contract_detail_columns();
  std::shared_ptr<Recordset> result = columns.make_recordset();
  const std::string caption = frame::GetCaption("小计", call.language);
  std::string previous;
  Currency invoiced;
  Currency received;
  // Rows arrive ordered by t1.FContractNo, so a change of trimmed contract number closes the
  // previous group. Because previous starts empty, no subtotal comes before the first row. For
  // example, rows A, A, B give A, A, subtotal(A), B, then subtotal(B) from the closing step.
  for (const ContractDetailRow& read : columns.read(*query)) {
    const std::string contract = trim(read.contract_no.value_or(""));
    if (contract != previous && !previous.empty()) {
      columns.write(*result, subtotal_row(caption, invoiced, received));
      invoiced = {};
      received = {};
    }
    // Missing texts become empty strings and missing amounts become zero, so every written row has
    // values and the two sums below can dereference invoiced and received. Contract name, contract
    // number and date are written as read.
    ContractDetailRow row = read;
    for (std::optional<std::string>* text :
         {&row.name, &row.number, &row.contract_type, &row.currency_name, &row.bill_number}) {
      if (!*text) *text = "";
    }
    for (std::optional<Currency>* amount : {&row.total, &row.invoiced, &row.received}) {
      if (!*amount) *amount = Currency();
    }
    columns.write(*result, row);
    invoiced += *row.invoiced;
    received += *row.received;
    previous = contract;
  }
  // Closes the last group. It is skipped when no rows were read or the last trimmed contract
  // number was empty.
  if (!previous.empty()) columns.write(*result, subtotal_row(caption, invoiced, received));
  // Puts the cursor on the first row only when there is one.
  if (result->record_count() > 0) result->move_first();
  return result;
}

}  // namespace qomar::contracts
