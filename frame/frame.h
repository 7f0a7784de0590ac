// The report service frame, everything a report method uses:
//   report_call.h     the call frame (InitDataSource, CheckAccess, ReportCall, ReportObjectState)
//   cparse.h          the connection descriptor
//   data_source.h     connections (read committed / read uncommitted), HasADOError
//   caption.h         GetCaption, GetCaptionFmt, GetSqlCaptionFmt, GetLangCol
//   profile.h         settings, periods per year, IC start date, period of a date, SubID tests
//   row_access.h      row-level access (fails closed), Contract.AccessData
//   scope_filters.h   company filters by region/trade and by department/employee
//   rights_filter.h   user lookups and the item-rights filter
//   temp_table.h      DropTempTable
//   sql_literals.h    every value that enters SQL; period_index.h the period index
//   suite_components.h  the suite components' interfaces
#pragma once

#include "frame/caption.h"
#include "frame/cparse.h"
#include "frame/data_source.h"
#include "frame/period_index.h"
#include "frame/profile.h"
#include "frame/report_call.h"
#include "frame/rights_filter.h"
#include "frame/row_access.h"
#include "frame/scope_filters.h"
#include "frame/sql_literals.h"
#include "frame/suite_components.h"
#include "frame/temp_table.h"
