/*
 * Implements GetSMSGenLdg, the contact balance query. It checks report access, reads the options
 * and fills a SectionContext for a single period. It then runs the period ledger's work-table SQL
 * and returns each contact's closing balance per currency as a Recordset. The entry point turns
 * every failure into an AutomationError with the source kSmsSource. An option check failure
 * becomes an invalid-argument error with its caption, a refused access gets the access caption,
 * and a database error keeps its number and description. run_sms_balance must run its statements
 * in order: create the work tables, insert the opening and the movements, build the balance rows,
 * read the result, drop the tables.
 */
#include "period_ledgers/balance/balance.h"

#include <optional>

#include "frame/access_rules.h"
#include "frame/caption.h"
#include "frame/query.h"
#include "period_ledgers/balance/options.h"
#include "period_ledgers/balance/sql.h"
#include "period_ledgers/sections/module_settings.h"
#include "period_ledgers/sections/period_filter.h"
#include "period_ledgers/sections/work_tables.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/object_context.h"
#include "schema/vocabulary.h"

namespace qomar::period_ledgers {

namespace {

constexpr const char* kSmsSource = "QomArLedger.NewContract.GetSMSGenLdg";

// A check of the balance query that failed: its caption is the error's description.
struct SmsCheckFailed {
  // The caption is already in the call's language.
  std::string caption;
};

// "FEndPeriod": six digits, the year and a period from 1 to the periods per
// year; nullopt when the text is not such a period.
std::optional<frame::YearPeriod> parse_end_period(const std::string& text, int32_t periods_per_year) {
  // The year takes four digits and the period two. With 12 periods per year, "202312" gives {2023,
  // 12}, while "202313" and "2023-1" give nullopt.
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
  const std::optional<Variant> value = frame::query_first_value(cn, sql);
  // A Null or Empty first value counts the same as no row.
  if (!value || value->is_null() || value->is_empty()) return std::nullopt;
  return value->to_long();
}

std::shared_ptr<Recordset> run_sms_balance(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  const SmsBalanceOptions o = read_sms_balance_options(prop);
  const ModuleSettings settings = read_module_settings(ds, arp);
  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();

  SectionContext c(o.sections);
  c.receivable = arp;
  c.account_bound = AccountBound::Single;
  c.language = call.language;
  c.periods_per_year = settings.periods_per_year;
  c.current = settings.current;

  // Without "FEndPeriod" the module's current period is used as it stands.
  frame::YearPeriod at = settings.current;
  if (!o.end_period.empty()) {
    const std::optional<frame::YearPeriod> asked = parse_end_period(o.end_period, settings.periods_per_year);
    if (!asked) throw SmsCheckFailed{frame::GetCaption("查询期间非法！", call.language)};
    // A requested period is passed through clamp_start_period with settings.use before it is used.
    at = frame::clamp_start_period(*asked, settings.use);
  }
  // Start and end are the same period, so the sections cover that one period only.
  c.start = at;
  c.end = at;

  // A currency id of 0 is kept when no currency name is given.
  c.currency_id = 0;
  if (!o.currency_name.empty()) {
    const std::optional<int32_t> id = first_integer(*cn, currency_id_query(o.currency_name));
    // A name with no t_Currency row fails the call with an invalid-argument error.
    if (!id) throw SmsCheckFailed{frame::GetCaption("查询币种名称非法！", call.language)};
    c.currency_id = *id;
  }
  // An unknown item class number counts as the contacts' class of the side.
  c.item_class_id =
      first_integer(*cn, item_class_id_query(o.item_class_number)).value_or(schema::item_class::contacts_of(arp));
  // The filter is built last, once every field of c it receives is set.
  c.filter = build_period_filter(c, *period_row_access(ds));

  // The work tables must exist before the inserts, and the balance rows need both the opening and
  // the movement data.
  create_movement_tables(*cn);
  create_general_tables(*cn, "", "");
  cn->execute(sms_opening_insert(c));
  cn->execute(sms_movement_insert(c));
  cn->execute(sms_balance_rows(at));
  std::shared_ptr<Recordset> result = Recordset::from_rowset(frame::query_rows(*cn, sms_result_query()));
  drop_period_tables(*cn);
  cn->close();
  return result;
}

}  // namespace

std::shared_ptr<Recordset> GetSMSGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                        const Dictionary& prop) {
  ObjectContext::current().set_complete();
  std::string access_caption;
  try {
    const frame::ReportCall call = state.begin_call_unchecked(sdsn);
    const std::optional<frame::AccessRule> rule = frame::find_access_rule("CRPDataLdg.GetSMSGenLdg");
    // access_caption is non-empty only around CheckAccess. So only an AutomationError raised by
    // the access check carries it; errors from run_sms_balance keep their own description.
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
    const AutomationError error = AutomationError::from_db_error(e);
    throw AutomationError(error.number(), kSmsSource, error.description());
  }
}

}  // namespace qomar::period_ledgers
