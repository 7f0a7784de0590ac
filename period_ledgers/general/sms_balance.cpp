/*
 * Answers a balance query for one contact at one period, and optionally in one currency. It checks
 * the caller's report access and reads the module settings and options. It then fills the section
 * work tables with the opening and the period movement and folds them into one row per contact and
 * currency. It returns the rows whose foreign closing balance is not zero, with names looked up in
 * t_item and t_currency. Input checks throw SmsCheckFailed, which the entry point rethrows as an
 * invalid-argument automation error; database and other automation errors are rethrown under
 * kSmsSource.
 */
#include <optional>

#include "frame/access_rules.h"
#include "frame/caption.h"
#include "frame/options.h"
#include "frame/query.h"
#include "frame/sql_literals.h"
#include "period_ledgers/general/general_ledger.h"
#include "period_ledgers/sections/module_settings.h"
#include "period_ledgers/sections/period_filter.h"
#include "period_ledgers/sections/sections.h"
#include "period_ledgers/sections/work_tables.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/object_context.h"
#include "platform/text.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_int;
using frame::sql_quote;

// This is the source of every automation error that GetSMSGenLdg throws.
constexpr const char* kSmsSource = "QomArLedger.NewContract.GetSMSGenLdg";

// A check of the balance query that failed: its caption is the error's description.
struct SmsCheckFailed {
  std::string caption;
};

// "FEndPeriod": six digits, the year and a period from 1 to the periods per
// year; nullopt when the text is not such a period.
std::optional<frame::YearPeriod> parse_end_period(const std::string& text, int32_t periods_per_year) {
  // Example with 12 periods per year: "202403" gives year 2024, period 3; "202413" fails the range
  // check; "2024-3" fails the length check. The digit loop runs before stoi, so stoi only ever
  // sees plain digits and cannot throw.
  if (text.size() != 6) return std::nullopt;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
  }
  const frame::YearPeriod p{std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2))};
  if (p.period < 1 || p.period > periods_per_year) return std::nullopt;
  return p;
}

// The first value of `sql` as an integer; nullopt when no row (or Null) comes back.
std::optional<int32_t> first_integer(db::Connection& cn, const std::string& sql) {
  // Only the first value of the first row is read, and Null and Empty both count as no value.
  const std::optional<Variant> value = frame::query_first_value(cn, sql);
  if (!value || value->is_null() || value->is_empty()) return std::nullopt;
  return value->to_long();
}

