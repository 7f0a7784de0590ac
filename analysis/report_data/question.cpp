/*
 * Turns the designer's option dictionary into a ReportQuestion. The three text options are checked
 * in the order data type, bill type, status. The first one that fails ends the read with its
 * caption and no question. Only when all three pass are the year, periods and narrowing texts
 * copied in.
 */
#include "analysis/report_data/question.h"

#include <array>
#include <utility>

#include "frame/options.h"
#include "platform/text.h"

namespace qomar::analysis {

namespace {

// Linear scan over the six codes. The caller trims and lower-cases first, so " BEGI" finds
// kOpening; any other text gives nullopt.
std::optional<DataType> data_type_of(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, DataType>, 6> kTypes = {{
      {"begi", DataType::kOpening},
      {"endb", DataType::kClosing},
      {"debi", DataType::kDebit},
      {"cred", DataType::kCredit},
      {"ytdd", DataType::kYearDebit},
      {"ytdc", DataType::kYearCredit},
  }};
  for (const auto& [code, type] : kTypes) {
    if (code == text) return type;
  }
  return std::nullopt;
}

// Captions depend on the side: with arp true, "销售发票" is kInvoice but "采购发票" gives nullopt. "退款单"
// is accepted on either side.
std::optional<BillKind> bill_kind_of(std::string_view text, bool arp) {
  if (text.empty() || text == "全部") return BillKind::kAll;
  if (text == (arp ? "销售发票" : "采购发票")) return BillKind::kInvoice;
  if (text == (arp ? "应收单" : "应付单")) return BillKind::kBill;
  if (text == (arp ? "收款单" : "付款单")) return BillKind::kReceipt;
  if (text == (arp ? "预收单" : "预付单")) return BillKind::kAdvance;
  if (text == "退款单") return BillKind::kRefund;
  if (text == (arp ? "应收冲应付" : "应付冲应收")) return BillKind::kOffset;
  return std::nullopt;
}

std::optional<DocumentStatus> status_of(std::string_view text) {
  if (text.empty() || text == "全部") return DocumentStatus::kAll;
  if (text == "已审核") return DocumentStatus::kAudited;
  if (text == "未审核") return DocumentStatus::kUnaudited;
  return std::nullopt;
}

}  // namespace

// A blank or whitespace-only number means the local currency, matching join_by_number, which adds
// no currency join for such text.
bool ReportQuestion::in_document_currency() const { return !trim(currency_number).empty(); }

QuestionOrError read_report_question(const Dictionary& prop, bool arp) {
  const std::optional<DataType> data_type = data_type_of(to_lower_ascii(trim(frame::option_text(prop, "DataType"))));
  if (!data_type) return {std::nullopt, "#请选者正确的取数类型"};
  const std::optional<BillKind> bill_kind = bill_kind_of(trim(frame::option_text(prop, "BillType")), arp);
  if (!bill_kind) return {std::nullopt, "#请选者正确的单据类型"};
  const std::optional<DocumentStatus> status = status_of(trim(frame::option_text(prop, "Status")));
  if (!status) return {std::nullopt, "#请选者正确的单据状态"};

  ReportQuestion q;
  // The side is read from the dictionary itself; the arp argument only chooses which bill captions
  // are accepted.
  q.arp = frame::option_bool(prop, "ARP");
  q.data_type = *data_type;
  q.bill_kind = *bill_kind;
  q.status = *status;
  // Absent, the year and periods read 0 (not asked); a period given as 0 is "not asked" too.
  // Year 0 asks for the module's current year, filled in before the figure is computed.
  q.year = frame::option_long(prop, "Year") == 0
               ? 0
               : frame::option_long_in(prop, "Year", frame::kFirstYear, frame::kLastYear);
  q.start_period = frame::option_long_in(prop, "StartPeriod", 0, frame::kMaxPeriod);
  q.end_period = frame::option_long_in(prop, "EndPeriod", 0, frame::kMaxPeriod);
  // Texts are stored untrimmed; the SQL builder trims them only to test for blank and escapes them
  // as given.
  q.customer_number = frame::option_text(prop, "CustomerNumber");
  q.department_number = frame::option_text(prop, "DepartmentNumber");
  q.employee_number = frame::option_text(prop, "EmployeeNumber");
  q.currency_number = frame::option_text(prop, "CurrencyNumber");
  q.region = frame::option_text(prop, "Region");
  q.trade = frame::option_text(prop, "Trade");
  return {q, {}};
}

}  // namespace qomar::analysis
