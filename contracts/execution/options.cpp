/*
 * Reads the report options from a Dictionary into one ExecutionOptions. Key names depend on the
 * report: the sum report reads the "str..." bounds, strItemClassID, SortKey and SortOrder, while
 * the detail and line reports read SumByNo and the four phase switches. The id_option and
 * date_option helpers treat a missing or blank value as 0 or no date. Bad input raises
 * AutomationError, with the calling report's name as its source.
 */
#include "contracts/execution/options.h"

#include "contracts/execution/phases.h"
#include "frame/options.h"
#include "frame/sql_literals.h"
#include "platform/automation_error.h"
#include "platform/text.h"

namespace qomar::contracts {

namespace {

// The report name used as the error source; a value outside the enum falls back to "Contract".
const char* source_of(ExecutionReport report) {
  switch (report) {
    case ExecutionReport::kDetail: return "Contract.GetContractExeDetail";
    case ExecutionReport::kSum: return "Contract.GetContractExeSum";
    case ExecutionReport::kLines: return "Contract.GetContractReport";
  }
  return "Contract";
}

// An id given as text: blank is 0, anything but a whole number fails.
int32_t id_option(const Dictionary& prop, std::string_view key, ExecutionReport report) {
  if (!prop.exists(key)) return 0;
  // Non-text values are passed to option_long; only text is parsed here. "  " gives 0, "12" gives
  // 12, and "1.5" throws a type mismatch naming the key and the text.
  if (prop.get(key).type() != VarType::String) return frame::option_long(prop, key);
  const std::string text = frame::option_text(prop, key);
  if (trim(text).empty()) return 0;
  if (const std::optional<int32_t> id = frame::parse_int32(text)) return *id;
  throw AutomationError(hresult::kTypeMismatch, source_of(report),
                        std::string(key) + " must be a whole number, not '" + text + "'");
}

std::optional<Date> date_option(const Dictionary& prop, std::string_view key) {
  if (!prop.exists(key)) return std::nullopt;
  // Blank text means no date instead of a failed conversion; any other value goes to option_date.
  if (prop.get(key).type() == VarType::String && trim(frame::option_text(prop, key)).empty()) return std::nullopt;
  return frame::option_date(prop, key);
}

}  // namespace

ExecutionOptions read_execution_options(const Dictionary& prop, ExecutionReport report) {
  const bool sum = report == ExecutionReport::kSum;
  ExecutionOptions o;
  // The sum report never reads SumByNo, so sum_by_no stays false there.
  o.sum_by_no = !sum && frame::option_bool(prop, "SumByNo");
  o.contact_from = frame::option_text(prop, sum ? "strItemNoStart" : "ItemNoStart");
  o.contact_to = frame::option_text(prop, sum ? "strItemNoEnd" : "ItemNoEnd");
  o.department_from = frame::option_text(prop, sum ? "strDepNoStart" : "DeptNoStart");
  o.department_to = frame::option_text(prop, sum ? "strDepNoEnd" : "DeptNoEnd");
  o.employee_from = frame::option_text(prop, sum ? "strEmpNoStart" : "EmpNoStart");
  o.employee_to = frame::option_text(prop, sum ? "strEmpNoEnd" : "EmpNoEnd");
  o.task = id_option(prop, "sTask", report);
  o.resource = id_option(prop, "sResource", report);
  o.order = id_option(prop, "sOrder", report);
  o.currency_id = id_option(prop, "CurrencyID", report);
  o.contract_no_from = frame::option_text(prop, "sContractNoStart");
  o.contract_no_to = frame::option_text(prop, "sContractNoEnd");
  o.contract_name = frame::option_text(prop, "sContractName");
  if (sum) {
    // strItemClassID counts only when it is positive and ItemClassID is not -1. strItemClassID 3
    // with ItemClassID -1 leaves item_class at 0, while a missing ItemClassID reads as 0 and lets
    // the 3 through.
    const int32_t item_class = id_option(prop, "strItemClassID", report);
    if (item_class > 0 && id_option(prop, "ItemClassID", report) != -1) o.item_class = item_class;
  } else {
    o.item_class = id_option(prop, "ItemClassID", report);
  }
  o.region = frame::option_text(prop, "sDistrinct");
  o.trade = frame::option_text(prop, "sTrade");
  o.date_from = date_option(prop, "sDateFrom");
  o.date_to = date_option(prop, "sDateTo");
  o.include_undue = frame::option_bool(prop, "bIncludeUnDue");
  // The sum report returns here, so its phases stay empty and the phase check below does not apply
  // to it.
  if (sum) {
    o.sort_key = frame::option_text(prop, "SortKey");
    o.sort_down = frame::option_text(prop, "SortOrder") == "Down";
    return o;
  }
  // phase_keys[phase - 1] maps bOrder to 1 up to bAccept to 4. This relies on kPhaseOrder to
  // kPhaseAccept being 1 to 4 in steps of 1. Phases are pushed in ascending order, and the phase
  // filter and #t_Phase follow that order.
  const char* phase_keys[] = {"bOrder", "bInOut", "bTicket", "bAccept"};
  for (int32_t phase = kPhaseOrder; phase <= kPhaseAccept; ++phase) {
    if (frame::option_bool(prop, phase_keys[phase - 1])) o.phases.push_back(phase);
  }
  // phase_filter asserts a non-empty list, so an empty selection is rejected here as an invalid
  // argument.
  if (o.phases.empty()) {
    throw AutomationError(hresult::kInvalidArgument, source_of(report),
                          "at least one phase must be shown: bOrder, bInOut, bTicket or bAccept");
  }
  return o;
}

}  // namespace qomar::contracts
