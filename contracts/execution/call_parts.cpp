/*
 * Builds, for one report call, the text the execution statements splice in: the contract filter F
 * with the region and trade condition on contact x1, the row-access FROM and WHERE text on the
 * same alias, and the phase captions in the call's language. Each function reads the options and
 * the call's data source and returns a filled parts struct by value. amount_source_parts reuses
 * screen_filter, so both NewLedger screens filter alike.
 */
#include "contracts/execution/call_parts.h"

#include <memory>

#include "contracts/execution/filter.h"
#include "frame/caption.h"
#include "frame/row_access.h"
#include "frame/scope_filters.h"

namespace qomar::contracts {

ExecutionSourceParts execution_source_parts(const frame::ReportCall& call, bool arp, const ExecutionOptions& o) {
  const frame::CDataSource& ds = call.ds();
  ExecutionSourceParts parts;
  parts.receivable = arp;
  parts.include_undue = o.include_undue;
  parts.contract_filter = execution_contract_filter(
      o, arp, frame::BuildCompanyFilter(ds, o.region, o.trade, "x1", false, o.region, o.trade, false, false));
  const frame::RowAccessRequest request = frame::MakeRowAccessRequest("x1", frame::RowAccessColumns{});
  // The row access is asked for on alias x1, the alias the company filter also uses, so both
  // conditions land on the same contract table.
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(ds, *request.tables, *request.links);
  parts.access_from = frame::RowAccessFrom(*access);
  parts.access_where = frame::RowAccessWhere(*access);
  parts.captions = phase_captions(arp, call.language);
  parts.check_no_caption = frame::GetCaption("核销序号", call.language);
  return parts;
}

std::string screen_filter(const frame::ReportCall& call, bool arp, const ContractDetailOptions& o) {
  return screen_contract_filter(
      o, arp, frame::BuildCompanyFilter(call.ds(), o.region, o.trade, "x1", false, "", "", false, true));
}

AmountSourceParts amount_source_parts(const frame::ReportCall& call, bool arp, const ContractDetailOptions& o,
                                      bool with_phase) {
  AmountSourceParts parts;
  parts.arp = arp;
  parts.include_unchecked = o.include_unchecked;
  parts.filter = screen_filter(call, arp, o);
  parts.with_phase = with_phase;
  // Captions are looked up only when the phase columns are spliced; otherwise they keep their
  // defaults.
  if (with_phase) parts.captions = phase_captions(arp, call.language);
  return parts;
}

}  // namespace qomar::contracts
