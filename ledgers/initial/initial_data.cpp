/*
 * Supplies SQL text that both forms of the initial-balance ledger share. It provides the
 * class-type id lists of the receivable or payable side, a CASE that maps a class type to its
 * localized caption, and the column named by a SortBy code.
 */
#include "ledgers/initial/initial_data.h"

#include "frame/caption.h"
#include "frame/sql_literals.h"
#include "schema/vocabulary.h"

namespace qomar::ledgers {

namespace {

namespace kind = schema::initial_class;

using frame::sql_int;

}  // namespace

// arp true gives the receivable side: sales invoices and other receivables as bills, and the
// advance received as the advance. False gives the purchase and payable counterparts.
InitialClasses initial_classes(bool arp) {
  if (arp) {
    return {
        sql_int(kind::kSalesInvoice) + "," + sql_int(kind::kSalesVatInvoice) + "," + sql_int(kind::kOtherReceivable),
        sql_int(kind::kAdvanceReceived)};
  }
  return {
      sql_int(kind::kPurchaseInvoice) + "," + sql_int(kind::kPurchaseVatInvoice) + "," + sql_int(kind::kOtherPayable),
      sql_int(kind::kAdvancePaid)};
}

std::string initial_kind_caption_sql(const std::string& language, const std::string& otherwise) {
  const struct {
    int32_t kind;
    const char* caption;
  } captions[] = {
      {kind::kSalesInvoice, "销售普通发票"},    {kind::kSalesVatInvoice, "销售增值税发票"},
      {kind::kPurchaseInvoice, "采购普通发票"}, {kind::kPurchaseVatInvoice, "采购增值税发票"},
      {kind::kAdvanceReceived, "预收单"},       {kind::kAdvancePaid, "预付单"},
      {kind::kOtherReceivable, "其他应收单"},   {kind::kOtherPayable, "其他应付单"},
  };
  std::string sql = " Case a.FClassTypeID";
  // The table holds the kinds of both sides, so one CASE serves either side. Each caption is
  // localized by GetCaption and quoted by sql_quote before it joins the text.
  for (const auto& c : captions) {
    sql += " When " + sql_int(c.kind) + " then " + frame::sql_quote(frame::GetCaption(c.caption, language));
  }
  return sql + " Else " + otherwise + " End as FBillType,";
}

std::string initial_sort_column(int32_t sort_by) {
  switch (sort_by) {
    case 0: return "FNumber";
    case 1: return "ItemName";
    case 2: return "FOccAmountFor";
    case 3: return "FMustReceiveAmountFor";
    case 4: return "FReceiveAmountFor";
    case 5: return "FInitAmountFor";
    default: return {};
  }
}

}  // namespace qomar::ledgers
