/*
 * Builds the SQL Server statements of the summary and detail initial-balance ledgers over
 * t_rp_begdata. init_inner_select yields one row per initial document, with four rounded amount
 * columns. init_outer_filter appends the option conditions on those rows under alias k.
 * summary_statements and detail_statements wrap both into statements that fill a temporary work
 * table, plus a final select that reads it. Total rows are marked through FSumSort so the final
 * select can order them after the rows they sum. The fill statements must run in their returned
 * order, because later ones read rows inserted by earlier ones.
 */
#include "ledgers/initial/sql.h"

#include "frame/caption.h"
#include "frame/sql_literals.h"
#include "ledgers/initial/initial_data.h"
#include "platform/text.h"

namespace qomar::ledgers {

namespace {

using frame::sql_escape;
using frame::sql_int;

// A value of only whitespace counts as unset, so its bound is left out of the filter.
bool is_set(const std::string& text) { return !trim(text).empty(); }

// The four amount columns, each on its own line. With a currency the
// transaction-currency columns rounded to its scale, else the local ones
// rounded to the local decimal places.
std::string amount_columns(const InitLdgOptions& o, const InitLdgSqlParts& parts) {
  // The bill and advance class lists are pasted as text into the IN(...) lists of every Case
  // below.
  const InitialClasses classes = initial_classes(parts.arp);
  const std::string suffix = o.currency_selected() ? "For" : "";
  // With a currency, each row rounds to its own currency's c.FScale. Otherwise every row rounds to
  // the literal local scale, e.g. 2.
  const std::string scale = o.currency_selected() ? "c.FScale" : sql_int(parts.local_scale);
  const std::string is_bill = " When a.FClassTypeID in(" + classes.bills + ") Then ";
  const std::string is_advance = " When a.FClassTypeID in(" + classes.advance + ") Then ";
  // Only the source columns switch. The aliases always end in "For", so the outer filter and the
  // statements read the same names with or without a currency.
  auto col = [&](const char* name) { return "a." + std::string(name) + suffix; };
  auto this_year = [&](const char* name) { return "(Case When a.FThisYear=1 Then " + col(name) + " Else 0 End)"; };
  // Each column reads Round(Case When bill Then … When advance Then … Else … End, scale). For
  // example, an advance with an occurred amount of 500 and FAmount 300 gives FOccAmountFor -500
  // and FInitAmountFor -300.
  auto column = [&](const std::string& bill, const std::string& advance_value, const std::string& other,
                    const char* name) {
    return " Round(Case" + is_bill + bill + is_advance + advance_value + " Else " + other + " End," + scale + ") as " +
           name;
  };
  std::string sql;
  sql += column(col("FOccAmount"), "-" + col("FOccAmount"), col("FOccAmount"), "FOccAmountFor") + ",\r\n";
  // Must-receive takes a bill's occurred amount only when FThisYear=1, an advance's received
  // amount, and 0 for other classes. The next column swaps the two roles.
  sql += column(this_year("FOccAmount"), col("FReceiveAmount"), "0", "FMustReceiveAmountFor") + ",\r\n";
  sql += column(col("FReceiveAmount"), this_year("FOccAmount"), "0", "FReceiveAmountFor") + ",\r\n";
  sql += column(col("FAmount"), "-" + col("FAmount"), "0", "FInitAmountFor") + "\r\n";
  return sql;
}

std::string kind_caption_column(const InitLdgSqlParts& parts) {
  // Besides the kind caption, this supplies the detail's document and account columns. The caption
  // is the only inner column the detail insert can read as k.FBillType. The trailing comma lets
  // a.FExplanation follow.
  return initial_kind_caption_sql(parts.language, "''") +
         " a.FBillNo,a.FDate,a.FFincDate,f.FNumber as AccountNumber,f.FName as AccountName,";
}

}  // namespace

std::string init_inner_select(InitLdgKind kind, const InitLdgOptions& o, const InitLdgSqlParts& parts) {
  std::string sql;
  // The summary select carries ids but no department, employee or account numbers. That is why
  // init_outer_filter uses subqueries on the ids for the summary.
  if (kind == InitLdgKind::Summary) {
    sql +=
        " select a.frp,a.FItemClassID,a.FComID,a.FDepID,a.FEmpID,a.FAccountID,a.FCurrencyID,b.FNumber,"
        "b.FName as ItemName,c.FName as FCurrencyName,c.FScale,c.FExchangeRate,c.FOperator,";
    sql += amount_columns(o, parts);
    sql += " from t_rp_begdata a";
    sql += " join t_item b on a.FComID=b.FItemID";
    sql += " join t_currency c on a.FCurrencyID=c.FCurrencyID";
  } else {
    sql +=
        " select a.frp,a.FInterID,a.FClassTypeID,a.FItemClassID,a.FComID,a.FDepID,a.FEmpID,a.FAccountID,"
        "a.FCurrencyID,b.FNumber,b.FName as ItemName,c.FName as FCurrencyName,c.FScale,c.FExchangeRate,"
        "c.FOperator,";
    sql += " d.FNumber as DeptNumber,d.FName as DeptName,e.FNumber as EmpNumber,e.FName as EmpName,";
    sql += kind_caption_column(parts);
    sql += " a.FExplanation,";
    sql += amount_columns(o, parts);
    sql += " FROM t_rp_begdata a ";
    sql += " JOIN t_item b ON a.FComID = b.FItemID ";
    sql += " JOIN t_currency c ON a.FCurrencyID = c.FCurrencyID ";
    // These LEFT JOINs keep documents that have no department, employee or account; their numbers
    // and names come back NULL.
    sql += " LEFT JOIN t_item d ON a.FDepID = d.FItemID ";
    sql += " LEFT JOIN t_item e ON a.FEmpID = e.FItemID ";
    sql += " LEFT JOIN t_account f ON a.FAccountID = f.FAccountID ";
  }
  sql += parts.row_access_from;
  // "where 1=1" lets row_access_where follow as either an empty string or a fragment starting "
  // and (".
  sql += " where 1=1 ";
  sql += parts.row_access_where;
  return sql;
}

// Range bounds compare numbers as text. For example, an item_from of "1.01" appends " And
// k.FNumber >='1.01'", with the value passed through sql_escape and the closing quote added by the
// lambda.
std::string init_outer_filter(InitLdgKind kind, const InitLdgOptions& o, bool arp) {
  const bool summary = kind == InitLdgKind::Summary;
  std::string sql;
  // An item class of 0 or below means any class.
  if (o.item_class_id > 0) sql += " And k.FItemClassID = " + sql_int(o.item_class_id);
  auto bound = [&](const std::string& value, const char* column, const char* op) {
    if (is_set(value)) sql += std::string(column) + op + sql_escape(value) + "'";
  };
  bound(o.item_from, " And k.FNumber", " >='");
  bound(o.item_to, " And k.FNumber", " <='");
  if (summary) {
    bound(o.department_from, " And (SELECT FNumber FROM t_Item WHERE FItemID = k.FDepID)", " >='");
    bound(o.department_to, " And (SELECT FNumber FROM t_Item WHERE FItemID = k.FDepID)", " <='");
    bound(o.employee_from, " And (SELECT FNumber FROM t_Item WHERE FItemID = k.FEmpID)", " >='");
    bound(o.employee_to, " And (SELECT FNumber FROM t_Item WHERE FItemID = k.FEmpID)", " <='");
    bound(o.account_from, " And (SELECT FNumber FROM t_account WHERE FAccountID = k.FAccountID)", " >='");
    bound(o.account_to, " And (SELECT FNumber FROM t_account WHERE FAccountID = k.FAccountID)", " <='");
  } else {
    bound(o.department_from, " And k.DeptNumber", " >='");
    bound(o.department_to, " And k.DeptNumber", " <='");
    bound(o.employee_from, " And k.EmpNumber", " >='");
    bound(o.employee_to, " And k.EmpNumber", " <='");
    bound(o.account_from, " And k.AccountNumber", " >='");
    bound(o.account_to, " And k.AccountNumber", " <='");
  }
  // Without a currency, rows of every currency stay in and are summed together in local amounts.
  if (o.currency_selected()) sql += " And k.FCurrencyID =" + sql_int(o.currency_id);
  // With no_account, only rows whose FAccountID is 0 remain.
  if (o.no_account) sql += " And k.FAccountID =0";
  sql += " And k.Frp =";
  sql += arp ? "1" : "0";
  // Only the summary drops documents whose four amounts are all 0; the detail keeps them.
  if (summary) {
    sql +=
        " And Not( k.FOccAmountFor=0 And k.FMustReceiveAmountFor=0 And k.FReceiveAmountFor=0 And "
        "k.FInitAmountFor=0)";
  }
  if (o.query_by_amount) {
    // bill_amount picks the occurred amount, otherwise the initial amount. For example, AmtMin 0
    // and AmtMax 1000 with bill_amount keep rows with 0 <= FOccAmountFor <= 1000.
    const char* column = o.bill_amount ? "k.FOccAmountFor" : "k.FInitAmountFor";
    sql += " And " + std::string(column) + " <=" + frame::sql_money(o.amount_max);
    sql += " And " + std::string(column) + " >=" + frame::sql_money(o.amount_min);
  }
  return sql;
}

InitLdgStatements summary_statements(const InitLdgOptions& o, const InitLdgSqlParts& parts) {
  // The inner select and filter are built once but run twice: grouped per contact by the SELECT
  // INTO, and ungrouped by the total insert.
  const std::string inner = init_inner_select(InitLdgKind::Summary, o, parts);
  const std::string filter = init_outer_filter(InitLdgKind::Summary, o, parts.arp);
  const bool currency = o.currency_selected();
  // An empty sort column from initial_sort_column adds no Order by here or in the final select.
  const std::string sort_column = initial_sort_column(o.sort_by);

  // The total insert fills the table by position, so its column list must match this one column
  // for column, including the three currency columns.
  std::string sql = "select k.FNumber, k.ItemName,k.FItemClassID,k.FComID,0 as FSumSort,";
  if (currency) sql += "k.FCurrencyName,k.FCurrencyID,k.FScale,";
  sql += "Sum(k.FOccAmountFor) as FOccAmountFor, ";
  sql += "Sum(k.FMustReceiveAmountFor) as FMustReceiveAmountFor,";
  sql += "Sum(k.FReceiveAmountFor) as FReceiveAmountFor, ";
  sql += "Sum(k.FInitAmountFor) as FInitAmountFor";
  // SELECT INTO creates #tempInitGenTable, so the table must not exist when this runs.
  sql += " into #tempInitGenTable From (" + inner + " ) k Where 1=1 " + filter;
  sql += " Group by k.FNumber, k.ItemName, k.FItemClassID,k.FComID";
  if (currency) sql += ",k.FCurrencyName,k.FCurrencyID,k.FScale";
  // The amounts sort by their sums: `k.FOccAmountFor` would name the inner,
  // ungrouped column, which SQL Server refuses (8127).
  if (!sort_column.empty()) sql += " Order by " + std::string(o.sort_by <= 1 ? "k." : "") + sort_column;

  std::string total = " Insert into #tempInitGenTable ";
  // The localized caption is escaped because it sits inside a quoted literal. It lands in
  // ItemName, with a blank FNumber and FSumSort 101.
  total += "select '', '" + sql_escape(frame::GetCaption("合计", parts.language)) + "',";
  total += "0,0,101,";
  if (currency) total += "'',0,FScale,";
  total += "Sum(k.FOccAmountFor),Sum(k.FMustReceiveAmountFor),Sum(k.FReceiveAmountFor),Sum(k.FInitAmountFor)";
  total += " From (" + inner + " ) k  Where 1=1 " + filter;
  // With a currency, the filter leaves a single FScale, so grouping by it gives one total row and
  // allows FScale in the select list. Without a currency there is no Group by, so exactly one row
  // is inserted, even when nothing matched; its sums are then NULL.
  if (currency) total += " Group by FScale";

  std::string select = "Select FNumber, ItemName, ";
  if (currency) select += "FCurrencyName,FCurrencyID,FScale as FAmountDecimal,";
  select +=
      "FItemClassID,FComID,FSumSort,FOccAmountFor,FMustReceiveAmountFor,FReceiveAmountFor,FInitAmountFor From "
      "#tempInitGenTable ";
  // This also removes a total whose sums are NULL: the NOT of an unknown comparison is not true,
  // so the row is dropped.
  select += " Where Not( FOccAmountFor=0 And FMustReceiveAmountFor=0 And FReceiveAmountFor=0 And FInitAmountFor=0)";
  // The contacts keep the order asked for, ahead of the total.
  select += " Order by FSumSort";
  if (!sort_column.empty()) select += "," + sort_column;
  return {{sql, total}, select, "#tempInitGenTable"};
}

InitLdgStatements detail_statements(const InitLdgOptions& o, const InitLdgSqlParts& parts) {
  // Unlike the summary, the detail creates its table explicitly and then fills it in four steps.
  // Documents go in with FSumSort 0. A subtotal per FComID is built from those rows with FSumSort
  // 101. A grand total is built only from the subtotals, with FSumSort 100 and FComID 999999.
  const bool currency = o.currency_selected();
  // FScale holds either each row's currency scale or the literal local scale, and every later
  // insert repeats the same expression.
  const std::string decimal_places = currency ? "k.FScale" : sql_int(parts.local_scale);

  // The column order here is the positional order that all three inserts follow.
  const char* create_lines[] = {" Create Table #tempInitSubTable(",
                                "   FInterID int default(0), ",
                                "   FClassTypeID int default(0), ",
                                "   FNumber varchar(355), ",
                                "   ItemName varchar(355), ",
                                "   DeptNumber varchar(355), ",
                                "   DeptName varchar(355), ",
                                "   EmpNumber varchar(355), ",
                                "   EmpName varchar(355), ",
                                "   FBillType varchar(355), ",
                                "   FBillNo varchar(355), ",
                                "   FDate datetime, ",
                                "   FFincDate datetime, ",
                                "   AccountNumber varchar(355), ",
                                "   AccountName varchar(355), ",
                                "   FExplanation varchar(355), ",
                                "   FComID int default(0), ",
                                "   FSumSort int default(0), ",
                                "   FCurrencyName varchar(355), ",
                                "   FCurrencyID int default(0), ",
                                "   FScale int default(0), ",
                                "   FOccAmountFor Decimal(28,4), ",
                                "   FMustReceiveAmountFor Decimal(28,4), ",
                                "   FReceiveAmountFor Decimal(28,4), ",
                                "   FInitAmountFor Decimal(28,4)) "};
  std::string create;
  for (const char* line : create_lines) create += std::string(line) + "\r\n";

  std::string insert = "Insert Into #tempInitSubTable ";
  insert +=
      "select k.FInterID,k.FClassTypeID,k.FNumber,k.ItemName,k.DeptNumber,k.DeptName,k.EmpNumber,k.EmpName,"
      "k.FBillType,k.FBillNo,";
  insert += "k.FDate,k.FFincDate,k.AccountNumber,k.AccountName,k.FExplanation,k.FComID,0 as FSumSort,";
  insert += "k.FCurrencyName,k.FCurrencyID,";
  insert += decimal_places;
  insert += ",k.FOccAmountFor, ";
  insert += "k.FMustReceiveAmountFor,";
  insert += "k.FReceiveAmountFor, ";
  insert += "k.FInitAmountFor";
  insert += " From (" + init_inner_select(InitLdgKind::Detail, o, parts) + " ) k Where 1=1 " +
            init_outer_filter(InitLdgKind::Detail, o, parts.arp);

  std::string subtotals = " Insert into #tempInitSubTable ";
  // FNumber and ItemName come from the contact joined on FComID, so max() only carries them
  // through the grouping. The caption goes into the FBillType column.
  subtotals += " select 0,0,max(k.FNumber),max(k.ItemName),'','','','','" +
               sql_escape(frame::GetCaption("小计", parts.language)) + "','',";
  subtotals += " NULL,NULL,'','','',k.FComID,101,'',0,";
  subtotals += decimal_places;
  subtotals += ",";
  subtotals += " sum(FOccAmountFor), ";
  subtotals += " sum(FMustReceiveAmountFor),";
  subtotals += " sum(FReceiveAmountFor), ";
  subtotals += " sum(FInitAmountFor)";
  subtotals += " From #tempInitSubTable k";
  subtotals += " Group by k.FComID";
  // With a currency, decimal_places is the plain column k.FScale, which must then be grouped on.
  if (currency) subtotals += ",k.FScale";

  std::string total = " Insert into #tempInitSubTable ";
  // Taking max(FNumber) and max(ItemName) over all subtotals gives the grand total the largest
  // number and name. It therefore sorts after every contact under either number or name order.
  total += " select 0,0,max(k.FNumber),max(k.ItemName),'','','','','" +
           sql_escape(frame::GetCaption("合计", parts.language)) + "','',";
  total += " NULL,NULL,'','','',999999,100,'',0,";
  total += decimal_places;
  total += ",sum(k.FOccAmountFor), sum(k.FMustReceiveAmountFor),";
  total += " Sum (k.FReceiveAmountFor), Sum(k.FInitAmountFor)";
  total += " From #tempInitSubTable k";
  // Reading only the subtotal rows counts each document once.
  total += " where fsumsort=101";
  if (currency) total += " Group by k.FScale ";

  // Mapping the total's 100 to 9999 orders each contact's documents (0), then its subtotal (101),
  // then the total (9999).
  std::string select =
      "select ItemName as FSortKey_ItemName,FNumber as FSortKey_FNumber,(case when k.fsumsort=100 "
      "then 9999 else k.fsumsort end) as FSortKey_SumSort,";
  // Subtotal and total rows show a blank number and name, while the sort keys keep the real
  // values.
  select +=
      "FInterID,FClassTypeID,(case when fsumsort>0 then '' else FNumber end) as FNumber,(case when fsumsort>0 "
      "then '' else ItemName end) as ItemName,";
  select += "DeptNumber,DeptName,EmpNumber,EmpName,FBillType,FBillNo,";
  select += "FDate,FFincDate,AccountNumber,AccountName,FExplanation,FComID,FSumSort,";
  select += "FCurrencyName,FCurrencyID,FScale as FAmountDecimal,";
  select += "FOccAmountFor, ";
  select += "FMustReceiveAmountFor,";
  select += "FReceiveAmountFor, ";
  select += "FInitAmountFor,";
  select += "FCurrencyName,FCurrencyID";
  select += " From #tempInitSubTable k ";
  select += "Order by ";
  // sort_by 1 orders by name; any other value orders by number.
  select += o.sort_by == 1 ? "FSortKey_ItemName,FSortKey_SumSort" : "FSortKey_FNumber,FSortKey_SumSort";
  switch (o.sort_by) {
    // Sort choices 2 to 5 add an amount column after the row kind. The date and document number
    // follow as the last tie-breakers.
    case 2: select += ",k.FOccAmountFor"; break;
    case 3: select += ",k.FMustReceiveAmountFor"; break;
    case 4: select += ",k.FReceiveAmountFor"; break;
    case 5: select += ",k.FInitAmountFor"; break;
    default: break;
  }
  select += ",k.FDate,k.FBillNo";
  // Order matters: the create runs first, then the documents, the subtotals that read them, and
  // the total that reads the subtotals.
  return {{create, insert, subtotals, total}, select, "#tempInitSubTable"};
}

}  // namespace qomar::ledgers
