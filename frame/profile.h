// Settings and period lookups: the module's settings (category "ARP" in
// t_RP_SystemProfile, the rest of the suite in t_SystemProfile), the number of
// periods per year, the IC module's start date, the period of a date and the
// tests on the calling subsystem ("SubID").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/data_source.h"
#include "frame/period_index.h"
#include "platform/date.h"
#include "platform/variant.h"

namespace qomar::frame {

// The setting `key` of `category`, read on a new read-committed connection
// with both bound as parameters. Category "ARP" (exact letter case) reads
// t_RP_SystemProfile, any other t_SystemProfile. No row: `default_value` when
// given, else the text "0". Database errors pass unchanged.
Variant ReadSysProfile(const CDataSource& data_source, std::string_view key, std::string_view category,
                       std::optional<Variant> default_value = std::nullopt);

// The "ARP" setting `key` read on the caller's connection. No connection:
// Empty. No row: `default_value` when it is not empty, else the text "0".
Variant ReadArpProfile(db::Connection* cn, std::string_view key, std::string_view default_value);

// Periods per year: the largest period of t_PeriodDate, never below 12 (also
// 12 for an empty calendar).
int32_t GetMaxPeriod(const CDataSource& data_source);

// The first day of the IC module's start period; 1900-01-01 when the start
// year or period is not set, is not a whole number, or has no calendar row.
Date GetICStartDate(const CDataSource& data_source);

// The accounting period containing `date` (QomPeriod.clsPeriodInfo); the
// year through `year`. Any failure answers 0 and leaves `year` unchanged.
int32_t GetYearPeriod(const CDataSource& data_source, const Date& date, int32_t& year);

// "SubID" is "EAR" or "EAP" (letter case ignored). Raises when "SubID" is absent.
bool IsEarEapSub(const CDataSource& data_source);
// "SubID" is "AR", "EAR" or "XS" (letter case ignored): the receivable side.
bool IsArSub(const CDataSource& data_source);

// The module's first year and period of use ("FARUseYear"/"FARUsePeriod",
// "FAPUseYear"/"FAPUsePeriod" on the payable side); a missing setting reads 0.
YearPeriod ReadUsePeriod(const CDataSource& data_source, bool arp);

// The module's current year and period ("FARCurYear"/"FARCurPeriod",
// "FAPCurYear"/"FAPCurPeriod" on the payable side); a missing setting reads 0.
// The first form asks the settings component, the second reads on the
// caller's connection (inside its transaction).
YearPeriod ReadCurrentPeriod(const CDataSource& data_source, bool arp);
YearPeriod ReadCurrentPeriod(db::Connection& cn, bool arp);
std::string_view current_year_key(bool arp);
std::string_view current_period_key(bool arp);

}  // namespace qomar::frame
