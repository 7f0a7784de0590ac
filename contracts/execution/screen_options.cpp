/*
 * Reads the options of the detail-style contract screens: it takes the shared company-contact
 * options and adds the subtotal flag, the task, resource and order ids, and the chosen phases. It
 * also rejects a call that selects no phase.
 */
#include "contracts/execution/screen_options.h"

#include "frame/caption.h"
#include "frame/frame_errors.h"
#include "frame/options.h"
#include "platform/automation_error.h"

namespace qomar::contracts {

ContractDetailOptions read_contract_detail_options(const Dictionary& prop) {
  const CompContactOptions common = read_comp_contact_options(prop);
  ContractDetailOptions o;
  o.sum_by_contract = frame::option_bool(prop, "bSumByContractNo");
  o.customer_from = common.customer_from;
  o.customer_to = common.customer_to;
  o.department_id = common.department_id;
  o.employee_id = common.employee_id;
  o.task_id = frame::option_long(prop, "TxtTask");
  o.resource_id = frame::option_long(prop, "TxtResource");
  o.order_id = frame::option_long(prop, "TxtOrder");
  o.currency_id = common.currency_id;
  o.contract_from = common.contract_from;
  o.contract_to = common.contract_to;
  o.contract_name = common.contract_name;
  o.item_class_id = common.item_class_id;
  o.region = common.region;
  o.trade = common.trade;
  o.include_unchecked = common.include_unchecked;
  o.sort = common.sort;
  o.descending = common.descending;
  const char* phase_keys[] = {"ChkOrder", "ChkInOut", "ChkTicket", "ChkAccept"};
  // Phases are pushed in ascending order, so o.phases is sorted and free of duplicates. Indexing
  // phase_keys by phase - 1 requires the phase constants to lie within 1 to 4.
  for (int32_t phase = kPhaseOrder; phase <= kPhaseAccept; ++phase) {
    if (frame::option_bool(prop, phase_keys[phase - 1])) o.phases.push_back(phase);
  }
  return o;
}

void require_phase(const ContractDetailOptions& o, const std::string& language) {
  if (o.phases.empty()) {
    // The localized message ends with the four option names, so the caller sees which switches
    // select a phase.
    throw AutomationError(
        hresult::kInvalidArgument, std::string(frame::kLibrarySource),
        frame::GetCaption("请至少选择一个执行阶段", language) + " (ChkOrder, ChkInOut, ChkTicket, ChkAccept)");
  }
}

}  // namespace qomar::contracts
