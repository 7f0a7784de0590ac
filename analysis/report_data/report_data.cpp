#include "analysis/report_data/report_data.h"

#include <memory>
#include <set>
#include <vector>

#include "analysis/report_data/question.h"
#include "analysis/report_data/sql.h"
#include "frame/access_rules.h"
#include "frame/caption.h"
#include "frame/frame_errors.h"
#include "frame/options.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "frame/suite_components.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"

namespace qomar::analysis {

namespace {

// The error code of a batch row whose question is not valid.
constexpr int32_t kInvalidQuestion = 1000;

// Whether exchange adjustments are booked against accounts; any failure of
// the component reads as False.
bool IsCheckAccount(const std::string& sdsn) {
  try {
    return frame::create_component<frame::AdjustRateInfo>()->GetIsCheckAccount(sdsn);
  } catch (...) {
    return false;
  }
}

void check_report_data_access(const frame::CDataSource& ds, bool arp) {
  const std::optional<frame::AccessRule> rule = frame::find_access_rule("NewLedger.GetDataForReport");
  frame::CheckAccess(ds, rule->object_type(arp), rule->object_id, frame::kReportAccessType, rule->source);
}

// Year, StartPeriod and EndPeriod given as 0 become the module's current
// year and period of the side of the question's "ARP", written back into the
// question's dictionary.
void fill_current_period(const frame::CDataSource& ds, Dictionary& prop) {
  const bool side = frame::option_bool(prop, "ARP");
  const std::string_view year_key = frame::current_year_key(side);
  const std::string_view period_key = frame::current_period_key(side);
  for (const auto& [key, setting] :
       {std::pair{"Year", year_key}, {"StartPeriod", period_key}, {"EndPeriod", period_key}}) {
    const int32_t value = prop.exists(key) ? prop.get(key).to_long(key) : 0;
    if (value == 0) prop.set(key, frame::ReadSysProfile(ds, setting, "ARP").to_long(setting));
  }
}

// The figure of a valid question on the side `arp`.
Currency answer(const frame::CDataSource& ds, db::Connection& cn, const ReportQuestion& asked, bool arp, QueryForm form,
                bool check_account) {
  const frame::YearPeriod use = frame::ReadUsePeriod(ds, arp);
  const int32_t periods_per_year = frame::GetMaxPeriod(ds);
  const ReportQuestion q = clamp_to_use_period(asked, use.year, use.period, periods_per_year);
  const db::Rowset rows = frame::query_rows(
      cn, report_document_query(q, form, arp,
                                report_data_filter(q, FilterMode::kDocuments, arp, use.year, periods_per_year)));
  if (rows.rows.empty()) return {};
  const frame::RowsetColumns columns(rows);
  if (q.in_document_currency()) return columns.money(0, "FBalFor");
  Currency figure = columns.money(0, "FBal");
  const bool credit = q.data_type == DataType::kCredit || q.data_type == DataType::kYearCredit;
  // Without accounts the adjustments have no credit side.
  if (credit && !check_account) return figure;
  const db::Rowset adjust = frame::query_rows(
      cn, report_adjust_query(q, report_data_filter(q, FilterMode::kAdjustments, arp, use.year, periods_per_year),
                              check_account));
  if (!adjust.rows.empty()) figure += frame::RowsetColumns(adjust).money(0, "FAdjustAmount");
  return figure;
}

}  // namespace

Variant GetDataForReport(frame::ReportObjectState& state, const std::string& sdsn, bool arp, Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetDataForReport", arp);
  fill_current_period(call.ds(), prop);
  const bool check_account = IsCheckAccount(sdsn);
  // An unknown kind or status would otherwise answer the unfiltered figure.
  const QuestionOrError read = read_report_question(prop, arp);
  if (!read.question) {
    throw AutomationError(hresult::kInvalidArgument, std::string(frame::kLibrarySource),
                          frame::GetCaption(read.error_caption, call.language));
  }
  prop.set("bFCheckAccount", check_account);
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  const Currency figure = answer(call.ds(), *cn, *read.question, arp, QueryForm::kSingle, check_account);
  cn->close();
  return Variant(figure);
}

Variant GetDataForReport2(frame::ReportObjectState& state, const std::string& sdsn, const Variant& Params) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call_unchecked(sdsn);
  const std::shared_ptr<Vector> rows = Params.to_vector("Params");
  const bool check_account = IsCheckAccount(sdsn);

  struct Row {
    std::shared_ptr<Vector> cells;
    std::shared_ptr<Dictionary> prop;
    QuestionOrError read;
  };
  std::vector<Row> batch;
  std::set<bool> sides;
  for (std::size_t i = rows->first_index(); i <= rows->last_index(); ++i) {
    Row row;
    row.cells = rows->item(i).to_vector("Params");
    // Copied from one empty Variant: moving a fresh one in makes GCC 12 at -O3 report a false
    // "may be used uninitialized" inside std::variant.
    static const Variant kEmptyCell;
    while (row.cells->count() < 3) row.cells->add(kEmptyCell);
    row.prop = row.cells->item(1).to_dictionary("Params");
    row.read = read_report_question(*row.prop, frame::option_bool(*row.prop, "ARP"));
    if (row.read.question) sides.insert(row.read.question->arp);
    batch.push_back(std::move(row));
  }
  // The figures are ledger data of each side asked for.
  for (bool side : sides) check_report_data_access(call.ds(), side);

  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  for (Row& row : batch) {
    if (!row.read.question) {
      row.cells->set_item(2, Variant(frame::GetCaption(row.read.error_caption, call.language)));
      row.cells->set_item(3, Variant(kInvalidQuestion));
      continue;
    }
    fill_current_period(call.ds(), *row.prop);
    const QuestionOrError filled = read_report_question(*row.prop, row.read.question->arp);
    const Currency figure =
        answer(call.ds(), *cn, *filled.question, filled.question->arp, QueryForm::kBatch, check_account);
    row.cells->set_item(2, Variant(figure));
    row.cells->set_item(3, Variant(int32_t{0}));
  }
  cn->close();
  return Params;
}

}  // namespace qomar::analysis
