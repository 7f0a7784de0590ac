/*
 * Builds, as one text, the SQL of the trend analysis from a TrendOptions and the TrendSqlParts the
 * caller gathers. A shared body made of the amount sums, a ##ToReplace marker and the from/where
 * text is built once. The marker is then filled with the object columns for the detail and
 * range-total selects, and with constant total columns for the per-slice totals. The three selects
 * are joined by union and ordered so each object's rows stay together. The helpers that add joins,
 * select columns and group-by columns must agree branch by branch on the aliases i, d, e, o, u, id
 * and tc.
 */
#include "analysis/trend/sql.h"

#include "frame/period_index.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::analysis {

namespace {

using frame::sql_date;
using frame::sql_escape;
using frame::sql_int;

// The number column of the analysis object: t_SubMessage's FID for the
// groups, FNumber otherwise.
std::string number_column(const TrendOptions& o) { return o.by_group() ? "FID" : "FNumber"; }

// Called only for the group objects, so the default branch serves trade (3); any other object
// would also get FTrade.
std::string group_column(const TrendOptions& o) {
  switch (o.object) {
    case kTrendContactType: return "FTypeID";
    case kTrendRegion: return "FRegionID";
    default: return "FTrade";
  }
}

// Returns the conditions that follow the fixed where text in sources, each line after the first
// starting with " and".
std::string option_conditions(const TrendOptions& o, int32_t periods_per_year) {
  const std::string index = frame::period_index_sql("c.FYear", "c.FPeriod", periods_per_year);
  // The period slice leaves out the FIsInit rows, while the year and date slices keep them; " 1=1"
  // lets every later condition begin with " and" regardless.
  std::string w = o.slice == TrendSlice::kPeriod ? " c.FIsInit=0 \r\n" : " 1=1 \r\n";
  // Bit 1 of FStatus must be set unless unaudited documents are asked for.
  if (!o.include_not_audited) w += " and (c.FStatus & 1)=1 \r\n";
  // Invoice types 3 and 4 are the ones settled_sum counts as settled, so leaving them out also
  // removes those settlements.
  if (!o.cash_invoices) w += " and c.FInvoiceType not in(3,4)\r\n";
  switch (o.slice) {
    case TrendSlice::kDate:
      w += " and c.FDate>=" + sql_date(o.date_from) + "\r\n";
      w += " and c.FDate<=" + sql_date(o.date_to) + "\r\n";
      break;
    case TrendSlice::kPeriod:
      // Year and period are folded into one index, so a range may cross years; for example, year
      // 2022 period 11 to year 2023 period 2 compares a single number on each side.
      w += " and " + index + ">=" + sql_int(frame::period_index(o.year_from, o.period_from, periods_per_year)) + "\r\n";
      w += " and " + index + "<=" + sql_int(frame::period_index(o.year_to, o.period_to, periods_per_year)) + "\r\n";
      break;
    case TrendSlice::kYear:
      w += " and  c.FYear>=" + sql_int(o.year_from) + "\r\n";
      w += " and  c.FYear<=" + sql_int(o.year_to) + "\r\n";
      break;
  }
  // Currency 1 filters like any other id yet still reports local amounts, since local_amounts is
  // true up to 1; currency 3 filters and switches to the FAmountFor columns.
  if (o.currency_id > 0) w += " and c.FCurrencyID=" + sql_int(o.currency_id) + "\r\n";
  // Emptiness is judged on the trimmed text, but the untrimmed text is escaped and compared, as
  // text, with the object's FNumber, or with FID for the groups.
  if (!trim(o.number_from).empty()) w += " and i." + number_column(o) + ">='" + sql_escape(o.number_from) + "'\r\n";
  if (!trim(o.number_to).empty()) w += " and i." + number_column(o) + "<='" + sql_escape(o.number_to) + "'\r\n";
  // Objects 0 to 3 keep item classes 1 and 8. Other contact objects (below 0 or above 6) keep only
  // ItemClassID. Department, employee and product (4 to 6) add no item-class condition.
  if (o.object >= kTrendContact && o.object <= kTrendTrade) {
    w += " and c.FItemClassID in(1,8)\r\n";
  } else if (o.by_contact()) {
    w += " and c.FItemClassID = " + sql_int(o.item_class_id) + "\r\n";
  }
  return w;
}

// Kinds that become receivable (payable) and kinds that count as received
// (paid), summed over the contact rows in the amount column `a`.
std::string charged_sum(bool arp, const std::string& a) {
  // In the receivable case, types 1, 3, 11 and 13 add the amount, type 8 subtracts it, and type 5
  // adds it only when FIsBad is 1; in the payable case, types 2, 4, 12 and 14 add it.
  if (arp) {
    return " sum(case when c.FType=1 or c.FType=3 or c.FType=11 or c.FType=13 then c." + a +
           "           when c.FType=8  then (-1)*c." + a + "           when c.FType=5 and c.FIsBad=1  then c." + a +
           "           else 0 End )";
  }
  return " sum(case when c.FType=2 or c.FType=4 or c.FType=12 or c.FType=14 then c." + a + "           else 0 End )";
}
// Receivables count types 5 and 15 and invoice type 3, payables types 6 and 16 and invoice type 4,
// and both count type 9; the first matching branch of the case wins.
std::string settled_sum(bool arp, const std::string& a) {
  return std::string(arp ? " sum(case when c.FType=5 or c.FType=15 or c.FInvoiceType=3 then c."
                         : " sum(case when c.FType=6 or c.FType=16 or c.FInvoiceType=4 then c.") +
         a + "           when c.FType=9 then c." + a + "           else 0 End )";
}

// The sums of the product analysis over the invoice lines d and their
// settlements tc; `column` is the line's amount or quantity, `settled` the
// settled amount or quantity.
std::string product_sum(bool arp, const std::string& value) {
  return std::string(arp ? " sum(case when c.FType=3 or c.FType=13 then "
                         : " sum(case when c.FType=4 or  c.FType=14 then ") +
         value + "           else 0 End )";
}

// The invoice line amount of the product analysis: local when the report is
// in local currency (or all currencies), as the other columns are.
std::string product_line_amount(const TrendOptions& o) {
  // The Std column is the local one, chosen for currency 0 or 1 to agree with FAmount in the other
  // objects.
  return o.local_amounts() ? "d.FStdAmountIncludeTax" : "d.FAmountIncludeTax";
}
std::string settled_amount_column(const TrendOptions& o) {
  return o.local_amounts() ? "FCheckAmount" : "FCheckAmountFor";
}

std::string amount_columns(const TrendOptions& o, bool arp) {
  // In the product analysis all four sums are gated on invoice types 3/13 (receivable) or 4/14
  // (payable), taking amounts and quantities from the lines d and the settlements tc. Each sum
  // ends with ", " so the object columns put in for the marker follow directly.
  if (o.object == kTrendProduct) {
    return product_sum(arp, product_line_amount(o) + " ") + " FRPAmountFor," + product_sum(arp, "d.FQty ") +
           " FRPQuantity," + product_sum(arp, "tc." + settled_amount_column(o) + " ") + " FAmountFor, " +
           product_sum(arp, "tc.FCheckQuantity ") + " FQuantity, ";
  }
  // The settled column once also added the opening balances of a sub-select
  // that no row can match (a currency id of -1000) and so always added 0; it
  // was evaluated per row and made the report grow faster than its books.
  const std::string a = o.local_amounts() ? "FAmount " : "FAmountFor ";
  // The column name carries a trailing space, so the generated text reads "c.FAmount " before the
  // next case branch.
  return charged_sum(arp, a) + " FRPAmountFor," + settled_sum(arp, a) + " FAmountFor, ";
}

std::string object_columns(const TrendOptions& o, const TrendSqlParts& parts) {
  // The group join is a left join, so contacts without a group get NULL and are shown under the
  // localised "other" caption with item id 0; the caption is escaped because it is spliced in as a
  // literal.
  if (o.by_group()) {
    const std::string other = sql_escape(parts.caption_other);
    return " isnull(i.FID,'" + other + "') FNumber,isnull(i.FName,'" + other +
           "') FName,isnull(i.FInterID,0) FItemID,'' FField1,'' FField2 ";
  }
  if (o.object == kTrendDepartment || o.object == kTrendEmployee) {
    return " i.FNumber,i.FName,i.FItemID FItemID,'' FField1,'' FField2 ";
  }
  // Only this branch adds FField3, which is why the total columns in trend_statement add an empty
  // FField3 for products to keep the union's column counts equal.
  if (o.object == kTrendProduct)
    return " i.FNumber,i.FName,i.FItemID FItemID,id.FModel FField1,u.FName FField2,o.FName FField3";
  // d.FName and e.FName exist only because sources adds the d and e joins under the same two
  // flags; the flags must stay in step.
  return std::string(" i.FNumber,i.FName,i.FItemID FItemID, ") +
         (o.show_department ? " d.FName FField1," : " '' FField1,") +
         (o.show_employee ? " e.FName FField2  " : " '' FField2 ");
}

// Derived table d holds one row per item, unit, auxiliary property, document and contact. It sums
// invoice lines reached through FInvoiceID and opening-balance entries reached through FBegID
// whose type is 3/13 or 4/14. The union all binds by position, so the opening entries' FAmountFor,
// FAmount and FQuantity land in FAmountIncludeTax, FStdAmountIncludeTax and FQty.
std::string product_lines(bool arp) {
  const std::string rp = arp ? "1" : "0";
  // For headers of this class type, the line's FAmount and FStdAmount take the place of the
  // tax-inclusive columns.
  const std::string class_type = arp ? "1000000" : "1000003";
  return " (select FItemID,FUnitID,FAuxPropID,FID,FinteriD,sum(FAmountIncludeTax)FAmountIncludeTax,"
         " sum(FStdAmountIncludeTax) FStdAmountIncludeTax,sum(FQty) FQty from ( select (case h.FClassTypeID when " +
         class_type + " then a.FAmount else  a.FAmountIncludeTax end)FAmountIncludeTax,(case h.FClassTypeID when " +
         class_type + " then a.FStdAmount else  a.FStdAmountIncludeTax end)FStdAmountIncludeTax," +
         (arp ? " fauxqty as FQty,a.FItemID,a.FUnitID,a.FAuxPropID,a.FinteriD,c.FID From ICSaleEntry a"
                " inner join icsale h on a.fInterID=h.FInterID"
              : " a.fauxqty as FQty,a.FItemID,a.FUnitID,a.FAuxPropID,a.FinteriD,c.FID From icpurchaseEntry a"
                " inner join icpurchase h on a.fInterID=h.FInterID") +
         " join t_rp_contact c on a.FInterID=c.FinvoiceID where c.FRP=" + rp +
         " Union All select a.FAmountFor,a.FAmount,a.FQuantity,a.FproductiD,a.FUnitiD,0 FAuxPropID,a.FinterID,c.FID"
         " from  t_rp_begdataentry a join t_rp_begData b on a.FInterID=b.FInteriD"
         " join t_rp_contact c on a.FInterID=c.FBegID where c.FRP=" +
         rp + " and b.FType in" + (arp ? "(3,13)" : "(4,14)") +
         ")x group by  FItemID,FUnitID,FAuxPropID,FinteriD,FID )d";
}

// The join order differs per object. Row-access text is inserted after the join that brings in the
// alias it needs, and for products i must come after d because it joins on d.FItemID.
std::string sources(const TrendOptions& o, const TrendSqlParts& parts) {
  std::string s = " from t_Rp_contact c ";
  if (o.by_group()) {
    s += parts.row_access_from;
    s +=
        parts.arp ? " join t_organization o on c.FCustomer=o.FItemID " : " join t_supplier o on c.FCustomer=o.FItemID ";
    s += " left join t_submessage i on o." + group_column(o) + "=i.FInterID ";
  } else if (o.object == kTrendDepartment || o.object == kTrendEmployee) {
    s += std::string(" join t_item i on c.") + (o.object == kTrendDepartment ? "FDepartment" : "FEmployee") +
         "=i.FItemID " + parts.row_access_from;
  } else if (o.object == kTrendProduct) {
    // tc sums the check entries per invoice, item and unit and is left-joined, so product lines
    // with no settlement still appear, with NULL settled sums.
    s += " join  " + product_lines(parts.arp) + (parts.arp ? " on c.FID=d.FID " : " on  c.FID=d.FID ") +
         parts.row_access_from +
         " join t_item i on d.FItemID=i.FItemID  join t_ICItem id on i.FItemID=id.FItemID "
         " left join t_measureunit u on d.FUnitID=u.FMeasureUnitID "
         " left join t_auxItem o on d.FAuxpropID=o.FItemID "
         " left join (select FInvoiceID,FItemID FProductID,FUnitID,sum(FCheckAmount) FCheckAmount,"
         "sum(FCheckAmountFor) FCheckAmountFor, sum(FCheckQuantity) FCheckQuantity from t_Rp_checkentry  c"
         " group by FInvoiceID,FItemID,FUnitID)  tc on d.FInterID=tc.FInvoiceID and d.FItemID=tc.FProductID"
         " and d.FUnitID=tc.FUnitID ";
  } else {
    s += " join t_item i on c.FCustomer=i.FItemID " + parts.row_access_from;
    if (o.show_department) s += " left join t_item d on c.FDepartment=d.FItemID ";
    if (o.show_employee) s += " left join t_item e on c.FEmployee=e.FItemID ";
  }
  // The fixed where text keeps one side (FRP 1 for receivables, 0 for payables) and rows whose
  // FStatus bit 16 is clear. row_access_where is either empty or starts with " and", so it fits
  // between them.
  s += " left join t_rp_begData qc on c.fbegid=qc.FInterid  where c.FRP=" + std::string(parts.arp ? "1" : "0") +
       "  and (c.FStatus & 16 )=0" + parts.row_access_where + " and " + option_conditions(o, parts.periods_per_year);
  return s;
}

// A date slice is keyed by the date alone: documents of one date posted in
// two periods make one row.
std::string slice_select(const TrendOptions& o) {
  // Unused slice columns are filled with constants so all three selects have the same shape; for
  // example, a year slice reports period 0 and date '1900-01-01'. The trailing comma lets the
  // amount sums follow.
  switch (o.slice) {
    case TrendSlice::kYear: return " select c.FYear,0 FPeriod,'1900-01-01' FDate,";
    case TrendSlice::kPeriod: return " select c.FYear,c.FPeriod,'1900-01-01'  FDate,";
    case TrendSlice::kDate: return " select 0 FYear,0 FPeriod,c.FDate,";
  }
  // Reached only for a value outside the three enumerators, which read_trend_options never
  // produces.
  return {};
}
std::string slice_grouping(const TrendOptions& o) {
  switch (o.slice) {
    case TrendSlice::kYear: return " c.FYear ";
    case TrendSlice::kPeriod: return " c.FYear,c.FPeriod ";
    case TrendSlice::kDate: return " c.FDate ";
  }
  return {};
}
// The opening term's year of a slice. A date slice has no posting year of
// its own, so the year of its date stands in.
std::string detail_grouping(const TrendOptions& o, bool range) {
  // The group-by list per object must name every non-aggregated column that object_columns selects
  // for the same object.
  std::string g;
  if (o.by_group()) {
    g = " group by i.FInterID,i.FID,i.FName";
  } else if (o.object == kTrendDepartment || o.object == kTrendEmployee) {
    g = " group by i.FItemID,i.FNumber,i.FName";
  } else if (o.object == kTrendProduct) {
    g = " group by i.FItemID,i.FNumber,i.FName,u.FName,id.FModel,o.FName";
  } else {
    g = " group by i.FItemId,i.FNumber,i.FName";
    if (o.show_department) g += ",d.FName";
    if (o.show_employee) g += ",e.FName";
  }
  // The detail select continues with the slice columns, so its list ends in a comma, while the
  // range select continues with having and ends in a space.
  return range ? g + " " : g + ", ";
}

// Drops range-total rows of objects whose charged and settled sums over the range are both zero.
std::string range_condition(const TrendOptions& o, bool arp) {
  if (o.object == kTrendProduct) {
    return " having" + product_sum(arp, product_line_amount(o) + " ") + "<>0    or  " +
           product_sum(arp, "tc." + settled_amount_column(o) + " ") + "<>0  ";
  }
  const std::string a = o.local_amounts() ? "FAmount " : "FAmountFor ";
  return " having" + charged_sum(arp, a) + " <>0    or  " + settled_sum(arp, a) + " <>0 ";
}

std::string replace_all(std::string text, std::string_view marker, std::string_view by) {
  // Each search resumes after the inserted text, so a replacement that itself contained the marker
  // would not be scanned again.
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size())) {
    text.replace(at, marker.size(), by);
  }
  return text;
}

