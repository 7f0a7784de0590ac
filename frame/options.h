// The caller's options, read once with their declared types.
//
// A report reads every option it uses into a struct of typed members before
// it builds any SQL; the SQL helpers of frame/sql_literals.h then write those
// typed values. A value that does not convert fails the call naming the option.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/currency.h"
#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::frame {

// Options read with their declared type. `key` names the option in the error
// when the value does not convert (text "1 or 1=1" for a Long, say). An
// absent key gives `default_value`; Null is a type mismatch like any value
// that does not convert.
int32_t option_long(const Dictionary& options, std::string_view key, int32_t default_value = 0);
int16_t option_int(const Dictionary& options, std::string_view key, int16_t default_value = 0);
bool option_bool(const Dictionary& options, std::string_view key, bool default_value = false);
Currency option_currency(const Dictionary& options, std::string_view key, Currency default_value = {});
// The date part only; the time of day is dropped.
Date option_date(const Dictionary& options, std::string_view key, Date default_value = {});
// Text as given (not trimmed); Empty and an absent key give `default_value`.
std::string option_text(const Dictionary& options, std::string_view key, std::string_view default_value = {});

// Options a report cannot run without (the period range, a date range that
// is asked for): an absent key raises the invalid-argument error naming it.
int32_t required_option_long(const Dictionary& options, std::string_view key);
// The date part only.
Date required_option_date(const Dictionary& options, std::string_view key);

}  // namespace qomar::frame
