#include "aging/stock/sql.h"

#include "aging/common/contact_filter.h"
#include "frame/sql_literals.h"

namespace qomar::aging {

using frame::sql_date;

// The settlements up to the report date are found once, as a set of their
// ids, rather than by looking up each settlement entry's settlement.
std::string settled_lines_sql(const ContactAgeOptions& o) {
  return " select FType,FInvoiceID,FEntryID ,sum(FCheckAmount) as FCheckAmount,"
         " sum(FCheckAmountFor) as FCheckAmountFor,sum(FCheckQuantity) as FCheckQuantity into #tempAr "
         " from t_rp_checkentry c "
         " where c.FID in(select FID from t_rp_newcheckinfo where FCheckDate<=" +
         sql_date(o.date_to) + ") group by ftype,finvoiceid,fentryid ";
}

std::string open_lines_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp) {
  // The invoice lines of the side's own invoice kind: sales (3) or purchase (4).
  const std::string invoice_kind = arp ? "3" : "4";
  const std::string line_table = arp ? "ICSaleEntry" : "ICPurchaseEntry";
  // A sales line of a tran type 86 invoice carries no tax. The invoice is
  // joined once (h, by its key) rather than looked up by a sub-select in
  // each of the three places the gross amount is needed.
  const std::string gross = arp ? "(s.FAmount+(case when h.FTranType=86 then 0 else isnull(s.FTaxAmount,0) end))"
                                : "(s.FAmount+isnull(s.FTaxAmount,0))";
  std::string inner = "select  c.finvoiceid,c.fcurrencyid,";
  switch (o.date_mode) {
    case AgeDateMode::Voucher: inner += "(case c.FIsInit  when 0 then v.fdate else b.FFincDate end)FRPDate,"; break;
    case AgeDateMode::Document: inner += "c.fdate FRPDate,"; break;
    case AgeDateMode::Due: inner += "c.FRPDate,"; break;
  }
  inner +=
      " c.FDate, c.FCustomer,i.FName FCustName,i.FNumber FCustNumber,"
      " (case when c.FICImport=0 and c.FIsInit=0 then 1 when c.FICImport=0 then 21 else 3 end) FType,"
      " (case when c.FICImport=0 and c.FIsInit=0 then d.FDetailID when c.FICImport=0 then b.FDetailID"
      " else s.FEntryID end) FEntryID,"
      " (case when c.FICImport=0 and c.FIsInit=0 then d.FProductID when c.FICImport=0 then b.FProductID"
      " else s.FItemID end) FItemID,"
      " (case when c.FICImport=0 and c.FIsInit=0 then d.famountincludetaxfor when c.FICImport=0 then"
      " b.famountincludetaxfor else " +
      gross +
      " end) FAmountFor,"
      " (case when c.FICImport=0 and c.FIsInit=0 then d.famountincludetax when c.FICImport=0 then"
      " b.famountincludetax when cy.FOperator='*' then " +
      gross + "*c.FExchangeRate else " + gross +
      "/c.FExchangeRate end) FAmount,"
      " (case when c.FICImport=1 then isnull(s.fqty,0) when c.FIsInit=0 then isnull(d.fquantity,0)"
      " else isnull(b.fquantity,0) end) FQuantity"
      "  from t_rp_contact c";
  // The initial lines have no voucher: a left join keeps them.
  if (o.date_mode == AgeDateMode::Voucher) inner += "  left join t_voucher v on c.fvoucherid=v.fvoucherid ";
  inner +=
      "      join t_item           i on c.fcustomer=i.fitemid "
      "      join t_currency      cy on c.fcurrencyid=cy.fcurrencyid "
      " left join STInvoiceDetail d  on c.finvoiceid=d.finvoiceid and c.ftype=" +
      invoice_kind +
      " and c.ficimport=0 "
      " left join t_rpBegDetail   b  on c.fbegid=b.finvoiceid "
      " left join " +
      line_table + "     s  on c.finvoiceid=s.FInterID   and c.ftype=" + invoice_kind + " and c.ficimport=1";
  if (arp) inner += " left join ICSale h on h.FInterID=s.FInterID";
  inner += arp ? " where c.ftype in(3,13) " : " where c.ftype in(4,14) ";
  inner += BuildAgeContactFilter(ds, o.scope);
  if (o.date_mode == AgeDateMode::Voucher) inner += " and (c.FVoucherID>0 or c.FIsInit=1)";
  inner += " and c.FCheckType in(0,2) and c.FDate<=" + sql_date(o.date_to);
  if (o.bill_type == 1) inner += arp ? " and c.FType in(3,13)" : " and c.FType in(4,14)";
  if (o.bill_type == 2) inner += arp ? " and c.FType in(1,11)" : " and c.FType in(2,12)";

  return " select i.fname,i.fnumber,c.FCustNumber,c.FCustName, c.fdate,c.FRPDate,c.fcustomer,c.fitemid,"
         " (c.famount-isnull(e.fcheckamount,0)) FRemainamount,"
         " (c.famountfor-isnull(e.fcheckamountfor,0)) FRemainAmountfor,"
         " (c.fquantity-isnull(e.fcheckquantity,0)) FQuantity"
         " From  (" +
         inner +
         ") c  join t_item i on c.fitemid=i.fitemid "
         " left join #tempAr e on c.ftype=e.ftype and c.finvoiceid=e.finvoiceid and c.fentryid=e.fentryid "
         " where c.famountfor<>isnull(e.fcheckamountfor,0) ";
}

}  // namespace qomar::aging
