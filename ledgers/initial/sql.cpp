#include "ledgers/initial/sql.h"

#include "frame/caption.h"
#include "frame/options.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::ledgers {

namespace {

using frame::sql_escape;
using frame::sql_int;

bool is_set(const std::string& text) { return !trim(text).empty(); }

// The four amount columns, each on its own line. With a currency the
// transaction-currency columns rounded to its scale, else the local ones
// rounded to the local decimal places.
std::string amount_columns(const InitLdgOptions& o, const InitLdgSqlParts& parts) {
  const std::string bills = parts.arp ? "1000500,1000501,1000520" : "1000502,1000503,1000521";
  const std::string advance = parts.arp ? "1000510" : "1000511";
  const std::string suffix = o.currency_selected() ? "For" : "";
  const std::string scale = o.currency_selected() ? "c.FScale" : sql_int(parts.local_scale);
  const std::string is_bill = " When a.FClassTypeID in(" + bills + ") Then ";
  const std::string is_advance = " When a.FClassTypeID in(" + advance + ") Then ";
  auto col = [&](const char* name) { return "a." + std::string(name) + suffix; };
  auto this_year = [&](const char* name) { return "(Case When a.FThisYear=1 Then " + col(name) + " Else 0 End)"; };
  auto column = [&](const std::string& bill, const std::string& advance_value, const std::string& other,
                    const char* name) {
    return " Round(Case" + is_bill + bill + is_advance + advance_value + " Else " + other + " End," + scale + ") as " +
           name;
  };
  std::string sql;
  sql += column(col("FOccAmount"), "-" + col("FOccAmount"), col("FOccAmount"), "FOccAmountFor") + ",\r\n";
  sql += column(this_year("FOccAmount"), col("FReceiveAmount"), "0", "FMustReceiveAmountFor") + ",\r\n";
  sql += column(col("FReceiveAmount"), this_year("FOccAmount"), "0", "FReceiveAmountFor") + ",\r\n";
  sql += column(col("FAmount"), "-" + col("FAmount"), "0", "FInitAmountFor") + "\r\n";
  return sql;
}

std::string kind_caption_column(const InitLdgSqlParts& parts) {
  auto caption = [&](const char* text) { return sql_escape(frame::GetCaption(text, parts.language)); };
  std::string sql = " Case a.FClassTypeID";
  sql += " When 1000500 then '" + caption("销售普通发票") + "'";
  sql += " when 1000501 then '" + caption("销售增值税发票") + "'";
  sql += " when 1000502 then '" + caption("采购普通发票") + "'";
  sql += " when 1000503 then '" + caption("采购增值税发票") + "'";
  sql += " when 1000510 then '" + caption("预收单") + "'";
  sql += " when 1000511 then '" + caption("预付单") + "'";
  sql += " when 1000520 then '" + caption("其他应收单") + "'";
  sql += " when 1000521 then '" + caption("其他应付单") + "'";
  sql += " Else ''";
  sql += " End as FBillType, a.FBillNo,a.FDate,a.FFincDate,f.FNumber as AccountNumber,f.FName as AccountName,";
  return sql;
}

}  // namespace

InitLdgOptions read_init_ldg_options(const Dictionary& prop, bool summary) {
  InitLdgOptions o;
  o.item_class_id = frame::option_long(prop, "ItemClassID");
  o.item_from = frame::option_text(prop, "ItemNoStart");
  o.item_to = frame::option_text(prop, "ItemNoEnd");
  o.department_from = frame::option_text(prop, "DeptNoStart");
  o.department_to = frame::option_text(prop, "DeptNoEnd");
  o.employee_from = frame::option_text(prop, "EmpNoStart");
  o.employee_to = frame::option_text(prop, "EmpNoEnd");
  o.account_from = frame::option_text(prop, "AccountStart");
  o.account_to = frame::option_text(prop, "AccountEnd");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  o.sort_by = frame::option_long(prop, "SortBy");
  o.bill_amount = frame::option_bool(prop, "bBillAmt", true);
  o.amount_max = frame::option_currency(prop, "AmtMax");
  o.amount_min = frame::option_currency(prop, "AmtMin");
  o.no_account = frame::option_bool(prop, "chkNoAcct");
  o.query_by_amount = frame::option_bool(prop, "QueryByAmt", summary);
  return o;
}

std::string init_inner_select(InitLdgKind kind, const InitLdgOptions& o, const InitLdgSqlParts& parts) {
  std::string sql;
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
    sql += " LEFT JOIN t_item d ON a.FDepID = d.FItemID ";
    sql += " LEFT JOIN t_item e ON a.FEmpID = e.FItemID ";
    sql += " LEFT JOIN t_account f ON a.FAccountID = f.FAccountID ";
  }
  sql += parts.row_access_from;
  sql += " where 1=1 ";
  sql += parts.row_access_where;
  return sql;
}

std::string init_outer_filter(InitLdgKind kind, const InitLdgOptions& o, bool arp) {
  const bool summary = kind == InitLdgKind::Summary;
  std::string sql;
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
  if (o.currency_selected()) sql += " And k.FCurrencyID =" + sql_int(o.currency_id);
  if (o.no_account) sql += " And k.FAccountID =0";
  sql += " And k.Frp =";
  sql += arp ? "1" : "0";
  if (summary) {
    sql +=
        " And Not( k.FOccAmountFor=0 And k.FMustReceiveAmountFor=0 And k.FReceiveAmountFor=0 And "
        "k.FInitAmountFor=0)";
  }
  if (o.query_by_amount) {
    const char* column = o.bill_amount ? "k.FOccAmountFor" : "k.FInitAmountFor";
    sql += " And " + std::string(column) + " <=" + frame::sql_money(o.amount_max);
    sql += " And " + std::string(column) + " >=" + frame::sql_money(o.amount_min);
  }
  return sql;
}

}  // namespace qomar::ledgers
