/*
 * Maps DocumentAgeRow to the output columns. The table is static, built on first use and shared by
 * every call. Each MoneyPair member gives a local and a foreign column, and the scheme supplies
 * the bucket columns separately.
 */
#include "aging/document/result.h"

namespace qomar::aging {

const frame::ResultTable<DocumentAgeRow>& document_age_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = DocumentAgeRow;
  static const frame::ResultTable<DocumentAgeRow> table = {
      column("FDate", &R::date),
      column("FName", &R::name, 40),
      column("FNumber", &R::number),
      column("FCustomerName", &R::customer_name, 80),
      column("FContractNo", &R::contract_no),
      column("FExplanation", &R::explanation),
      column("FEndBalance", &R::end_balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::end_balance, &MoneyPair::foreign),
      column("FSum", &R::sum, &MoneyPair::local),
      column("FSumFor", &R::sum, &MoneyPair::foreign),
      column("FTag", &R::tag, 20),
  };
  return table;
}

}  // namespace qomar::aging
