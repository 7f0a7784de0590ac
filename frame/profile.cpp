/*
 * Reads settings and calendar facts through the database and suite components. Every read opens
 * its own connection from the data source, except ReadArpProfile and the connection form of
 * ReadCurrentPeriod, which use the caller's. Category ARP is read from t_RP_SystemProfile with an
 * upper-cased category match, and any other category from t_SystemProfile. A missing row falls
 * back to a default, normally the text "0". Use and current periods are built from two separate
 * setting reads, year first and then period.
 */
#include "frame/profile.h"

#include "frame/query.h"
#include "frame/sql_literals.h"
#include "frame/suite_components.h"
#include "platform/text.h"

namespace qomar::frame {

Variant ReadSysProfile(const CDataSource& data_source, std::string_view key, std::string_view category,
                       std::optional<Variant> default_value) {
  std::unique_ptr<db::Connection> cn = data_source.Connection();
  // Only the exact text "ARP" picks the module table. There UPPER(FCategory) lets a category
  // stored in any letter case match the bound "ARP".
  std::string_view sql = category == "ARP"
                             ? "Select FValue From t_RP_SystemProfile Where UPPER(FCategory) = ? And FKey = ?"
                             : "Select FValue From t_SystemProfile Where FCategory = ? And FKey = ?";
  std::optional<Variant> value =
      query_first_value(*cn, sql, {db::Value(std::string(category)), db::Value(std::string(key))});
  if (value) return *value;
  return default_value ? *default_value : Variant("0");
}

Variant ReadArpProfile(db::Connection* cn, std::string_view key, std::string_view default_value) {
  if (!cn) return Variant();
  // Unlike ReadSysProfile, the category is fixed in the text, and the key is spliced in through
  // sql_escape instead of being bound.
  std::string sql = " Select FValue From t_RP_SystemProfile Where UPPER(FCategory) = 'ARP' And FKey ='";
  sql += sql_escape(key);
  sql += "'";
  std::optional<Variant> value = query_first_value(*cn, sql);
  if (value) return *value;
  // An empty default is replaced by "0", so a missing row never comes back as an empty text.
  return Variant(default_value.empty() ? std::string_view("0") : default_value);
}

int32_t GetMaxPeriod(const CDataSource& data_source) {
  std::unique_ptr<db::Connection> cn = data_source.UnCommittedConnection();
  std::optional<Variant> largest = query_first_value(*cn, "SELECT max(FPeriod) as FPeriod FROM t_PeriodDate ");
  int32_t periods = 12;
  // max() over an empty calendar is NULL: such a calendar keeps 12.
  if (largest && !largest->is_null()) {
    // The value is read as text and parsed. A calendar whose largest period is 13 gives 13, and
    // text that is not a whole number leaves 12.
    if (std::optional<int32_t> number = parse_int32(largest->to_string("FPeriod"))) {
      periods = std::max(periods, *number);
    }
  }
  return periods;
}

namespace {

// The single fallback for each way the IC start can fail to be found: a missing row, a non-numeric
// value or no calendar row.
Date no_ic_start_date() { return Date::from_ymd(1900, 1, 1); }

// A stored start year or period as a number; nullopt when empty or not a whole number.
std::optional<int32_t> stored_number(const Variant& value, std::string_view key) {
  if (value.is_null()) return std::nullopt;
  return parse_int32(value.to_string(key));
}

}  // namespace

Date GetICStartDate(const CDataSource& data_source) {
  std::unique_ptr<db::Connection> cn = data_source.UnCommittedConnection();
  std::optional<Variant> year =
      query_first_value(*cn, "SELECT FValue FROM t_systemprofile where FCategory='IC' and FKey='startyear'");
  if (!year) return no_ic_start_date();
  std::optional<Variant> period =
      query_first_value(*cn, "SELECT FValue FROM t_systemprofile where FCategory='IC' and FKey='StartPeriod'");
  // A missing year row returns before the period is read, and a missing period row returns before
  // the calendar is queried.
  if (!period) return no_ic_start_date();

  std::optional<int32_t> start_year = stored_number(*year, "startyear");
  std::optional<int32_t> start_period = stored_number(*period, "StartPeriod");
  if (!start_year || !start_period) return no_ic_start_date();

  std::string sql = "SELECT FStartDate from t_perioddate";
  // Both values were parsed to int32 above, so only numbers written by sql_int reach the text.
  sql += "\r\n    WHERE FYear=" + sql_int(*start_year) + " and Fperiod=" + sql_int(*start_period);
  std::optional<Variant> start = query_first_value(*cn, sql);
  if (!start) return no_ic_start_date();
  return start->to_date("FStartDate");
}

int32_t GetYearPeriod(const CDataSource& data_source, const Date& date, int32_t& year) {
  try {
    auto calendar = create_component<PeriodInfo>();
    Date asked = date;
    int32_t period = 0;
    // `year` is written only after GetPeriod returns. An exception from creating the component or
    // from GetPeriod therefore leaves it untouched and answers 0.
    int32_t found_year = calendar->GetPeriod(data_source.ParseObject().PropsString(), asked, period);
    year = found_year;
    return period;
  } catch (...) {
    return 0;
  }
}

bool IsEarEapSub(const CDataSource& data_source) {
  // Upper-casing makes "ear" and "Ear" count as "EAR".
  std::string sub = to_upper_ascii(data_source.ParseObject().GetProperty("SubID"));
  return sub == "EAR" || sub == "EAP";
}

bool IsArSub(const CDataSource& data_source) {
  std::string sub = to_upper_ascii(data_source.ParseObject().GetProperty("SubID"));
  return sub == "AR" || sub == "EAR" || sub == "XS";
}

YearPeriod ReadUsePeriod(const CDataSource& data_source, bool arp) {
  std::string_view year_key = arp ? "FARUseYear" : "FAPUseYear";
  std::string_view period_key = arp ? "FARUsePeriod" : "FAPUsePeriod";
  // Each half is a separate read on a separate connection. A missing setting comes back as the
  // text "0", which to_long turns into 0.
  return YearPeriod{ReadSysProfile(data_source, year_key, "ARP").to_long(year_key),
                    ReadSysProfile(data_source, period_key, "ARP").to_long(period_key)};
}

std::string_view current_year_key(bool arp) { return arp ? "FARCurYear" : "FAPCurYear"; }

std::string_view current_period_key(bool arp) { return arp ? "FARCurPeriod" : "FAPCurPeriod"; }

YearPeriod ReadCurrentPeriod(const CDataSource& data_source, bool arp) {
  const std::string_view year_key = current_year_key(arp), period_key = current_period_key(arp);
  return YearPeriod{ReadSysProfile(data_source, year_key, "ARP").to_long(year_key),
                    ReadSysProfile(data_source, period_key, "ARP").to_long(period_key)};
}

YearPeriod ReadCurrentPeriod(db::Connection& cn, bool arp) {
  const std::string_view year_key = current_year_key(arp), period_key = current_period_key(arp);
  // Reads on the caller's connection, so the values are those seen inside its open transaction.
  return YearPeriod{ReadArpProfile(&cn, year_key, "0").to_long(year_key),
                    ReadArpProfile(&cn, period_key, "0").to_long(period_key)};
}

}  // namespace qomar::frame
