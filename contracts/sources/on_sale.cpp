/*
 * Builds the SQL text for goods sent out and not yet invoiced, booked as ledger movements of kind
 * 999 and summed per year, period and grouped item. read_on_sale_options turns the option
 * dictionary into an OnSaleOptions, on_sale_sql writes the statement from it and the caller's
 * filter, and GetOnSaleForGenLdg chains the two. The receivable side reads sale invoice entries;
 * the payable side reads purchase invoice entries and adds a second branch of payable bills with
 * UNION ALL. Nothing here runs the text.
 */
#include "contracts/sources/on_sale.h"

#include "frame/options.h"

namespace qomar::contracts {

namespace {

// The id a movement is booked on: the contact, or the grouped department or employee.
std::string grouped_column(bool arp, GroupBy group_by) {
  // The grouping decides the column: department and employee ledgers book on the header's FDeptID
  // and FEmpID, renamed in each derived table; a contact ledger books on the side's contact
  // column, so arp true with GroupBy::kContact gives "b.FCustID".
  switch (group_by) {
    case GroupBy::kDepartment: return "b.FDepartment";
    case GroupBy::kEmployee: return "b.FEmployee";
    case GroupBy::kContact: break;
  }
  return arp ? "b.FCustID" : "b.FSupplyID";
}

// Year and period as one text key that is also grouped on; FYear 5 and FPeriod 12 give '5.12'.
const char* const kPeriodText = "CAST(b.Fyear AS VARCHAR(4))+'.'+CAST(b.Fperiod AS VARCHAR(2))";

}  // namespace

OnSaleOptions read_on_sale_options(const Dictionary& prop) {
  OnSaleOptions o;
  // group_by_option combines the "chkGroupBy" check box with the "cmbGroupBy" choice.
  o.group_by = group_by_option(frame::option_bool(prop, "chkGroupBy"), frame::option_long(prop, "cmbGroupBy"));
  o.include_unchecked = frame::option_bool(prop, "chkUnCheck");
  return o;
}

std::string on_sale_sql(bool arp, const OnSaleOptions& o, std::string_view filter) {
  const std::string x = grouped_column(arp, o.group_by);
  // x is used in both the select list and the GROUP BY, so each branch groups exactly on the
  // column it books.
  std::string sql = " select b.FYear,b.FPeriod,999 FType, " + x +
                    " as FCustomer , sum(b.FStdAmountIncludeTax) FAmount,sum(b.FAmountIncludeTax) FAmountFor,"
                    " k.FNumber , k.FName";
  if (arp) {
    // Each invoice entry carries its header's department and employee. For the class types listed,
    // the amounts are FAmount and FStdAmount; for any other class they include tax.
    sql +=
        " from (select c.FDeptID as FDepartment,c.FEmpID as FEmployee,1 as frp,"
        " (case when c.FClassTypeID in (1000000,1000003,1007140)  then a.FAmount else a.FAmountIncludeTax "
        "end)FAmountIncludeTax,"
        " (case when c.FClassTypeID in (1000000,1000003,1007140)  then FStdAmount else a.FStdAmountIncludeTax "
        "end)FStdAmountIncludeTax,c.* from ICSaleEntry a "
        " left join icsale c on a.FInterID=c.FInterID ) b";
    // The filter follows the derived table directly, so it has to end inside an open WHERE that
    // the " and" clauses below extend. k, used in the select list and GROUP BY, is defined nowhere
    // else in this text.
    sql += filter;
    sql += " and b.FSaleStyle in (100,20298) ";
    // Only invoices that also have a non-initial receivable contact movement of FType 3 are
    // counted.
    sql += " and b.FInterID in(select FInvoiceID from t_rp_contact where FRP=1 and FType=3 and FIsinit=0)";
  } else {
    sql +=
        " from (select  c.FDeptID as FDepartment,c.FEmpID as FEmployee,0 as frp,"
        " (case when c.FClassTypeID in (1000000,1000003,1007140) then a.FAmount else a.FAmountIncludeTax "
        "end)FAmountIncludeTax,"
        " (case when c.FClassTypeID in (1000000,1000003,1007140) then a.FStdAmount else a.FStdAmountIncludeTax "
        "end)FStdAmountIncludeTax,c.* from icpurchaseEntry a "
        " left join IcPurchase c on a.FInterID=c.FInterID) b";
    sql += filter;
    sql += " and isnull(b.FPoStyle,0) = 251";
    sql += " and b.FInterID in(select FInvoiceID from t_rp_contact where FRP=0 and FType=4 and FIsinit=0)";
  }
  // Cancelled invoices are left out on both sides.
  sql += " and b.FCancellation <> 1";
  // Unless unchecked documents are wanted, only rows with bit 1 of FArapStatus set are kept.
  if (!o.include_unchecked) sql += arp ? " and (b.FArapStatus & 1)=1" : " and (b.FArapStatus & 1)=1 ";
  sql += " group by k.FName,b.FYear,b.FPeriod," + x + "," + kPeriodText + ",k.FNumber,k.FName";
  if (arp) return sql;

  // Payable bills that carry goods sent out, keyed like the invoices by the
  // grouped item, so that department and employee ledgers book them on the
  // row of their department or employee.
  sql += "\r\n union all \r\n";
  // The payable bills are renamed to the stock-bill columns (FSupplyID, FDeptID, FEmpID,
  // FAccount), so the same filter text fits this branch. Each bill entry is joined to its contact
  // movement of FType 2 with FInvoiceType 4.
  sql += " select b.FYear,b.FPeriod,999 FType," + x +
         " as FCustomer ,sum(b.FEntryAmount) FAmount,sum(b.FEntryAmountFor) FAmountFor,"
         "   k.FNumber , k.FName\r\n"
         " from (select th.FAccountID as FAccount ,th.FCustomer as FSupplyID,th.FDepartment as FDeptID,th.FEmployee "
         "as FEmpID,te.FAmount as FEntryAmount,te.FAmountFor as FEntryAmountFor,th.* \r\n"
         "       from t_RP_ARPBill th \r\n"
         "           join t_RP_ARPBillEntry te on th.FBillID=te.FBillID and th.FClassTypeID=1000022 \r\n"
         "           join t_Rp_Contact tc on tc.FRPBillID=th.FBillID and tc.FType=2\r\n"
         "       where tc.FInvoiceType=4 and tc.FIsinit=0 ) b \r\n";
  sql += filter;
  // In this branch the checked bit is read from FStatus of the bill.
  if (!o.include_unchecked) sql += " and (b.FStatus & 1)=1 \r\n";
  sql += " group by k.FName,b.FYear,b.FPeriod," + x + "," + kPeriodText + ",k.FNumber,k.FName";
  return sql;
}

// Reads the options and writes the statement in one call, passing the caller's filter text on
// unchanged.
std::string GetOnSaleForGenLdg(bool arp, const Dictionary& prop, std::string_view sFilter) {
  return on_sale_sql(arp, read_on_sale_options(prop), sFilter);
}

}  // namespace qomar::contracts
