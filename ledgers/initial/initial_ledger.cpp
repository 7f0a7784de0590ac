#include "ledgers/initial/initial_ledger.h"

#include <string>
#include <vector>

#include "frame/caption.h"
#include "frame/frame_errors.h"
#include "frame/query.h"
#include "frame/row_access.h"
#include "frame/sql_literals.h"
#include "frame/temp_table.h"
#include "ledgers/initial/sql.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"

namespace qomar::ledgers {

namespace {

using frame::sql_escape;
using frame::sql_int;

constexpr const char* kAmountColumns[] = {"FOccAmountFor", "FMustReceiveAmountFor", "FReceiveAmountFor",
                                          "FInitAmountFor"};

// The decimal places of the local currency (currency 1), which must exist.
int32_t local_scale(db::Connection& cn) {
  const std::optional<Variant> scale =
      frame::query_first_value(cn, "Select FScale from t_Currency Where FCurrencyID=1");
  if (!scale) {
    throw AutomationError(hresult::kNoCurrentRecord, std::string(frame::kLibrarySource),
                          "the local currency (t_Currency FCurrencyID 1) is missing");
  }
  return scale->is_null() ? 0 : scale->to_long("FScale");
}

InitLdgSqlParts sql_parts(const frame::ReportCall& call, bool arp, db::Connection& cn) {
  frame::RowAccessColumns columns;
  columns.department = "FDepID";
  columns.employee = "FEmpID";
  columns.contact = "FComID";
  columns.currency = "FCurrencyID";
  frame::RowAccessRequest request = frame::MakeRowAccessRequest("a", columns);
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(call.ds(), *request.tables, *request.links);

  InitLdgSqlParts parts;
  parts.arp = arp;
  parts.local_scale = local_scale(cn);
  parts.row_access_from = frame::RowAccessFrom(*access);
  parts.row_access_where = frame::RowAccessWhere(*access);
  parts.language = call.language;
  return parts;
}

// The amounts are exact decimals of scale 4 (money): read them as Currency.
std::shared_ptr<Recordset> result_of(std::vector<db::Result> results) {
  for (db::Result& result : results) {
    if (!result.is_rowset) continue;
    for (db::Column& column : result.rowset.columns) {
      for (const char* name : kAmountColumns) {
        if (column.name == name && column.type == db::SqlType::Decimal && column.scale <= 4) {
          column.type = db::SqlType::Money;
          column.precision = 19;
          column.scale = 4;
        }
      }
    }
    return Recordset::from_rowset(result.rowset);
  }
  return Recordset::from_rowset({});
}

// The summary's sort column of "SortBy" (0 to 5), or "" for any other value.
std::string summary_sort_column(int32_t sort_by) {
  switch (sort_by) {
    case 0: return "FNumber";
    case 1: return "ItemName";
    case 2: return "FOccAmountFor";
    case 3: return "FMustReceiveAmountFor";
    case 4: return "FReceiveAmountFor";
    case 5: return "FInitAmountFor";
    default: return {};
  }
}

}  // namespace

std::shared_ptr<Recordset> GetGenInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetGenInitLdg", arp);
  const InitLdgOptions o = read_init_ldg_options(prop, true);
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  const InitLdgSqlParts parts = sql_parts(call, arp, *cn);
  const std::string inner = init_inner_select(InitLdgKind::Summary, o, parts);
  const std::string filter = init_outer_filter(InitLdgKind::Summary, o, arp);
  const bool currency = o.currency_selected();
  const std::string sort_column = summary_sort_column(o.sort_by);

  std::string sql = "select k.FNumber, k.ItemName,k.FItemClassID,k.FComID,0 as FSumSort,";
  if (currency) sql += "k.FCurrencyName,k.FCurrencyID,k.FScale,";
  sql += "Sum(k.FOccAmountFor) as FOccAmountFor, ";
  sql += "Sum(k.FMustReceiveAmountFor) as FMustReceiveAmountFor,";
  sql += "Sum(k.FReceiveAmountFor) as FReceiveAmountFor, ";
  sql += "Sum(k.FInitAmountFor) as FInitAmountFor";
  sql += " into #tempInitGenTable From (" + inner + " ) k Where 1=1 " + filter;
  sql += " Group by k.FNumber, k.ItemName, k.FItemClassID,k.FComID";
  if (currency) sql += ",k.FCurrencyName,k.FCurrencyID,k.FScale";
  if (!sort_column.empty()) sql += " Order by k." + sort_column;
  cn->execute(sql);

