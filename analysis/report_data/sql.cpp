/*
 * Builds the SQL text behind each report figure. report_data_filter turns a question, with its
 * periods already moved by clamp_to_use_period, into joins and a where clause.
 * report_document_query puts a local and a document-currency SUM of CASE expressions over c.FType
 * in front of that filter, with the grouped initial data joined as q. report_adjust_query sums the
 * exchange adjustments under the same question's filter built in adjustments mode. Because the
 * filter starts with optional joins, it must follow the FROM and joins of its statement.
 */
#include "analysis/report_data/sql.h"

#include "frame/period_index.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::analysis {

namespace {

using frame::sql_escape;
using frame::sql_int;

// A blank number adds no join, so nothing is narrowed. Otherwise head ends on an opening quote
// that the escaped number and the closing quote complete, and the inner join drops rows of any
// other item.
std::string join_by_number(const std::string& number, const std::string& head) {
  if (trim(number).empty()) return {};
  return head + sql_escape(number) + "'";
}

// Kinds that raise the balance (1-4, 11-14), as CASE branches over `amount`.
std::string charge_branches(const std::string& amount) {
  return "             when c.ftype>=1  and c.ftype<=4  then " + amount +
         "             when c.ftype>=11  and c.ftype<=14  then " + amount + " ";
}
const char* kReceipt = "((c.ftype>=5 and c.FType<=6) or (c.ftype>=15 and c.FType<=16))";

// The CASE over c.ftype of one figure; `amount` is the column of the
// document (c.FAmount) or of its initial data (q.FAmount).
std::string figure_case(DataType type, const std::string& amount) {
  std::string s = " case ";
  switch (type) {
    case DataType::kOpening:
    case DataType::kClosing:
      // For balances, charges count positive, kinds 8 and 9 negative, and receipts negative only
      // when c.FIsBad=0. A receipt with any other FIsBad matches no branch.
      s += charge_branches(amount) + "             when c.ftype=8   then " + amount + "*(-1)" +
           "             when c.ftype=9   then " + amount + "*(-1)" + "             when " + kReceipt +
           " and c.FIsBad=0  then " + amount + "*(-1) ";
      break;
    case DataType::kDebit:
    case DataType::kYearDebit:
      // For debits, charges count positive, kind 8 negative, and a kind 5 receipt with c.FIsBad=1
      // positive.
      s += charge_branches(amount) + "             when c.ftype=8   then " + amount + "*(-1)" +
           "             when c.ftype=5 and c.FIsBad=1  then " + amount + " ";
      break;
    case DataType::kCredit:
    case DataType::kYearCredit:
      // For credits, kind 9 and all receipts count positive, whatever FIsBad holds.
      s += "             when c.ftype=9   then " + amount + "             when " + kReceipt + "   then " + amount + " ";
      break;
  }
  // There is no ELSE, so an unmatched kind yields NULL, which SUM ignores.
  return s + "         End ";
}

// The initial documents' figure (A) in the given form and currency.
std::string initial_figure(const ReportQuestion& q, QueryForm form, bool foreign) {
  const std::string suffix = foreign ? "For" : "";
  // Counts an initial document only when its c.FYear equals the asked year; with asked year Y, a
  // row of year Y-1 adds 0.
  const std::string this_year = "(case when c.FYear=" + sql_int(q.year) + " then c.FAmount" + suffix + " else 0 end)";
  switch (q.data_type) {
    case DataType::kYearDebit:
      // The single form takes the received amount already split by class type in
      // initial_data_join.
      if (form == QueryForm::kSingle) return " q.FReceiveAmount" + suffix + " ";
      // The batch join has no such split, so charges and kind 8 use the this-year amount and
      // receipts use the received amount.
      return " case " + charge_branches(this_year) + "             when c.ftype=8   then " + this_year + "*(-1)" +
             "             when " + kReceipt + "   then q.FReceiveAmount" + suffix + "         End ";
    case DataType::kYearCredit:
      if (form == QueryForm::kSingle) return " q.FRPAmount" + suffix + " ";
      return " case " + charge_branches("q.FReceiveAmount" + suffix) + "             when c.ftype=9   then " +
             this_year + "             when " + kReceipt + "   then " + this_year + "         End ";
    default: return figure_case(q.data_type, "q.FAmount" + suffix);
  }
}

std::string figure_sum(const ReportQuestion& q, QueryForm form, bool foreign) {
  const std::string suffix = foreign ? "For" : "";
  // Rows with FIsinit=1 take the initial-data figure and all others the document figure. Only the
  // local sum ends with a comma, because report_document_query puts it first.
  return " sum(    case when c.FIsinit=1 then " + initial_figure(q, form, foreign) + " else " +
         figure_case(q.data_type, "c.FAmount" + suffix) + " End " + (foreign ? "     )  FBalFor " : "     )  FBal, ");
}

std::string initial_data_join(bool arp, QueryForm form) {
  // The batch join holds only amounts and received amounts, which is all the batch form of
  // initial_figure reads.
  if (form == QueryForm::kBatch) {
    return " left join( select a.FInterID,a.FClassTypeID,sum(a.FAmount)FAmount,sum(a.FAmountFor) FAmountFor,"
           "sum(a.FReceiveAmount)FReceiveAmount,sum(a.FReceiveAmountFor)FReceiveAmountFor "
           "            from t_rp_begdata a             group by a.FInterID,a.FClassTypeID)q on c.FBegID=q.FInterID ";
  }
  const std::string invoices = arp ? "(1000500,1000501,1000520)" : "(1000502,1000503,1000521)";
  const std::string receipts = arp ? "1000510" : "1000511";
  // This-year invoices give their occurrence amount and receipts their received amount, both
  // rounded to 2 decimals. The trailing comma lets the next column follow.
  auto received = [&](const std::string& suffix) {
    return "            sum(case                 when (a.FClassTypeID in" + invoices +
           " and a.FThisYear=1)                        then                            Round(a.FOccAmount" + suffix +
           ",2)                 when (a.FClassTypeID= " + receipts +
           ") then                        round(a.FReceiveAmount" + suffix +
           ",2)                    Else 0                End ) as FReceiveAmount" + suffix + ",";
  };
  // Roles are swapped: this-year receipts give the occurrence amount, invoices of any year the
  // received amount. There is no trailing comma, hence the explicit one between the two calls.
  auto settled = [&](const std::string& suffix) {
    return "            sum(case                 when a.FClassTypeID= " + receipts +
           " and a.FThisYear=1  then                        round(a.FOccAmount" + suffix +
           ",2)                 When a.FClassTypeID in" + invoices +
           " then                        round(a.FReceiveAmount" + suffix +
           ",2)                    else 0                End) as FRPAmount" + suffix;
  };
  return " left join( select a.FInterID,a.FClassTypeID,sum(a.FAmount)FAmount,sum(a.FAmountFor) FAmountFor," +
         received("") + received("For") + settled("") + "," + settled("For") +
         "            from t_rp_begdata a             group by a.FInterID,a.FClassTypeID)q on c.FBegID=q.FInterID";
}

std::string bill_kind_condition(const ReportQuestion& q, FilterMode mode, bool arp) {
  // Documents mode tests c.FPre and the joined q.FClassTypeID; adjustments mode has no q and tests
  // the document d1 instead.
  const bool documents = mode == FilterMode::kDocuments;
  const std::string advance_class = arp ? "1000510" : "1000511";
  switch (q.bill_kind) {
    case BillKind::kAll: return {};
    case BillKind::kInvoice: return " and c.FType in(3,4,13,14) ";
    case BillKind::kBill: return " and c.FType in(1,2,11,12) ";
    case BillKind::kReceipt:
      // isnull maps a row with no initial data to 0, so a plain receipt stays here while an
      // initial row of the advance class counts as kAdvance.
      return " and c.FType in(5,6,15,16) " +
             (documents ? " and c.FPre=0  and isnull(q.FClassTypeID,0)<>" + advance_class : " and d1.FPre=0 ");
    case BillKind::kAdvance:
      return " and c.FType in(5,6,15,16) " +
             (documents ? " and (c.FPre=1  or isnull(q.FClassTypeID,0)=" + advance_class + ")" : " and d1.FPre=1 ");
    case BillKind::kRefund:
      return std::string(" and c.FType in(5,6,15,16) ") + (documents ? " and c.FPre=-1 " : " and d1.FPre=-1 ");
    case BillKind::kOffset: return " and c.FType in(9) ";
  }
  return {};
}

}  // namespace