// The opening and movement of each contact and currency at the period.
std::string balance_rows(const frame::YearPeriod& p) {
  const std::string y = sql_int(p.year);
  const std::string m = sql_int(p.period);
  const char* sums =
      "sum(FMustRPAmountFor) FMustRPAmountFor,sum(FMustRPAmount) FMustRPAmount,sum(FRPAmountFor) FRPAmountFor,"
      "sum(FRPAmount) FRPAmount";
  // The statement runs after the opening and period inserts and reads both section tables. The
  // first insert makes one row per contact and currency at p, with the opening also copied as the
  // closing balance. The update then adds p's movement to the closing and year-to-date amounts of
  // matching rows. The last insert covers the pairs that moved at p but had no opening.
  std::string s = "--把期初数据，期间数据汇总到一中间临时表\r\n";
  s += "insert #TTempGenDetail (FlngYear,FlngPeriod,FPeriod,FCustomer,FBegAmount,FBegAmountFor,FEndBalance,"
       "FEndBalanceFor,FIsNewYear,FCurrencyID)\r\n";
  s += "select " + y + "," + m + ",cast(" + y + " as varchar(4))+'.'+cast(" + m +
       " as varchar(2)),FCustomer,sum(FEndBalance),sum(FEndBalanceFor),sum(FEndBalance),sum(FEndBalanceFor),1,"
       "FCurrencyID from #TempInitForSubTable group by  FCustomer,FCurrencyID\r\n";
  s += "update a set FRPAmount = b.FRPAmount,FRPAmountFor = b.FRPAmountFor,FMustRPAmount = b.FMustRPAmount,"
       "FMustRPAmountFor = b.FMustRPAmountFor,\r\n";
  s += "     FYearRPAmount = a.FYearRPAmount + b.FRPAmount,FYearRPAmountFor = a.FYearRPAmountFor + b.FRPAmountFor,"
       "FYearMustRPAmount = a.FYearMustRPAmount + b.FMustRPAmount,"
       "FYearMustRPAmountFor = a.FYearMustRPAmountFor + b.FMustRPAmountFor,\r\n";
  s += "     FEndBalance = a.FEndBalance + b.FMustRPAmount - b.FRPAmount,"
       "FEndBalanceFor = a.FEndBalanceFor + b.FMustRPAmountFor - b.FRPAmountFor,FIsOcc = 1 \r\n";
  s += "from #TTempGenDetail a,(select FCustomer,FYear,FPeriod,FCurrencyID," + std::string(sums) +
       " from #tempSubTable group by FCustomer,FYear,FPeriod,FCurrencyID) b\r\n";
  s += "where a.FCustomer=b.FCustomer and a.FlngYear=b.FYear and a.FlngPeriod=b.FPeriod and "
       "a.FCurrencyID=b.FCurrencyID\r\n";
  // A currency in which the contact has no opening row gets its own row.
  s += "insert #TTempGenDetail (FlngYear,FlngPeriod,FPeriod,FCustomer,FCurrencyID,FMustRPAmount,FMustRPAmountFor,"
       "FRPAmount,FRPAmountFor,\r\n";
  s += "    FYearMustRPAmount,FYearMustRPAmountFor,FYearRPAmount,FYearRPAmountFor,FEndBalance,FEndBalanceFor,"
       "FIsNewYear,FIsOcc)\r\n";
  s += "select a.FYear,a.FPeriod,cast(a.FYear as varchar(4))+'.'+cast(a.FPeriod as varchar(2)),a.FCustomer,"
       "a.FCurrencyID,a.FMustRPAmount,a.FMustRPAmountFor,a.FRPAmount,a.FRPAmountFor,a.FMustRPAmount,"
       "a.FMustRPAmountFor,a.FRPAmount,a.FRPAmountFor,a.FMustRPAmount-a.FRPAmount,a.FMustRPAmountFor-a.FRPAmountFor,"
       "case a.FPeriod when 1 then 1 else 0 end,1\r\n";
  s += "from (select FCustomer,FYear,FPeriod,FCurrencyID," + std::string(sums) +
       " from #tempSubTable group by FCustomer,FYear,FPeriod,FCurrencyID) a\r\n";
  // The opening pairs are dated at p, so the left join finds no match for a movement pair without
  // an opening at p. The null b columns then select exactly those pairs.
  s += "left join (select distinct FCustomer,FCurrencyID," + y + " as FYear," + m +
       " as FPeriod from #TempInitForSubTable) b\r\n";
  s += "     on a.FCustomer=b.FCustomer and a.FCurrencyID=b.FCurrencyID and a.FYear=b.FYear and a.FPeriod=b.FPeriod "
       "\r\nwhere b.FYear is null and b.FPeriod is null ";
  return s;
}

