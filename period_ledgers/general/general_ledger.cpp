#include "period_ledgers/general/general_ledger.h"

#include <vector>

#include "frame/calendar_range.h"
#include "frame/caption.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "period_ledgers/general/group_rows.h"
#include "period_ledgers/general/grouping.h"
#include "period_ledgers/general/options.h"
#include "period_ledgers/sections/module_settings.h"
#include "period_ledgers/sections/period_filter.h"
#include "period_ledgers/sections/sections.h"
#include "period_ledgers/sections/work_tables.h"
#include "platform/object_context.h"
#include "schema/vocabulary.h"

namespace qomar::period_ledgers {

namespace {

struct SectionLists {
  std::vector<int> opening;
  std::vector<int> period;
};

SectionLists sections_of(const GenLdgOptions& o, bool with_settlements) {
  SectionLists s{{section::kBalances, section::kDocuments, section::kReceipts},
                 {section::kDocumentSums, section::kAdjustments, section::kBadDebtLosses, section::kOffsets}};
  if (o.on_sale) s.opening.push_back(section::kCashSales);
  // Stock bills are in the local currency: only for all currencies or the local one.
  const bool stock_currency = o.currency_id < 2;
  for (std::vector<int>* list : {&s.opening, &s.period}) {
    if (stock_currency && o.stock_unbilled) list->push_back(section::kStockUnbilled);
    if (stock_currency && o.expense) list->push_back(section::kProcessing);
    if (with_settlements) list->push_back(section::kSettlements);
  }
  return s;
}

std::string result_query(const GenLdgOptions& o, const GroupingTexts& g) {
  std::string s =
      o.show_sum_only ? "select * from #TTempGenTable where FSumSort <> 0 " : "select * from #TTempGenTable where 1=1 ";
  if (o.hide_occ_zero) s += " and FIsOcc=1 ";
  s += " order by " + g.group_order + "FSumsort,FlngYear,FlngPeriod";
  return s;
}

}  // namespace

std::shared_ptr<Recordset> GetGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "CRPDataLdg.GetGenLdg", arp);
  return run_period_general_ledger(call, arp, prop);
}

std::shared_ptr<Recordset> run_period_general_ledger(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  const GenLdgOptions o = read_gen_ldg_options(prop);
  const ModuleSettings settings = read_module_settings(ds, arp);
  frame::check_range_end_in_calendar(ds, o.end, "intEndYear", "intEndPeriod", settings.periods_per_year);

  SectionContext c;
  read_section_options(prop, c);
  c.receivable = arp;
  c.account_bound = AccountBound::Single;
  c.language = call.language;
  c.periods_per_year = settings.periods_per_year;
  c.current = settings.current;
  c.start = frame::clamp_start_period(o.start, settings.use);
  c.end = o.end;
  const bool stock = o.stock_unbilled || o.expense;
  if (!arp && stock) c.is_com = estimates_by_hook_quantities(ds);
  if (stock) c.ic_start = frame::GetICStartDate(ds);
  c.filter = build_period_filter(ds, c, *period_row_access(ds));

  // The level names of contact numbers are items of the contacts' class: the
  // one asked for, else the class of the side.
  const int32_t contact_class = c.item_class_id > 0 ? c.item_class_id : schema::item_class::contacts_of(arp);
  const GroupingTexts grouping = build_grouping_texts(o, contact_class, frame::GetCaption("(小计)", call.language),
                                                      frame::GetCaption("合计", call.language));
  const SectionLists lists = sections_of(o, settings.advances_need_vouchers && o.has_account_bound());
  const GroupRange range{c.start, c.end, c.periods_per_year};

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  create_movement_tables(*cn);
  create_general_tables(*cn, o.group_by_levels ? grouping.create_fields : "", grouping.analyze_fields);
  cn->execute("\r\n--插入期初数据\r\n" + std::string(kOpeningInsert) + join_sections(c, lists.opening, Phase::Opening));
  cn->execute("\r\n--插入期间数据\r\n" + movement_insert("FCurrencyName") +
              join_sections(c, lists.period, Phase::Period));
  insert_group_rows(*cn, grouping, range);
  fill_missing_periods(*cn, grouping, range);
  accumulate_balances(*cn, grouping, range);
  finish_group_rows(*cn, o.hide_balance_zero);
  build_summary_rows(*cn, grouping, o.group_by_levels, range);

  std::shared_ptr<Recordset> result = Recordset::from_rowset(frame::query_rows(*cn, result_query(o, grouping)));
  drop_period_tables(*cn);
  cn->close();
  return result;
}

}  // namespace qomar::period_ledgers