// Compares the period index of the question's start with that of the first period of use. Example
// with 12 periods and use period 3 of year Y: a question for year Y from period 1 starts at 3
// instead, with its end period untouched. A question for year Y-1 gets year and periods set to 0.
ReportQuestion clamp_to_use_period(ReportQuestion q, int32_t use_year, int32_t use_period, int32_t periods_per_year) {
  if (frame::period_index(q.year, q.start_period, periods_per_year) <
      frame::period_index(use_year, use_period, periods_per_year)) {
    if (q.year < use_year) {
      q.year = 0;
      q.start_period = 0;
      q.end_period = 0;
    } else {
      q.year = use_year;
      q.start_period = use_period;
    }
  }
  return q;
}

std::string report_data_filter(const ReportQuestion& q, FilterMode mode, bool arp, int32_t use_year,
                               int32_t periods_per_year) {
  const bool documents = mode == FilterMode::kDocuments;
  std::string s =
      join_by_number(q.customer_number, " join t_item i on c.FCustomer=i.FItemID  and i.FNumber='") +
      join_by_number(q.department_number, " join t_item d on c.FDepartment=d.FItemID  and d.FNumber='") +
      join_by_number(q.employee_number, " join t_item e on c.FEmployee=e.FItemID  and e.FNumber='") +
      join_by_number(q.currency_number, " join t_currency b on c.FCurrencyID=b.FCurrencyID  and b.FNumber='");
  s += " where c.FRP=" + std::string(arp ? "1" : "0") + " and c.FItemClassID=" + (arp ? "1" : "8");
  if (documents) s += std::string(" and c.FInvoiceType in") + (arp ? "(0,1)" : "(0,2)");
  // The subquery is added only for a nonblank region or trade; "where 1=1" lets each condition
  // start with "and".
  if (!trim(q.region).empty() || !trim(q.trade).empty()) {
    s += " and c.FCustomer  in(select FItemID from vw_rp_companyinfo   where 1=1 ";
    if (!trim(q.region).empty()) s += " and FRegion='" + sql_escape(q.region) + "'";
    if (!trim(q.trade).empty()) s += " and FTrade='" + sql_escape(q.trade) + "'";
    s += ") ";
  }
  // The status filters test bit 1 of FStatus and apply only to documents; FStatus<>16 below
  // applies in both modes.
  if (documents && q.status == DocumentStatus::kAudited) s += " and (c.FStatus & 1)=1 ";
  if (documents && q.status == DocumentStatus::kUnaudited) s += " and (c.FStatus & 1)=0 ";
  s += " and c.FStatus<>16  ";

  // Periods are compared as indexes across years: each row's SQL index against the literal index
  // of the asked year and period.
  const std::string index = frame::period_index_sql("c.FYear", "c.FPeriod", periods_per_year);
  auto at = [&](int32_t period) { return sql_int(frame::period_index(q.year, period, periods_per_year)); };
  const std::string year = sql_int(q.year);
  const std::string initial_of_use_year = "(" + year + "=" + sql_int(use_year) + " and c.FIsInit=1) )";
  switch (q.data_type) {
    case DataType::kOpening: s += " and " + index + "<" + at(q.start_period); break;
    case DataType::kClosing: s += " and " + index + "<=" + at(q.end_period); break;
    case DataType::kDebit:
    case DataType::kCredit:
      s += " and " + index + ">=" + at(q.start_period) + " and " + index + "<=" + at(q.end_period);
      if (documents) {
        s += q.data_type == DataType::kDebit ? " and c.FType in(1,2,3,4,8,11,12,13,14)  and c.FIsInit=0"
                                             : " and c.FType in(5,6,15,16,9)  and c.FIsInit=0 ";
      }
      break;
    case DataType::kYearDebit:
      s += " and c.FYear=" + year + " and c.FPeriod<=" + sql_int(q.end_period);
      // initial_of_use_year closes its own group and the one opened just before it, so each use
      // first opens one "(". Initial rows join in only when the asked year equals the use year, a
      // comparison of two literals.
      if (documents) s += " and (c.FType in(1,2,3,4,8,11,12,13,14) or " + initial_of_use_year;
      break;
    case DataType::kYearCredit:
      // Year credit also admits rows of other years when they are initial rows and the asked year
      // is the use year, still limited by the end period.
      s += " and (c.FYear=" + year + " or " + initial_of_use_year + "  and c.FPeriod<=" + sql_int(q.end_period);
      if (documents) s += " and (c.FType in(5,6,15,16,9) or " + initial_of_use_year;
      break;
  }
  return s + bill_kind_condition(q, mode, arp);
}