std::shared_ptr<Recordset> run_sms_balance(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  // arp picks the receivable or payable side, both for the settings and for the default item class
  // below.
  const ModuleSettings settings = read_module_settings(ds, arp);
  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();

  // The context describes a single period: start and end are both set to the same at.
  SectionContext c;
  read_section_options(prop, c);
  c.receivable = arp;
  c.account_bound = AccountBound::Single;
  c.language = call.language;
  c.periods_per_year = settings.periods_per_year;
  c.current = settings.current;

  // Without FEndPeriod, the query runs at the module's current period. With it, a malformed period
  // fails, and a valid one passes through clamp_start_period with the module's settings.
  frame::YearPeriod at = settings.current;
  const std::string end_period = frame::option_text(prop, "FEndPeriod");
  if (!end_period.empty()) {
    const std::optional<frame::YearPeriod> asked = parse_end_period(end_period, settings.periods_per_year);
    if (!asked) throw SmsCheckFailed{frame::GetCaption("查询期间非法！", call.language)};
    at = frame::clamp_start_period(*asked, settings.use);
  }
  c.start = at;
  c.end = at;

  const std::string currency_name = frame::option_text(prop, "FCurrencyName");
  // The currency id stays 0 when no name is given. A name that t_Currency does not know fails
  // instead of falling back to 0.
  c.currency_id = 0;
  if (!currency_name.empty()) {
    const std::optional<int32_t> id =
        first_integer(*cn, "select FCurrencyID From t_Currency where FName=" + sql_quote(currency_name));
    if (!id) throw SmsCheckFailed{frame::GetCaption("查询币种名称非法！", call.language)};
    c.currency_id = *id;
  }
  // The contact range starts and ends at the one item number given.
  c.customer_from = c.customer_to = frame::option_text(prop, "FItemNumber");
  // An unknown item class number counts as the contacts' class of the side.
  c.item_class_id = first_integer(*cn, "select FItemClassID From t_ItemClass where FNumber=" +
                                           sql_quote(frame::option_text(prop, "FItemClassNumber")))
                        .value_or(arp ? 1 : 8);
  // The filter is built only after every context field above is set.
  c.filter = build_period_filter(ds, c, *period_row_access(ds));

  // The # tables are temporary to the session, so the create, insert, balance and select
  // statements must all run on this one connection.
  create_movement_tables(*cn);
  create_general_tables(*cn, "", "");
  // The opening goes in first and the period movement second, because balance_rows reads both
  // tables.
  cn->execute("\r\n--插入期初数据\r\n" + std::string(kOpeningInsert) +
              join_sections(c, {section::kBalances, section::kDocuments, section::kReceipts}, Phase::Opening));
  cn->execute("\r\n--插入期间数据\r\n" + movement_insert("FCurrencyID") +
              join_sections(c,
                            {section::kDocumentSums, section::kAdjustments, section::kBadDebtLosses, section::kOffsets},
                            Phase::Period));
  cn->execute(balance_rows(at));
  // The left joins keep a row even when its item or currency has no match; its names are then
  // null.
  std::shared_ptr<Recordset> result = Recordset::from_rowset(frame::query_rows(
      *cn,
      "select b.FNumber as FItemNumber,b.FName as FItemName,c.FName as FCurrencyName,a.FEndBalanceFor as "
      "FEndBalanceFor from #TTempGenDetail a\r\n"
      "    left join t_item b on a.FCustomer=b.FItemID\r\n"
      "    left join t_currency c on a.FCurrencyID=c.FCurrencyID\r\n"
      "   where a.FEndBalanceFor <> 0 \r\n"
      "    order by a.FCustomer,a.FCurrencyID "));
  // The rows are already in the Recordset at this point, so the work tables can be dropped.
  drop_period_tables(*cn);
  cn->close();
  return result;
}

}  // namespace

std::shared_ptr<Recordset> GetSMSGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                        const Dictionary& prop) {
  // The context is marked complete before any work, so the mark holds whether or not the call
  // throws.
  ObjectContext::current().set_complete();
  // access_caption is set only while CheckAccess runs and is cleared once access passes. An
  // AutomationError raised later therefore keeps its own description.
  std::string access_caption;
  try {
    const frame::ReportCall call = state.begin_call_unchecked(sdsn);
    const std::optional<frame::AccessRule> rule = frame::find_access_rule("CRPDataLdg.GetSMSGenLdg");
    access_caption = frame::GetCaption("无汇总表权限！", call.language);
    frame::CheckAccess(call.ds(), rule->object_type(arp), rule->object_id, frame::kReportAccessType, rule->source);
    access_caption.clear();
    return run_sms_balance(call, arp, prop);
  } catch (const SmsCheckFailed& e) {
    throw AutomationError(hresult::kInvalidArgument, kSmsSource, e.caption);
  } catch (const AutomationError& e) {
    // A refused access says so; any other error keeps its own description.
    throw AutomationError(e.number(), kSmsSource, access_caption.empty() ? e.description() : access_caption,
                          e.help_file(), e.help_context());
  } catch (const db::DbError& e) {
    // A database error keeps the number and description that from_db_error gives it, but not a
    // help file or help context.
    const AutomationError error = AutomationError::from_db_error(e);
    throw AutomationError(error.number(), kSmsSource, error.description());
  }
}

}  // namespace qomar::period_ledgers
