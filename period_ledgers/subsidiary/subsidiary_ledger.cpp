#include "period_ledgers/subsidiary/subsidiary_ledger.h"

#include <vector>

#include "frame/caption.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/sql_literals.h"
#include "period_ledgers/sections/module_settings.h"
#include "period_ledgers/sections/period_filter.h"
#include "period_ledgers/sections/sections.h"
#include "period_ledgers/sections/time_condition.h"
#include "period_ledgers/sections/work_tables.h"
#include "period_ledgers/subsidiary/options.h"
#include "period_ledgers/subsidiary/result.h"
#include "platform/object_context.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_escape;
using frame::sql_int;

struct SectionLists {
  std::vector<int> opening;
  std::vector<int> period;
};

SectionLists sections_of(const SubLdgOptions& o, bool with_settlements) {
  if (o.kind != DocumentKind::All) {
    // One kind: its section in both phases, the opening from its documents before the start.
    const int number = section::kInvoices + static_cast<int>(o.kind);
    return {{number}, {number}};
  }
  SectionLists s{
      {section::kBalances, section::kDocuments, section::kReceipts},
      {section::kDocuments, section::kReceipts, section::kAdjustments, section::kBadDebtLosses, section::kOffsets}};
  if (o.on_sale) s.opening.push_back(section::kCashSales);
  const bool stock_currency = o.currency_id < 2;
  for (std::vector<int>* list : {&s.opening, &s.period}) {
    if (stock_currency && o.stock_unbilled) list->push_back(section::kStockUnbilled);
    if (stock_currency && o.expense) list->push_back(section::kProcessing);
    if (with_settlements) list->push_back(section::kSettlements);
  }
  return s;
}

constexpr const char* kRowColumns =
    "Insert into #tempSubTable (FDate,FFincDate,FBillType,FNumber,FSubBillType,FVoucherNo,FAccountName,FExplanation,"
    "FContractNo,FDeptName,FClassTypeID,FTranType,FInterID,FImport,FEmpName,FMustRPAmountFor,FMustRPAmount,"
    "FRPAmountFor,FRPAmount,FDiscountAmountFor,FDiscountAmount,FSumSort,FEndBalanceFor,FEndBalance,FBillID,FType,"
    "FPre,FYear,FPeriod,FCurrencyName,FCustomer)";

// The opening row of each contact: its balance before the start.
std::string opening_rows(int32_t start_year) {
  return std::string(kRowColumns) +
         "\r\nselect null,null,'','','','','','期初余额','','', 0,0,0,0,'',0,0,0,0,0,0,100, "
         "isnull(Sum(k.FEndBalanceFor),0),isnull(sum(k.FEndBalance),0),0,0,0," +
         sql_int(start_year) + ",0,1,k.FCustomer\r\n from #TempInitForSubTable k group by k.FCustomer";
}

// The period total and year-to-date rows of each contact and period, both
// starting as the period's sums; the opening row carries the year-to-date
// of the start year before the start.
std::string total_rows(const std::string& period_caption, const std::string& year_caption, int32_t start_year) {
  const auto totals = [](const std::string& caption, const char* kind, const char* rows) {
    return std::string(kRowColumns) + " select null,null,'','','','','','" + sql_escape(caption) + "','',''," +
           "\r\n     0,0,0,0,'',Sum(FMustRPAmountFor),Sum(FMustRPAmount),Sum(FRPAmountFor),Sum(FRPAmount),0,0," + kind +
           ",0,0,0,0,0,FYear,FPeriod,1,FCustomer\r\n From #tempSubTable where " + rows +
           " Group by FCustomer,FYear,FPeriod ";
  };
  std::string s = totals(period_caption, "101", "FSumSort<>100") + "\r\n";
  s += totals(year_caption, "103", "FSumSort not in(100,101)") + "\r\n";
  s += "--更新本年累计，加上期初的本年累计\r\n";
  s += "update a set a.FMustRPAmountFor=a.FMustRPAmountFor+b.FMustRPAmountFor,\r\n";
  s += "    a.FMustRPAmount=a.FMustRPAmount+b.FMustRPAmount,\r\n";
  s += "    a.FRPAmountFor=a.FRPAmountFor+b.FRPAmountFor,\r\n";
  s += "    a.FRPAmount=a.FRPAmount+b.FRPAmount\r\n";
  s += " from #tempSubTable a inner join\r\n";
  s += "(select fcustomer,sum(FMustRPAmountFor) FMustRPAmountFor,sum(FMustRPAmount) FMustRPAmount,sum(FRPAmountFor) "
       "FRPAmountFor,sum(FRPAmount) FRPAmount\r\n";
  s += " from  #TempInitForSubTable where FYear=" + sql_int(start_year) +
       " group by fcustomer)b on a.FCustomer=b.fcustomer\r\n";
  s += " where a.FSumSort=100 ";
  return s;
}