  std::string total = " Insert into #tempInitGenTable ";
  total += "select '', '" + sql_escape(frame::GetCaption("合计", call.language)) + "',";
  total += "0,0,101,";
  if (currency) total += "'',0,FScale,";
  total += "Sum(k.FOccAmountFor),Sum(k.FMustReceiveAmountFor),Sum(k.FReceiveAmountFor),Sum(k.FInitAmountFor)";
  total += " From (" + inner + " ) k  Where 1=1 " + filter;
  if (currency) total += " Group by FScale";
  cn->execute(total);

  std::string select = "Select FNumber, ItemName, ";
  if (currency) select += "FCurrencyName,FCurrencyID,FScale as FAmountDecimal,";
  select +=
      "FItemClassID,FComID,FSumSort,FOccAmountFor,FMustReceiveAmountFor,FReceiveAmountFor,FInitAmountFor From "
      "#tempInitGenTable ";
  select += " Where Not( FOccAmountFor=0 And FMustReceiveAmountFor=0 And FReceiveAmountFor=0 And FInitAmountFor=0)";
  // The contacts keep the order asked for, ahead of the total.
  select += " Order by FSumSort";
  if (!sort_column.empty()) select += "," + sort_column;
  std::shared_ptr<Recordset> result = result_of(cn->execute(select));
  cn->execute("Drop table #tempInitGenTable");
  cn->close();
  return result;
}

std::shared_ptr<Recordset> GetSubInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetSubInitLdg", arp);
  const InitLdgOptions o = read_init_ldg_options(prop, false);
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  const InitLdgSqlParts parts = sql_parts(call, arp, *cn);
  const bool currency = o.currency_selected();
  const std::string decimal_places = currency ? "k.FScale" : sql_int(parts.local_scale);

  frame::DropTempTable(*cn, "#tempInitSubTable");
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
  cn->execute(create);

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
            init_outer_filter(InitLdgKind::Detail, o, arp);
  cn->execute(insert);

  std::string subtotals = " Insert into #tempInitSubTable ";
  subtotals += " select 0,0,max(k.FNumber),max(k.ItemName),'','','','','" +
               sql_escape(frame::GetCaption("小计", call.language)) + "','',";
  subtotals += " NULL,NULL,'','','',k.FComID,101,'',0,";
  subtotals += decimal_places;
  subtotals += ",";
  subtotals += " sum(FOccAmountFor), ";
  subtotals += " sum(FMustReceiveAmountFor),";
  subtotals += " sum(FReceiveAmountFor), ";
  subtotals += " sum(FInitAmountFor)";
  subtotals += " From #tempInitSubTable k";
  subtotals += " Group by k.FComID";
  if (currency) subtotals += ",k.FScale";
  cn->execute(subtotals);

  std::string total = " Insert into #tempInitSubTable ";
  total += " select 0,0,max(k.FNumber),max(k.ItemName),'','','','','" +
           sql_escape(frame::GetCaption("合计", call.language)) + "','',";
  total += " NULL,NULL,'','','',999999,100,'',0,";
  total += decimal_places;
  total += ",sum(k.FOccAmountFor), sum(k.FMustReceiveAmountFor),";
  total += " Sum (k.FReceiveAmountFor), Sum(k.FInitAmountFor)";
  total += " From #tempInitSubTable k";
  total += " where fsumsort=101";
  if (currency) total += " Group by k.FScale ";
  cn->execute(total);

  std::string select =
      "select ItemName as FSortKey_ItemName,FNumber as FSortKey_FNumber,(case when k.fsumsort=100 "
      "then 9999 else k.fsumsort end) as FSortKey_SumSort,";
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
  select += o.sort_by == 1 ? "FSortKey_ItemName,FSortKey_SumSort" : "FSortKey_FNumber,FSortKey_SumSort";
  switch (o.sort_by) {
    case 2: select += ",k.FOccAmountFor"; break;
    case 3: select += ",k.FMustReceiveAmountFor"; break;
    case 4: select += ",k.FReceiveAmountFor"; break;
    case 5: select += ",k.FInitAmountFor"; break;
    default: break;
  }
  select += ",k.FDate,k.FBillNo";
  std::shared_ptr<Recordset> result = result_of(cn->execute(select));
  frame::DropTempTable(*cn, "#tempInitSubTable");
  cn->close();
  return result;
}

}  // namespace qomar::ledgers
