/*
 * Builds the SQL text of each numbered section of the period ledgers, in an opening phase and a
 * period phase. Each section is a select head, a block of amount columns and a source aliased b,
 * followed by the shared joins and conditions in c.filter and the section's time condition.
 * period_section chooses the phase and dispatches on the number, and join_sections unions a list
 * of sections. add_optional_sections appends the cash-sale, stock and settlement numbers that the
 * options call for. c.filter must already be built, because every section concatenates its texts.
 */
#include "period_ledgers/sections/sections.h"

#include "frame/caption.h"
#include "frame/sql_literals.h"
#include "period_ledgers/sections/sources.h"
#include "period_ledgers/sections/stock_sections.h"
#include "period_ledgers/sections/time_condition.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_int;

using frame::kCrlf;

// A comment line: always followed by a line break.
std::string comment(std::string_view text) { return std::string(text) + kCrlf; }

// The source query becomes a derived table aliased b, so the filter texts, written over alias b,
// apply to it unchanged.
std::string from_source(const SectionContext& c, Source source) {
  return std::string(kCrlf) + "From (" + period_source(c, source) + ") b" + kCrlf;
}

// The re-collected bad debts of receipts, joined behind the filter.
constexpr const char* kBadDebtJoin =
    " left join (select FReContactID,sum(FAmount) as FAmount,sum(FAmountFor) as FAmountFor\r\n"
    "        From t_RP_NewBadDebt\r\n"
    "        Where IsNull(FType, 0) = 0 And FReContactID > 0\r\n"
    "        group by FReContactID) tb on b.FInterID=tb.FReContactID";

// Leaves out invoice types 3 and 4, the types that the cash columns single out.
constexpr const char* kNotCashSales = " and b.FInvoiceType not in (3,4) ";

// The opening layout: year, contact, department, employee, the six amounts, currency.
constexpr const char* kOpeningHead = "select b.FYear,b.FCustomer,b.FDepartment,b.FEmployee,";

// These are the six opening amounts of a bill: the full amount as due, the type 3 and 4 part as
// settled, and the rest as balance. A type-3 bill of 100 therefore gives 100 due, 100 settled and
// 0 balance.
constexpr const char* kOpeningCash =
    "b.FAmountFor,b.FAmount,"
    "case when b.FInvoiceType in (3,4) then b.FAmountFor else 0 end,"
    "case when b.FInvoiceType in (3,4) then b.FAmount else 0 end,"
    "case when b.FInvoiceType not in (3,4) then b.FAmountFor else 0 end,"
    "case when b.FInvoiceType not in (3,4) then b.FAmount else 0 end,";
// Due carries the re-collected bad debt only when FISBAD is 1, settled carries the receipt, and
// balance is their difference. A flagged receipt of 100 with 30 re-collected gives 30, 100 and
// -70. The query needs kBadDebtJoin for tb.
constexpr const char* kOpeningReceipt =
    "(CASE b.FISBAD WHEN 1 THEN isnull(tb.FAmountFor,0) ELSE 0 END),"
    "(CASE b.FISBAD WHEN 1 THEN isnull(tb.FAmount,0) ELSE 0 END),"
    "b.FAmountFor,b.FAmount,"
    "(CASE b.FISBAD WHEN 1 THEN isnull(tb.FAmountFor,0) ELSE 0 END)-b.FAmountFor,"
    "(CASE b.FISBAD WHEN 1 THEN isnull(tb.FAmount,0) ELSE 0 END)-b.FAmount,";

// Summed amounts of the period phase: due, due local, settled, settled
// local, the two discounts and FSumSort (0), ending, ending local.
constexpr const char* kPeriodPlain = "sum(b.FAmountFor),sum(b.FAmount),0,0,0,0,0,sum(b.FAmountFor),sum(b.FAmount),";
// These are the same nine columns in the same order as kPeriodPlain. Callers add b.FinvoiceType to
// the group by with it, so a bill's cash and other parts come out as separate rows.
constexpr const char* kPeriodCash =
    "sum(b.FAmountFor),sum(b.FAmount),"
    "sum(case when b.FInvoiceType in (3,4) then b.FAmountFor else 0 end),"
    "sum(case when b.FInvoiceType in (3,4) then b.FAmount else 0 end),0,0,0,"
    "sum(case when b.FInvoiceType not in (3,4) then b.FAmountFor else 0 end),"
    "sum(case when b.FInvoiceType not in (3,4) then b.FAmount else 0 end),";
