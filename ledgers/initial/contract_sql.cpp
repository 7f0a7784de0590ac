/*
 * Builds, as text, the SQL of the Contract form of the initial-balance ledger. The inner query D
 * covers the initial documents of one side with four derived amounts, and W filters D under its
 * alias k. Fill statements put grouped or listed rows and then total rows into a # work table, and
 * a final SELECT reads it back in order. contract_statements bundles these pieces. The fill
 * statements must run in order, because the total insert writes into the table that the first
 * statement creates.
 */
#include "ledgers/initial/contract_sql.h"

#include "frame/sql_literals.h"

namespace qomar::ledgers {

namespace {

using frame::sql_escape;
using frame::sql_int;

// An amount column of `a` in the report currency: rounded to the chosen
// currency's scale, or converted into the local currency by the document
// currency's rate and operator.
std::string amount(const InitialOptions& o, const std::string& column) {
  // With one currency chosen, amounts stay in that currency and are only rounded to its FScale:
  // 12.345 at scale 2 gives 12.35.
  if (o.currency_selected()) return " round(a." + column + ",c.FScale)";
  // Otherwise each amount is converted by the document currency's row c. FOperator '*' multiplies
  // by FExchangeRate, and any other operator divides. For example, 100 at rate 6.5 gives 650 with
  // '*' and 15.38 at scale 2 otherwise.
  return " Case c.FOperator When '*' then round(a." + column + "*c.FExchangeRate,c.FScale)\r\n else round(a." + column +
         "/c.FExchangeRate,c.FScale) end";
}

// Derives the four report amounts per document. Advances count negatively in the occurred and
// initial amounts. The due amount keeps bills of this year and every advance. The settled amount
// is the occurred amount for an advance of this year and the document's own received amount for
// any bill. Classes in neither list keep a positive occurred amount and 0 elsewhere.
std::string amounts(const InitialOptions& o, const InitialClasses& c) {
  const std::string& adv = c.advance;
  const std::string& deb = c.bills;
  std::string sql;
  sql += " case when a.FClassTypeID=" + adv + " then (" + amount(o, "FOccAmountFor") + ")*(-1) else " +
         amount(o, "FOccAmountFor") + " end as FOccAmountFor,\r\n";
  sql += " case when (a.FClassTypeID in(" + deb + ") and a.FThisYear=1)  or (a.FClassTypeID= " + adv + ") then " +
         amount(o, "FOccAmountFor") + " else 0 end as FMustReceiveAmountFor,\r\n";
  sql += " case when a.FClassTypeID= " + adv + " and a.FThisYear=1  then " + amount(o, "FOccAmountFor") +
         " when a.FClassTypeID in(" + deb + ") then " + amount(o, "FReceiveAmountFor") +
         " else 0 end as FReceiveAmountFor,\r\n";
  // For example, FAmountFor 500 gives FInitAmountFor 500 for a bill and -500 for an advance.
  sql += " case when a.FClassTypeID in(" + deb + ") then " + amount(o, "FAmountFor") + " when a.FClassTypeID= " + adv +
         " then (" + amount(o, "FAmountFor") + ")*-1 else 0 end as FInitAmountFor\r\n";
  return sql;
}

// Escaping before quoting keeps an apostrophe in the caption from closing the literal early.
std::string quoted(const std::string& caption) { return "'" + sql_escape(caption) + "'"; }

// Other classes sort last by their caption.
std::string bill_type_case(const InitialSqlParts& p) {
  return initial_kind_caption_sql(p.language, "'" + std::string(100, 'z') + "'");
}

// The same arp flag that picks the class lists in initial_classes picks FRP 1 or 0 here, so D and
// its amount cases always describe one side.
std::string side(const InitialSqlParts& p) { return std::string(" and a.FRP=") + (p.arp ? "1" : "0"); }

// Shared by the grouped insert and the total insert of the summary, so per-contact rows and the
// total row sum the same four columns.
std::string amount_sums() {
  return "Sum(k.FOccAmountFor) as FOccAmountFor, Sum(k.FMustReceiveAmountFor) as FMustReceiveAmountFor,"
         "Sum(k.FReceiveAmountFor) as FReceiveAmountFor, Sum(k.FInitAmountFor) as FInitAmountFor";
}

// " Order by FSumSort" and the chosen column; the number tells contacts of
// one name apart, the id keeps the order of equal rows fixed.
std::string order_by(const InitialOptions& o, const char* last) {
  // FSumSort comes first, so rows with 0 come before total rows with 101. SortBy 2 gives " Order
  // by FSumSort,FOccAmountFor,FNumber,FComID". Both SortBy 0 and an unknown SortBy give " Order by
  // FSumSort,FNumber,FComID".
  std::string sql = " Order by FSumSort";
  if (!o.sort_column.empty()) sql += "," + o.sort_column;
  if (o.sort_column != "FNumber") sql += ",FNumber";
  return sql + "," + last;
}

}  // namespace

// Summary joins in the WHERE clause, so a document without a matching item or currency row drops
// out. Detail left-joins currency, department, employee and account, so such documents stay, and
// it appends the row-access FROM and WHERE parts. Neither adds option filters; callers wrap the
// text as k and apply W.
std::string initial_documents_sql(InitLdgKind kind, const InitialOptions& o, const InitialSqlParts& p) {
  const InitialClasses c = initial_classes(p.arp);
  std::string sql;
  if (kind == InitLdgKind::Summary) {
    sql +=
        " select a.FItemClassID,a.FComID,a.FDepID,a.FEmpID,a.FAccountID,a.FCurrencyID,b.FNumber,b.FName as "
        "ItemName,c.FName as FCurrencyName,c.FScale,c.FExchangeRate,c.FOperator,\r\n";
    sql += amounts(o, c);
    sql += " from t_rp_begdata a, t_item b ,t_currency c\r\n";
    sql += " Where b.FItemClassID = a.FItemClassID And a.FComID = b.FItemID And a.FCurrencyID = c.FCurrencyID";
    sql += side(p) + "\r\n";
    return sql;
  }
  sql +=
      " select a.FInterID,a.FClassTypeID,a.FItemClassID,a.FComID,a.FDepID,a.FEmpID,a.FAccountID,a.FCurrencyID,"
      "b.FNumber,b.FName as ItemName,c.FName as FCurrencyName,c.FScale,c.FExchangeRate,c.FOperator,\r\n";
  sql += " d.FNumber as DeptNumber,d.FName as DeptName,e.FNumber as EmpNumber,e.FName as EmpName,\r\n";
  // The caption CASE ends with a comma of its own, so it fits between the employee columns and
  // FBillNo.
  sql += bill_type_case(p);
  sql += " a.FBillNo,a.FDate,a.FFincDate,f.FNumber as AccountNumber,f.FName as AccountName,\r\n";
  sql += " a.FExplanation,\r\n";
  sql += amounts(o, c);
  sql += " from t_rp_begdata a\r\n";
  sql += " join t_item b on a.FComID = b.FItemID \r\n";
  sql += " left join t_currency c on a.FCurrencyID = c.FCurrencyID\r\n";
  sql += " left join t_item d on a.FDepID=d.FItemID\r\n";
  sql += " left join t_item e on a.FEmpID=e.FItemID\r\n";
  sql += " left join t_account f on a.FAccountID=f.FAccountID\r\n";
  sql += p.access_from;
  // "1=1" lets side(p) and access_where both start with " and".
  sql += " where 1=1 " + side(p) + p.access_where;
  return sql;
}

// Builds W. Each bound is added only when its option is above 0, so 0 or a negative value leaves
// that side open. For example, contact_from 5 with contact_to 0 adds only " And k.FComID >=5".
std::string initial_filter_sql(const InitialOptions& o) {
  std::string sql;
  auto bound = [&sql](const char* condition, int32_t value) {
    if (value > 0) sql += std::string(condition) + sql_int(value);
  };
  bound(" And k.FItemClassID = ", o.item_class_id);
  bound(" And k.FComID >=", o.contact_from);
  bound(" And k.FComID <=", o.contact_to);
  bound(" And k.FDepID >=", o.department_from);
  bound(" And k.FDepID <=", o.department_to);
  bound(" And k.FEmpID >=", o.employee_from);
  bound(" And k.FEmpID <=", o.employee_to);
  bound(" And k.FAccountID >=", o.account_from);
  bound(" And k.FAccountID <=", o.account_to);
  bound(" And k.FCurrencyID =", o.currency_id);
  const std::string bounded = o.bound_bill_amount ? "k.FOccAmountFor" : "k.FMustReceiveAmountFor";
  // An amount bound is applied only above zero. With the default bBillAmt, AmtMax 1000 and AmtMin
  // 0 add only an upper bound on k.FOccAmountFor.
  if (Currency{} < o.amount_max) sql += " And " + bounded + " <=" + frame::sql_money(o.amount_max);
  if (Currency{} < o.amount_min) sql += " And " + bounded + " >=" + frame::sql_money(o.amount_min);
  return sql;
}

namespace {

// Groups D per contact into #tempInitGenTable, with FSumSort 0 on every row. When one currency is
// chosen, its name, id and scale join both the select list and the GROUP BY, so the two lists must
// change together.
std::string general_table_sql(const InitialOptions& o, const InitialSqlParts& p) {
  const bool currency = o.currency_selected();
  std::string sql = "select k.FNumber, k.ItemName,k.FItemClassID,k.FComID,0 as FSumSort,";
  if (currency) sql += "k.FCurrencyName,k.FCurrencyID,k.FScale,";
  sql += amount_sums();
  sql += " into #tempInitGenTable From (\r\n" + initial_documents_sql(InitLdgKind::Summary, o, p) +
         "\r\n ) k Where 1=1 " + initial_filter_sql(o) + "\r\n";
  sql += " Group by k.FNumber, k.ItemName, k.FItemClassID,k.FComID";
  if (currency) sql += ",k.FCurrencyName,k.FCurrencyID,k.FScale";
  return sql;
}

std::string general_total_sql(const InitialOptions& o, const InitialSqlParts& p) {
  // Appends one grand-total row over the same D and W. The insert fills columns by position: ''
  // and the caption go to FNumber and ItemName, zeros to the class and contact, and 101 to
  // FSumSort. The three currency literals are added only when the table was created with those
  // columns.
  std::string sql = " Insert into #tempInitGenTable \r\nselect '', " + quoted(p.total_caption) + ",0,0,101,\r\n";
  if (o.currency_selected()) sql += "'',0,0,";
  sql += amount_sums() + "\r\n";
  sql += " From (" + initial_documents_sql(InitLdgKind::Summary, o, p) + " ) k Where 1=1 " + initial_filter_sql(o);
  return sql;
}

// Selects the currency columns only when the work table has them. When no currency is chosen, the
// reader leaves them out of the typed recordset.
std::string general_result_sql(const InitialOptions& o) {
  std::string sql = "Select FNumber, ItemName, ";
  if (o.currency_selected()) sql += "FCurrencyName,FCurrencyID,";
  sql +=
      "FItemClassID,FComID,FSumSort,FOccAmountFor,FMustReceiveAmountFor,FReceiveAmountFor,FInitAmountFor From "
      "#tempInitGenTable";
  return sql + order_by(o, "FComID");
}

// Unlike the summary table, the detail work table always has the currency columns, so its total
// insert and result select use fixed column lists.
std::string subsidiary_table_sql(const InitialOptions& o, const InitialSqlParts& p) {
  std::string sql =
      "select k.FInterID,k.FClassTypeID,k.FNumber, k.ItemName,k.DeptNumber,k.DeptName,k.EmpNumber,k.EmpName,"
      "k.FBillType,k.FBillNo,"
      "k.FDate,k.FFincDate,k.AccountNumber,k.AccountName,k.FExplanation,k.FComID,0 as FSumSort,"
      "k.FCurrencyName,k.FCurrencyID,k.FScale,"
      "k.FOccAmountFor, k.FMustReceiveAmountFor,k.FReceiveAmountFor, k.FInitAmountFor"
      " into #tempInitSubTable From (\r\n";
  sql += initial_documents_sql(InitLdgKind::Detail, o, p);
  sql += "\r\n ) k Where 1=1 " + initial_filter_sql(o);
  return sql;
}

std::string subsidiary_totals_sql(const InitialOptions& o, const InitialSqlParts& p) {
  // Each contact's total carries the contact, so a reader can tell them apart.
  std::string sql = " Insert into #tempInitSubTable \r\n select 0,0,max(k.FNumber), max(k.ItemName),'','','','',";
  sql += quoted(p.total_caption) + ",'',NULL,NULL,'',";
  // FSumSort 101 marks the totals, so order_by places them after every document row. The currency
  // columns get '', 0 and 0.
  sql += " '','',k.FComID,101,'',0,0,sum(k.FOccAmountFor), sum(k.FMustReceiveAmountFor),";
  sql += " Sum (k.FReceiveAmountFor), Sum(k.FInitAmountFor)";
  sql +=
      " From (" + initial_documents_sql(InitLdgKind::Detail, o, p) + " ) k Where 1=1 " + initial_filter_sql(o) + "\r\n";
  // A contact gets a total row only if some of its documents pass W.
  sql += " Group by k.FComID";
  return sql;
}

std::string subsidiary_result_sql(const InitialOptions& o) {
  std::string sql =
      "select FInterID,FClassTypeID,FNumber, ItemName,DeptNumber,DeptName,EmpNumber,EmpName,FBillType,FBillNo,"
      "FDate,FFincDate,AccountNumber,AccountName,FExplanation,FComID,FSumSort,"
      "FCurrencyName,FCurrencyID,FScale,"
      "FOccAmountFor, FMustReceiveAmountFor,FReceiveAmountFor, FInitAmountFor From #tempInitSubTable";
  // All total rows carry FInterID 0, so among them only the sort column and FNumber decide the
  // order.
  return sql + order_by(o, "FInterID");
}

}  // namespace

// The table-creating statement comes before the total insert. The work table name is returned so
// the caller can drop the table around the run.
InitLdgStatements contract_statements(InitLdgKind kind, const InitialOptions& o, const InitialSqlParts& p) {
  if (kind == InitLdgKind::Summary) {
    return {{general_table_sql(o, p), general_total_sql(o, p)}, general_result_sql(o), "#tempInitGenTable"};
  }
  return {{subsidiary_table_sql(o, p), subsidiary_totals_sql(o, p)}, subsidiary_result_sql(o), "#tempInitSubTable"};
}

}  // namespace qomar::ledgers