std::string report_document_query(const ReportQuestion& q, QueryForm form, bool arp, const std::string& filter) {
  return " select " + figure_sum(q, form, false) + figure_sum(q, form, true) + " from t_rP_contact c " +
         initial_data_join(arp, form) + filter;
}

std::string report_adjust_query(const ReportQuestion& q, const std::string& filter, bool check_account) {
  const bool balance = q.data_type == DataType::kOpening || q.data_type == DataType::kClosing;
  std::string s = " select ";
  if (!check_account) {
    s += "sum(c.FAdjustAmount*c.FDC*(case c.FRP when 1 then 1 else -1 end) )FAdjustAmount  ";
  } else if (!balance) {
    // For debit and credit, the sign follows the account's direction, and the conditions at the
    // end keep only adjustments of the asked side.
    s += "sum(c.FAdjustAmount*c.FDC*(case b.FDC when 1 then 1 else -1 end) )FAdjustAmount  ";
  } else {
    // Balances flip the sign when the account's direction does not match the row's side; for
    // example, FRP=1 with b.FDC=-1 counts negated.
    s += " sum( case when (c.FRP=1 and b.FDC=1) or(c.FRP=0 and b.FDC=-1) then "
         "c.FAdjustAmount*c.FDC*(case b.FDC when 1 then 1 else -1 end)"
         "                                                               else "
         "c.FAdjustAmount*c.FDC*(case b.FDC when 1 then 1 else -1 end)*(-1) end) FAdjustAmount";
  }
  s += " from t_Rp_adjustRate c join t_Rp_contact d1 on c.FContactID=d1.FID";
  if (check_account) s += " left join t_account b on c.FAccountID=b.FAccountID";
  s += filter;
  if (check_account) {
    // Opening and closing balances are not narrowed by account direction; their sign already
    // follows it.
    if (q.data_type == DataType::kDebit || q.data_type == DataType::kYearDebit) {
      s += " and (( c.FRP=1 and b.FDC=1) or (c.FRP=0 and b.FDC<>1))";
    } else if (q.data_type == DataType::kCredit || q.data_type == DataType::kYearCredit) {
      s += " and (( c.FRP=1 and b.FDC<>1) or (c.FRP=0 and b.FDC=1))";
    }
  }
  return s;
}

}  // namespace qomar::analysis