// These are the period sums of kOpeningReceipt's amounts, again needing kBadDebtJoin for tb.
constexpr const char* kPeriodReceipt =
    "sum(CASE b.FISBAD WHEN 1 THEN isnull(tb.FAmountFor,0) ELSE 0 END),"
    "sum(CASE b.FISBAD WHEN 1 THEN isnull(tb.FAmount,0) ELSE 0 END),"
    "sum(b.FAmountFor),sum(b.FAmount),0,0,0,"
    "sum(CASE b.FISBAD WHEN 1 THEN isnull(tb.FAmountFor,0) ELSE 0 END)-sum(b.FAmountFor),"
    "sum(CASE b.FISBAD WHEN 1 THEN isnull(tb.FAmount,0) ELSE 0 END)-sum(b.FAmount),";

// These are the seven closing columns. kind becomes FType and may be an expression, which must
// then be an aggregate, like kReceiptKind, to stand under the group by.
std::string tail(std::string_view kind) {
  return "0 FBillID," + std::string(kind) + " FType,0 FPre,b.FYear FYear,b.FPeriod FPeriod,b.FCurrencyID,b.FCustomer";
}

// The document columns of a period section, up to the amounts.
struct DocumentColumns {
  // When false, the group by also leaves the detail name out.
  bool detail_from_source = false;  // b.FDetailBillTypeName, else ''
  // document_group_by always groups by b.FExplanation and b.FTrantype. A replacement expression
  // must therefore use only grouped columns.
  std::string explanation = "b.FExplanation";
  std::string tran_type = "b.FTrantype";
};

// These are 17 columns. Every period select built here has 17 leading columns, then 9 amounts,
// then the 7 of tail, so the Union All lines up.
std::string document_columns(const DocumentColumns& d) {
  std::string s = "select b.FDate,b.FFincDate,b.FBillTypeName,b.FNumber,";
  s += d.detail_from_source ? "b.FDetailBillTypeName as FDetailBillTypeName" : "'' as FDetailBillTypeName";
  s += ",b.FVoucherNo,t.fName," + d.explanation + ",b.FDepartment,b.FEmployee," + kCrlf;
  s += "b.FContractNo,d.FName,b.fClasstypeID," + d.tran_type + ",b.FInterID,b.FSubsystemid,e.fName,";
  return s;
}

// Lists each plain column of document_columns and tail. extra adds the columns that the amount or
// explanation expressions use outside an aggregate.
std::string document_group_by(const DocumentColumns& d, std::string_view extra = {}) {
  std::string s = std::string(kCrlf) + " Group By b.FDate,b.FFincDate,b.FBillTypeName,b.FNumber,";
  if (d.detail_from_source) s += "b.FDetailBillTypeName,";
  s += "b.FVoucherNo,t.fName,b.FExplanation,b.FDepartment,b.FEmployee,b.FContractNo,d.FName,b.fClasstypeID,";
  s += "b.FTrantype,b.FInterID,b.FSubsystemid,e.fName,b.FYear,b.FPeriod,b.FCurrencyID,b.FCustomer";
  s += extra;
  return s;
}

// ---- opening phase ----

// A balance column left empty counts as 0, so that it does not empty the
// year-to-date and closing sums it enters.
std::string opening_balances(const SectionContext& c) {
  std::string s = kOpeningHead;
  // With current index 17 and start index 15, the first form applies: year to date less the row's
  // own period movement, and the begin balance. With a current index before the start, the year to
  // date and the end balance are taken whole.
  s += c.current_index() >= c.start_index()
           ? "isnull(FYtdDebitFor,0) - isnull(FDebitFor,0),isnull(FYtdDebit,0) - isnull(FDebit,0),"
             "isnull(FYtdCreditFor,0) - isnull(FCreditFor,0),isnull(FYtdCredit,0) - isnull(FCredit,0),"
             "isnull(FBeginBalanceFor,0),isnull(FBeginBalance,0),"
           : "isnull(FYtdDebitFor,0),isnull(FYtdDebit,0),isnull(FYtdCreditFor,0),isnull(FYtdCredit,0),"
             "isnull(FEndBalanceFor,0),isnull(FEndBalance,0),";
  s += "b.FCurrencyID";
  s += kCrlf;
  s += "From t_rp_contactbal b ";
  s += c.filter.from + kCrlf + c.filter.where + opening_time_condition(c, section::kBalances);
  return s;
}

