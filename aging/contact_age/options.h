// The options of NewLedger.GetContactAge, read once from the caller's
// Dictionary with their declared types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "aging/common/contact_filter.h"
#include "platform/date.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"

namespace qomar::aging {

// The date an amount is aged from: the document date ("bBillDate", which wins
// when "bVoucherDate" is set too), the voucher date, or the due date of each
// payment-plan line when neither is set.
enum class AgeDateMode { Document, Voucher, Due };

// "SumType": the subtotal groups. Other values count as none.
enum class SumGroup { None = 0, Region = 1, Trade = 2 };

enum class ContactAgeLayout { Customer, Document, Stock };

struct ContactAgeOptions {
  Date date_to;
  ContactScope scope;
  ContactAgeLayout layout = ContactAgeLayout::Customer;
  bool sort_by_name = true;
  AgeDateMode date_mode = AgeDateMode::Due;
  bool debit = true;
  bool all = false;
  bool current_balance = true;
  SumGroup sum_group = SumGroup::None;
  int16_t bill_type = -1;
  bool group_mode = false;
  std::string son_company_name;
  std::string group_dsn;                             // "sDsn", group mode only
  std::shared_ptr<db::Connection> group_connection;  // "cnn", group mode only

  // Subtotal, total and share rows; off for the per-branch lines of a group.
  bool totals() const { return !(group_mode && scope.item_class_id == kGroupItemClass); }
  static constexpr int32_t kGroupItemClass = 10;
};

ContactAgeOptions read_contact_age_options(const Dictionary& prop);

// The tag column of the select list: FSumTag from the company's region or
// trade, '' without subtotals.
std::string tag_column(SumGroup group);

}  // namespace qomar::aging
