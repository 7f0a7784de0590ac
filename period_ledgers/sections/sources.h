// The document sources the sections read: one SELECT per kind of document,
// each a derived table that the section names `b`. The document sources
// (invoices, other bills, receipts and their opening documents) share one
// column list, so that a source and its opening documents unite.
#pragma once

#include <string>

#include "period_ledgers/sections/section_context.h"

namespace qomar::period_ledgers {

enum class Source {
  ContactRows = 0,  // t_RP_Contact movement rows
  Invoices = 1,     // sale or purchase invoices, per line
  OtherBills = 2,   // other receivable or payable bills
  Receipts = 3,     // receipt or payment bills, per settlement line
  Settlements = 9,  // settlement (check) lines
  PurchaseReceipts = 11,
  ProcessingReceipts = 12,
  SalesDeliveries = 13,
  InvoicesAndOpening = 21,
  OtherBillsAndOpening = 22,
  ReceiptsAndOpeningAdvances = 23,
};

// The SELECT text of `source` for the side of `context`.
std::string period_source(const SectionContext& context, Source source);

}  // namespace qomar::period_ledgers