// An offset (9) is a settlement here as in the period section, so that the
// year to date of a period does not depend on where the range starts.
std::string opening_documents(const SectionContext& c) {
  std::string s = kOpeningHead;
  // An offset of 50 gives 0 due, 50 settled and -50 balance. Any other row of 50 gives 50, 0 and
  // 50.
  s += "case when FType = 9 then 0 else FAmountFor end,case when FType = 9 then 0 else FAmount end,"
       "case when FType = 9 then FAmountFor else 0 end,case when FType = 9 then FAmount else 0 end,"
       "case when FType = 9 then -FAmountFor else FAmountFor end,"
       "case when FType = 9 then -FAmount else FAmount end,b.FCurrencyID";
  s += from_source(c, Source::ContactRows);
  // Cash-sale types are always left out here. opening_cash_sales covers them when "chkOnSale" is
  // set.
  s += c.filter.from + kCrlf + c.filter.where + " and b.FInvoiceType not in (3,4)" + kCrlf;
  s += c.receivable ? " and b.FType in (1,3,9)" : " and b.FType in (2,4,9)";
  s += opening_time_condition(c, section::kDocuments);
  return s;
}

// Receipts (sections 2, 12, 13, 14 of the opening phase), row by row.
std::string opening_receipts(const SectionContext& c, int number, Source source, std::string_view conditions) {
  // conditions follows the filter's where text directly, so it must begin with " and". number
  // selects the section's own time condition.
  std::string s = kOpeningHead;
  s += kOpeningReceipt;
  s += "b.FCurrencyID";
  s += from_source(c, source);
  s += c.filter.from + kBadDebtJoin + kCrlf + c.filter.where + std::string(conditions);
  s += opening_time_condition(c, number);
  return s;
}

// Reads the contact rows directly. It is added to the opening list only when on_sale is set.
std::string opening_cash_sales(const SectionContext& c) {
  std::string s = kOpeningHead;
  s += kOpeningCash;
  s += "b.FCurrencyID";
  s += kCrlf;
  s += "From t_rp_contact b ";
  s += c.filter.from + kCrlf + c.filter.where + " and b.FInvoiceType in (3,4)";
  s += c.receivable ? " and b.FType in (1,3)" : " and b.FType in (2,4)";
  s += opening_time_condition(c, section::kCashSales);
  return s;
}

std::string opening_settlements(const SectionContext& c) {
  std::string s = kOpeningHead;
  // The balance is what is due less what was paid, per row.
  s += "b.FMustRpAmountFor,b.FMustRpAmount,b.FRpAmountFor,b.FRpAmount,b.FMustRpAmountFor-b.FRpAmountFor,"
       "b.FMustRpAmount-b.FRpAmount,b.FCurrencyID";
  s += from_source(c, Source::Settlements);
  s += c.filter.from + kCrlf + c.filter.where + opening_time_condition(c, section::kSettlements);
  return s;
}

std::string sub_bill_type_condition(const SectionContext& c) {
  // A sub-bill type below 1 adds no restriction.
  return c.sub_bill_type >= 1 ? " and b.FDetailBillType = " + sql_int(c.sub_bill_type) : std::string();
}

// Invoices or other bills with their opening documents (sections 10 and 11).
std::string opening_bills(const SectionContext& c, int number) {
  std::string s = kOpeningHead;
  s += kOpeningCash;
  s += "b.FCurrencyID";
  // Only other bills take the sub-bill-type condition, and cash types stay in only when on_sale is
  // set.
  s += from_source(c, number == section::kInvoices ? Source::InvoicesAndOpening : Source::OtherBillsAndOpening);
  s += c.filter.from + kCrlf + c.filter.where;
  if (number == section::kOtherBills) s += sub_bill_type_condition(c);
  if (!c.on_sale) s += " and b.FInvoiceType not in (3,4)";
  s += opening_time_condition(c, number);
  return s;
}

