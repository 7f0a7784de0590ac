// A question of the report designer: one figure (opening or closing
// balance, debit or credit of periods or of the year to date) of the
// register, narrowed by contact, department, employee, currency, region,
// trade, document status and document kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dictionary.h"

namespace qomar::analysis {

// "DataType", compared trimmed and in lower case.
enum class DataType { kOpening, kClosing, kDebit, kCredit, kYearDebit, kYearCredit };
// "Status": audited only, unaudited only, or all ("全部" and "").
enum class DocumentStatus { kAll, kAudited, kUnaudited };
// "BillType": one kind of the side, or all ("全部" and "").
enum class BillKind { kAll, kInvoice, kBill, kReceipt, kAdvance, kRefund, kOffset };

struct ReportQuestion {
  bool arp = true;  // "ARP": the side of the period settings
  DataType data_type = DataType::kOpening;
  int32_t year = 0;  // 0: the module's current year (period)
  int32_t start_period = 0;
  int32_t end_period = 0;
  std::string customer_number;
  std::string department_number;
  std::string employee_number;
  std::string currency_number;
  std::string region;
  std::string trade;
  DocumentStatus status = DocumentStatus::kAll;
  BillKind bill_kind = BillKind::kAll;

  bool in_document_currency() const;
};

// The question in `prop`, or the caption of what is wrong with it:
// "#请选者正确的取数类型" (data type), "#请选者正确的单据类型" (bill type of
// the side `arp`), "#请选者正确的单据状态" (status). A year or period that is
// not a whole number raises the type-mismatch error naming it.
struct QuestionOrError {
  std::optional<ReportQuestion> question;
  std::string error_caption;
};
QuestionOrError read_report_question(const Dictionary& prop, bool arp);

}  // namespace qomar::analysis