// The rows in display order; documents without any amount are left out.
std::string ledger_rows(const SectionContext& c) {
  return "select * from #tempSubTable\r\n"
         " where FSumSort<>0 or (FSumSort=0 and (FMustRPAmount<>0 or FMustRPAmountFor<>0 or FRPAmount<>0 or "
         "FRPAmountFor<>0))\r\n order by " +
         period_key(c, "FYear", "FPeriod") + ",FSumSort,FDate,FType,FNumber,FDeptName,FEmpName,FAccountName,FInterID";
}

}  // namespace

std::shared_ptr<Recordset> GetSubLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "CRPDataLdg.GetSubLdg", arp);
  return run_period_subsidiary_ledger(call, arp, prop);
}

std::shared_ptr<Recordset> run_period_subsidiary_ledger(const frame::ReportCall& call, bool arp,
                                                        const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  const SubLdgOptions o = read_sub_ldg_options(prop);
  const ModuleSettings settings = read_module_settings(ds, arp);

  SectionContext c;
  read_section_options(prop, c);
  c.receivable = arp;
  c.account_bound = AccountBound::Range;
  c.language = call.language;
  c.customer_from = c.customer_to = o.contact_number;
  c.periods_per_year = settings.periods_per_year;
  c.current = settings.current;
  c.start = frame::clamp_start_period(o.start, settings.use);
  c.end = o.end;
  const bool stock = o.stock_unbilled || o.expense;
  if (!arp && stock) c.is_com = estimates_by_hook_quantities(ds);
  if (stock) c.ic_start = frame::GetICStartDate(ds);
  c.filter = build_period_filter(ds, c, *period_row_access(ds));
  const SectionLists lists = sections_of(o, settings.advances_need_vouchers && o.has_account_bound() && o.by_period);

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  create_movement_tables(*cn);
  cn->execute("\r\n--插入期初数据\r\n" + std::string(kOpeningInsert) + join_sections(c, lists.opening, Phase::Opening));
  cn->execute(opening_rows(c.start.year));
  cn->execute("\r\n--插入期间数据 \r\n" + movement_insert("FCurrencyName") +
              join_sections(c, lists.period, Phase::Period));
  cn->execute(total_rows(frame::GetCaption("本期合计", call.language), frame::GetCaption("本年累计", call.language),
                         c.start.year));

  const frame::ResultTable<SubLdgRow>& columns = sub_ldg_columns();
  std::shared_ptr<Recordset> read = Recordset::from_rowset(frame::query_rows(*cn, ledger_rows(c)));
  std::vector<SubLdgRow> rows = columns.read(*read);
  drop_period_tables(*cn);
  cn->close();

  frame::apply_period_running_totals(rows, c.start.year, o.currency_id != 1, &SubLdgRow::charges,
                                     &SubLdgRow::settlements);
  if (frame::hide_period_ledger(rows, o.hide_occ_zero, o.hide_balance_zero, o.currency_id < 1)) rows.clear();
  std::shared_ptr<Recordset> result = columns.make_recordset();
  for (const SubLdgRow& row : rows) columns.write(*result, row);
  if (!rows.empty()) result->move_first();
  return result;
}

}  // namespace qomar::period_ledgers