std::string opening_section(const SectionContext& c, int number) {
  // An unlisted number yields an empty string.
  switch (number) {
    case section::kBalances: return opening_balances(c);
    case section::kDocuments: return opening_documents(c);
    case section::kReceipts: return opening_receipts(c, number, Source::Receipts, {});
    case section::kStockUnbilled:
    case section::kProcessing: return opening_stock_section(c, number);
    case section::kCashSales: return opening_cash_sales(c);
    case section::kSettlements: return opening_settlements(c);
    case section::kInvoices:
    case section::kOtherBills: return opening_bills(c, number);
    case section::kPayments:
      // The receipt sections differ only by FPre: 0 for payments, -1 for refunds and 1 for
      // advances. Advances also read the opening advances.
      return opening_receipts(c, number, Source::Receipts, " and b.FPre=0 " + sub_bill_type_condition(c));
    case section::kRefunds: return opening_receipts(c, number, Source::Receipts, " and b.FPre=-1 ");
    case section::kAdvances: return opening_receipts(c, number, Source::ReceiptsAndOpeningAdvances, " and b.FPre=1 ");
    default: return {};
  }
}

// ---- period phase ----

// Invoices (section 1's first part, section 10).
std::string period_invoices(const SectionContext& c, std::string_view kind) {
  // Default columns: a blank detail name, the plain explanation and the plain transaction type.
  std::string s = document_columns({});
  s += c.on_sale ? kPeriodCash : kPeriodPlain;
  s += tail(kind);
  s += from_source(c, Source::Invoices);
  s += c.filter.from + kCrlf + c.filter.where;
  if (!c.on_sale) s += kNotCashSales;
  s += period_time_condition(c, false);
  s += document_group_by({}, c.on_sale ? ",b.FinvoiceType" : "");
  return s;
}

// Other bills (section 1's second part, section 11).
std::string period_other_bills(const SectionContext& c, std::string_view conditions) {
  const DocumentColumns columns{.detail_from_source = true};
  std::string s = document_columns(columns);
  s += c.on_sale ? kPeriodCash : kPeriodPlain;
  s += tail("1");
  s += from_source(c, Source::OtherBills);
  s += c.filter.from + kCrlf + c.filter.where + std::string(conditions);
  if (!c.on_sale) s += kNotCashSales;
  s += period_time_condition(c, false);
  s += document_group_by(columns, c.on_sale ? ",b.FinvoiceType" : "");
  return s;
}

// Receipts, payments, refunds and advances (sections 2, 12, 13, 14).
std::string period_receipts(const SectionContext& c, std::string_view bad_debt_text, std::string_view kind,
                            std::string_view conditions) {
  // The bad-debt text is escaped because it goes into the SQL as a literal. The transaction type
  // is fixed at 0.
  const DocumentColumns columns{
      .detail_from_source = true,
      .explanation = "case b.FIsBad when 1 then '" + frame::sql_escape(bad_debt_text) + "' else b.FExplanation end",
      .tran_type = "0"};
  std::string s = document_columns(columns);
  s += kPeriodReceipt;
  s += tail(kind);
  s += from_source(c, Source::Receipts);
  s += c.filter.from + kBadDebtJoin + kCrlf + c.filter.where + std::string(conditions);
  s += period_time_condition(c, false);
  // b.FIsBad is grouped because the explanation expression uses it outside an aggregate. This also
  // gives bad-debt rows their own line.
  s += document_group_by(columns, ",b.FIsBad");
  return s;
}

// min() keeps the kind valid under the group by. Kinds 2, 3 and 4 are the FType values that the
// payment, refund and advance sections write.
constexpr const char* kReceiptKind =
    "case when min(b.FClassTypeID) in (1000016,1000005) then 2 when min(b.FClassTypeID) in (1000017,1000015) then 3 "
    "else 4 end";

std::string period_all_receipts(const SectionContext& c) {
  // The fixed text of re-collected bad debts, as the documents section has always written it.
  return comment("--实收实付（包括收付款，退款，预收付） ") + period_receipts(c, "坏账收回", kReceiptKind, {});
}