std::string fill(const std::string& body, std::string_view objects) {
  return replace_all(body, "##ToReplace", objects);
}

}  // namespace

// The body is built once and copied into all three selects, so the sources and conditions are
// identical across detail, range and total rows.
std::string trend_statement(const TrendOptions& o, const TrendSqlParts& parts) {
  const std::string body = amount_columns(o, parts.arp) + " ##ToReplace " + sources(o, parts);
  const std::string objects = object_columns(o, parts);
  // Detail rows are grouped by object and slice, so one contact over three periods gives three
  // rows.
  const std::string detail = slice_select(o) + fill(body, objects) + detail_grouping(o, false) + slice_grouping(o);
  // Range rows carry year and period -1. Under the final order by FNumber, FItemID, FField1,
  // FField2, FYear, this places each object's range total before its detail rows, even in the date
  // slice, whose detail years are 0.
  const std::string range = " select -1 FYear,-1 FPeriod,'1900-01-01' FDate, " + fill(body, objects) +
                            detail_grouping(o, true) + range_condition(o, parts.arp);
  std::string total_objects =
      " 'zzzzzzz' FNumber,'" + sql_escape(parts.caption_total) + "'  FName,-999 FItemID,'' FField1,'' FField2";
  if (o.object == kTrendProduct) total_objects += ",''FField3";
  // Totals group by the slice alone, so they sum every object; 'zzzzzzz' and item id -999 make
  // them sort after the usual numbers. Plain union, not union all, also removes any exactly
  // duplicated rows.
  const std::string totals = slice_select(o) + fill(body, total_objects) + " group by " + slice_grouping(o);
  // The slice totals sort last by their number 'zzzzzzz'.
  return "select * from (" + detail + " union " + range + " union " + totals +
         ") t order by FNumber,FItemID,FField1,FField2,FYear,FPeriod,FDate";
}

}  // namespace qomar::analysis