// Invoices take their kind from their class type, and other bills write kind 1. Unlike section
// kOtherBills, no sub-bill-type condition applies here.
std::string period_documents(const SectionContext& c) {
  std::string s = comment(c.on_sale ? "--应收付数据 包括现销" : "--应收付数据 不包括现销");
  s += period_invoices(c,
                       "case when min(b.FClassTypeID) in (1000000,1000003) then -2 when min(b.FClassTypeID) = 1007140 "
                       "then -1 else 0 end");
  s += std::string(kCrlf) + " Union All" + kCrlf;
  s += period_other_bills(c, {});
  return s;
}

std::string period_adjustments(const SectionContext& c) {
  // Receivable: charges are debit adjustments, settlements credit ones; payable the reverse.
  const char* charge_dc = c.receivable ? "1" : "-1";
  const char* settle_dc = c.receivable ? "-1" : "1";
  // A row without an account counts as a charge whatever its FDC. On the receivable side, FDC 1 of
  // 10 gives 10 due and balance 10, while FDC -1 of 10 gives 10 settled and balance -10.
  const auto charge = [&](const char* column) {
    return std::string("sum(case when (b.FAccountID>0 and b.FDC=") + charge_dc +
           ") or isnull(b.FAccountID,0)<=0 then b." + column + " else 0 end)";
  };
  const auto settle = [&](const char* column) {
    return std::string("sum(case when b.FAccountID>0 and b.FDC=") + settle_dc + " then b." + column + " else 0 end)";
  };
  // The placeholders close and reopen the SQL literal around casts of p.FYear and p.FPeriod. The
  // explanation therefore reads each row's own year and period, which is why they are grouped.
  const std::string explanation =
      "'" +
      frame::GetSqlCaptionFmt("%1年%2月期末调汇", c.language,
                              {"'+cast(p.FYear as varchar(4))+'", "'+cast(p.FPeriod as varchar(2))+'"}) +
      "'";
  std::string s = comment("--调汇记录 ");
  s += "select p.FEndDate,p.FEndDate,'" + frame::sql_escape(frame::GetCaption("调汇记录小计", c.language)) + "',";
  s += "'" + frame::sql_escape(frame::GetCaption("调汇序号:", c.language)) + "'+cast(b.FAdjustID as NVarchar(30)),'',";
  s += "CAST(v1.FName AS Nvarchar(10))+'-'+CAST(v.FNumber AS Nvarchar(10)),t.FName," + explanation + ",";
  s += "b.FDepartment,b.FEmployee,'',d.FName,-91314,0,b.FInterID,0,e.FName,";
  s += kCrlf;
  s += charge("FAdjustAmountFor") + "," + charge("FAdjustAmount") + ",";
  s += settle("FAdjustAmountFor") + "," + settle("FAdjustAmount") + ",0,0,0,";
  s += charge("FAdjustAmountFor") + "-" + settle("FAdjustAmountFor") + ",";
  s += charge("FAdjustAmount") + "-" + settle("FAdjustAmount") + ",";
  // Adjustments always write kind 3 and currency 1.
  s += "0 FBillID,3 FType,0 FPre,b.FYear FYear,b.FPeriod FPeriod,1,b.FCustomer";
  s += kCrlf;
  s += "From t_rp_adjustaccount b";
  s += " left join t_PeriodDate p on b.FYear=p.FYear and b.FPeriod=p.FPeriod";
  s += " left join t_voucher v on b.FVoucherID=v.FVoucherID left join t_VoucherGroup v1 on v.FGroupID=v1.FGroupID";
  s += kCrlf;
  s += c.filter.from + kCrlf + c.filter.where;
  // A range by periods compares period indexes. A range by dates compares the period's end date.
  if (c.by_period) {
    s += " and " + period_key(c) + ">=" + sql_int(c.start_index());
    s += " and " + period_key(c) + "<=" + sql_int(c.end_index());
  } else {
    s += " and p.FEndDate>=" + frame::sql_date(c.date_from) + " and p.FEndDate<=" + frame::sql_date(c.date_to);
  }
  s += kCrlf;
  s += " Group By p.FEndDate,v1.FName,v.FNumber,t.FName,d.FName,e.FName,b.FInterID,b.FYear,b.FPeriod,p.FYear,"
       "p.FPeriod,b.FDepartment,b.FEmployee,b.FCustomer,b.FAdjustID";
  return s;
}

std::string period_settlements(const SectionContext& c) {
  // The source supplies its own department and employee names, bill id, type and pre flag, in
  // place of the joined names and the fixed tail.
  std::string s = comment("--预收冲应收生成凭证的核销数据(按科目查询) ");
  s += "select b.FDate,b.FFincDate,b.FBillTypeName,b.FBillNo,b.FDetailTypeName,b.FVoucherNo,t.FName,";
  s += "CAST(b.FNote as varchar(255)) FNote,b.FDepartment,b.FEmployee,'',b.FDeptName,b.FClassTypeID,0,b.FInterID,";
  s += "b.FImport,b.FEmpName,";
  s += kCrlf;
  s += "sum(b.FMustRpAmountFor),sum(b.FMustRpAmount),sum(b.FRpAmountFor),sum(b.FRpAmount),sum(b.FDiscountAmountFor),";
  s += "sum(b.FDiscountAmount),0,sum(b.FEndBalanceFor),sum(b.FEndBalance),";
  s += "b.FBillID,b.FType,b.FPre,b.FYear,b.FPeriod,b.FCurrencyID,b.FCustomer";
  s += from_source(c, Source::Settlements);
  s += c.filter.from + kCrlf + c.filter.where + period_time_condition(c, false);
  s += kCrlf;
  s += " Group By b.FDate,b.FFincDate,b.FBillTypeName,b.FBillNo,b.FDetailTypeName,b.FVoucherNo,t.FName,"
       "b.FNote,b.FDepartment,b.FEmployee,b.FDeptName,b.FClassTypeID,b.FInterID,b.FImport,"
       "b.FEmpName,b.FBillID,b.FType,b.FPre,b.FYear,b.FPeriod,b.FCurrencyID,b.FCustomer";
  return s;
}

// Bad-debt losses (16) and offsets against the other side (17), straight
// from the contact rows.
std::string period_contact_rows(const SectionContext& c, int number) {
  // Losses put the negated amount into due and balance. Offsets put it into settled with a
  // negative balance. Both FType 9 and 101 rows are written as kind 9.
  const bool losses = number == section::kBadDebtLosses;
  std::string s = comment(losses ? "--坏账损失 " : "--应收冲应付 ");
  s += "select b.FDate,b.FFincDate,";
  if (losses) {
    s += "'" + frame::sql_escape(frame::GetCaption("坏账损失", c.language)) + "',b.fnumber,'',";
  } else {
    s += "'" + frame::sql_escape(frame::GetCaption(c.receivable ? "应收冲应付" : "应付冲应收", c.language)) + "','',";
    s += "'" +
         frame::sql_escape(frame::GetCaption(c.receivable ? "应收款冲抵应付款" : "应付款冲抵应收款", c.language)) +
         "',";
  }
  s += "CAST(v1.FName AS Nvarchar(30))+'-'+CAST(v.FNumber AS Nvarchar(30)),t.FName,b.FExplanation,";
  s += "b.FDepartment,b.FEmployee,'',d.fName,0,0,0,0,e.fname,";
  s += kCrlf;
  s += losses ? "-sum(b.FAmountFor),-sum(b.FAmount),0,0,0,0,0,-sum(b.FAmountFor),-sum(b.FAmount),"
              : "0,0,sum(b.FAmountFor),sum(b.FAmount),0,0,0,-sum(b.FAmountFor),-sum(b.FAmount),";
  s += tail(losses ? "8" : "9");
  s += kCrlf;
  s += "From t_rp_contact b";
  s += " left join t_voucher v on b.FVoucherID=v.FVoucherID left join t_VoucherGroup v1 on v.FGroupID=v1.FGroupID";
  s += kCrlf;
  s += c.filter.from + kCrlf + c.filter.where;
  s += losses ? " and b.FType = 8 " : "  and b.FType in (9,101) ";
  s += period_time_condition(c, false);
  s += kCrlf;
  s += " Group By b.FDate,b.FFincDate,";
  if (losses) s += "b.fnumber,";
  s += "v1.FName,v.FNumber,t.FName,b.FExplanation,b.FDepartment,b.FEmployee,d.fName,e.fname,b.FYear,b.FPeriod,"
       "b.FCurrencyID,b.FCustomer";
  return s;
}

// The cheap form for the general ledger: sums per contact, department,
// employee and period, then the receipts.
std::string period_document_sums(const SectionContext& c) {
  // All document columns are blank, so rows group only by department, employee, year, period,
  // currency and contact. This needs far fewer rows than period_documents.
  std::string s =
      comment(c.on_sale ? "--应收付数据 包括现销 加实收实付数据" : "--应收付数据 不包括现销 加实收实付数据");
  s += "Select  null,null,'','','','','','',b.FDepartment,b.FEmployee,";
  s += "  '','',0,0,0,0,'',";
  s += c.on_sale ? kPeriodCash : kPeriodPlain;
  s += tail("0");
  s += from_source(c, Source::ContactRows);
  s += c.filter.from + kCrlf + c.filter.where;
  if (!c.on_sale) s += kNotCashSales;
  s += period_time_condition(c, false);
  // Only bill types 1 to 4 are summed here. The receipts follow through the union.
  s += " and b.FType in (1,2,3,4)";
  s += kCrlf;
  s += " group by b.FDepartment,b.FEmployee,b.fyear,b.fperiod,b.FCurrencyID,b.fcustomer";
  s += std::string(kCrlf) + " Union All " + kCrlf;
  s += period_all_receipts(c);
  return s;
}

std::string period_section_text(const SectionContext& c, int number) {
  // Fetched once for the payment, refund and advance sections. kReceipts writes its fixed text
  // instead.
  const std::string bad_debt = frame::GetCaption("坏账收回", c.language);
  switch (number) {
    case section::kDocuments: return period_documents(c);
    case section::kReceipts: return period_all_receipts(c);
    case section::kStockUnbilled:
    case section::kProcessing: return period_stock_section(c, number);
    case section::kAdjustments: return period_adjustments(c);
    case section::kSettlements: return period_settlements(c);
    case section::kInvoices:
      return comment(c.on_sale ? "--发票 包括现销现购 " : "--发票 不包括现销现购 ") + period_invoices(c, "0");
    case section::kOtherBills:
      return comment(c.on_sale ? "--其它应收付单 包括现销现购 " : "--其它应收付单 不包括现销现购 ") +
             period_other_bills(c, sub_bill_type_condition(c));
    case section::kPayments:
      return comment("--收付款单 ") + period_receipts(c, bad_debt, "2", " and b.FPre = 0" + sub_bill_type_condition(c));
    case section::kRefunds: return comment("--退款单 ") + period_receipts(c, bad_debt, "3", " and b.FPre = -1");
    case section::kAdvances: return comment("--预收付单 ") + period_receipts(c, bad_debt, "4", " and b.FPre = 1");
    case section::kBadDebtLosses:
    case section::kOffsets: return period_contact_rows(c, number);
    case section::kDocumentSums: return period_document_sums(c);
    default: return {};
  }
}

}  // namespace

std::string period_section(const SectionContext& c, int number, Phase phase) {
  // Any phase other than Opening builds the period text.
  return phase == Phase::Opening ? opening_section(c, number) : period_section_text(c, number);
}

// Sections are unioned in list order. A separator goes in only once some text has been written.
std::string join_sections(const SectionContext& c, const std::vector<int>& sections, Phase phase) {
  std::string s;
  for (int number : sections) {
    if (!s.empty()) s += std::string(kCrlf) + " Union All " + kCrlf;
    s += period_section(c, number, phase);
  }
  return s;
}

void add_optional_sections(const SectionOptions& o, const OptionalSections& optional, std::vector<int>& opening,
                           std::vector<int>& period) {
  // Cash sales are added only to the opening list.
  if (o.on_sale) opening.push_back(section::kCashSales);
  // Stock bills always hold currency 1, so the stock sections are added only for currency 0 or 1.
  // A currency id of 3 adds neither of them.
  const bool stock_currency = o.currency_id < 2;
  for (std::vector<int>* list : {&opening, &period}) {
    if (stock_currency && optional.stock_unbilled) list->push_back(section::kStockUnbilled);
    if (stock_currency && optional.expense) list->push_back(section::kProcessing);
    // Settlements, when wanted, go into both phases.
    if (optional.settlements) list->push_back(section::kSettlements);
  }
}

}  // namespace qomar::period_ledgers
