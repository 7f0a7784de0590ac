/*
 * Holds the join paths that trace a stock bill back to the sales or purchase order its contract
 * points at, and builds the shared FROM and WHERE text around any one path. delivery_chains picks
 * the sales or the purchase list. delivery_from and delivery_where then wrap the chosen chain with
 * fixed tables and conditions. All three functions share the same aliases: t1 and t4 are the stock
 * bill and its lines, t3 and t8 the order and its lines, t5 the unit, t10 the product, t11 the
 * customer or supplier, and x1 to x4 the contract and its customer, currency and type. A chain's
 * text is only valid inside the text these two functions build.
 */
#include "contracts/execution/delivery_chains.h"

namespace qomar::contracts {

// Both lists are function-local statics built on first use and returned by reference, so a caller
// can keep the reference. Each chain ends with a transfer-type test on t1, and some also test t2;
// these tests are what separate chains that use the same tables.
const std::vector<DeliveryChain>& delivery_chains(bool arp) {
  // Sales chains: transfer type 21 bills linked straight to the order, through an earlier stock
  // bill, through one or two SEOutStock notices, or through a stock bill and then a notice. Type
  // 29 bills also join t_SonCompany through the order's FRelateBrID. Further chains go through
  // QMSaleCKReQuest, and the last of those needs t1.FROB to be -1. Chains flagged true also match
  // FItemID along every line link. Only the ICStockBill chain with t_SonCompany also requires t2
  // not to be cancelled.
  static const std::vector<DeliveryChain> sales = {
      {"", "t3.FInterId = t1.FOrderInterID And t4.FSourceEntryID = t8.FEntryID And t1.FTranType=21"},
      {",ICStockBill t2,ICStockBillEntry t7",
       "t2.FInterId = t1.FRSCBillInterID And t3.FInterID = t2.FOrderInterID And t7.FInterID = t2.FInterID And "
       "t7.FSourceEntryID = t8.FEntryID And t4.FSourceEntryID = t7.FEntryID And t1.FTranType=21"},
      {",SEOutStock t2,SEOutStockEntry t7",
       "t2.FInterId = t1.FSCBillInterID And t3.FInterID = t2.FCnnInterID And t7.FInterID = t2.FInterID And "
       "t7.FSourceEntryID = t8.FEntryID And t4.FSourceEntryID = t7.FEntryID And t1.FTranType=21"},
      {",SEOutStock t2,SEOutStockEntry t7,SEOutStock t12,SEOutStockEntry t13",
       "t12.FInterID = t1.FBSCBillInterID And t2.FInterID = t12.FCnnInterID And t3.FInterID = t2.FCnnInterID And "
       "t7.FInterID = t2.FInterID And t12.FInterID = t13.FInterID And t7.FSourceEntryID = t8.FEntryID And "
       "t13.FSourceEntryID = t7.FEntryID And t4.FSourceEntryID = t13.FEntryID And t1.FTranType=21"},
      {",ICStockBill t2,ICStockBillEntry t6,SEOutStockEntry t7,SEOutStock t9",
       "t1.FRSCBillInterID = t2.FInterID And t2.FSCBillInterID = t9.FInterID And t9.FCnnInterID = t3.FInterID And "
       "t2.FInterID = t6.FInterID And t9.FInterID = t7.FInterID And t4.FSourceEntryID = t6.FEntryID And "
       "t6.FSourceEntryID = t7.FEntryID And t7.FSourceEntryID = t8.FEntryID And t4.FItemID = t6.FItemID And "
       "t6.FItemID = t7.FItemID And t7.FItemID = t8.FItemID And t1.FTranType=21 And t2.FTranType=21",
       true},
      {",SEOutStock t2,SEOutStockEntry t7,t_SonCompany t12",
       "t1.FSCBillInterID = t2.FInterID And t2.FCnnInterID = t3.FInterID And t2.FInterID = t7.FInterID And "
       "t4.FSourceEntryID = t7.FEntryID And t7.FSourceEntryID = t8.FEntryID And t4.FItemID = t7.FItemID And "
       "t7.FItemID = t8.FItemID And t3.FRelateBrID = t12.FItemID And t1.FTranType=29",
       true},
      {",ICStockBill t2,ICStockBillEntry t6,SEOutStockEntry t7,SEOutStock t9,t_SonCompany t12",
       "t1.FRSCBillInterID = t2.FInterID And t2.FSCBillInterID = t9.FInterID And t9.FCnnInterID = t3.FInterID And "
       "t2.FInterID = t6.FInterID And t9.FInterID = t7.FInterID And t4.FSourceEntryID = t6.FEntryID And "
       "t6.FSourceEntryID = t7.FEntryID And t7.FSourceEntryID = t8.FEntryID And t4.FItemID = t6.FItemID And "
       "t6.FItemID = t7.FItemID And t7.FItemID = t8.FItemID And t3.FRelateBrID = t12.FItemID And "
       "t1.FTranType=29 And t2.FTranType=29",
       true, true},
      {",QMSaleCKReQuest t2,QMSaleCKReQuestEntry t7",
       "t2.FInterID = t1.FQCRBillInterID And t3.FInterID = t2.FSaleID And t7.FInterID = t2.FInterID And "
       "t7.FSourceEntryID = t8.FEntryID And t4.FSourceEntryID = t7.FEntryID And t1.FTranType=21"},
      {",ICStockBill t2,ICStockBillEntry t6,QMSaleCKReQuestEntry t7,QMSaleCKReQuest t9",
       "t1.FRSCBillInterID = t2.FInterID And t2.FQCRBillInterID = t9.FInterID And t9.FSaleID = t3.FInterID And "
       "t2.FInterID = t6.FInterID And t9.FInterID = t7.FInterID And t4.FSourceEntryID = t6.FEntryID And "
       "t6.FSourceEntryID = t7.FEntryID And t7.FSourceEntryID = t8.FEntryID And t4.FItemID = t6.FItemID And "
       "t6.FItemID = t7.FItemID And t7.FItemID = t8.FItemID And t1.FTranType=21 And t2.FTranType=21",
       true},
      {",QMSaleCKReQuest t2,QMSaleCKReQuestEntry t7",
       "t2.FInterID = t1.FBQCRBillInterID And t3.FInterID = t2.FSaleID And t7.FInterID = t2.FInterID And "
       "t7.FSourceEntryID = t8.FEntryID And t4.FSourceEntryID = t7.FEntryID And t1.FROB = -1 And t1.FTranType=21"},
  };
  // Every purchase chain sets item_from_order_line, so the product test always goes through t8,
  // and none sets cancellation_of_t2. Transfer types 1 and 10 on t1, and 702 on t2, tell chains
  // apart. The two type 10 chains use aliases t9 and t9e where the others use t2 and t7.
  static const std::vector<DeliveryChain> purchases = {
      {",POInStock t2,POInStockEntry t7",
       "t2.FInterId = t1.FSCBillInterID And t3.FInterID = t2.FCnnInterID And t7.FInterID = t2.FInterID And "
       "t7.FItemID = t8.FItemID And t4.FItemID = t7.FItemID And t7.FSourceEntryID = t8.FEntryID And "
       "t4.FSourceEntryID = t7.FEntryID And t1.FTranType=1",
       true},
      {",POInStock t2,POInStockEntry t7,POInStock t12,POInStockEntry t13",
       "t12.FInterId = t1.FBSCBillInterID And t12.FCnnInterID = t2.FInterID And t3.FInterID = t2.FCnnInterID And "
       "t7.FInterID = t2.FInterID And t12.FInterID = t13.FInterID And t7.FItemID = t8.FItemID And "
       "t13.FItemID = t7.FItemID And t4.FItemID = t7.FItemID And t7.FSourceEntryID = t8.FEntryID And "
       "t13.FSourceEntryID = t7.FEntryID And t4.FSourceEntryID = t13.FEntryID And t1.FTranType=1",
       true},
      {",POInStock t2,ICStockBill t6,POInStockEntry t7",
       "t1.FRSCBillInterID = t6.FInterID And t2.FInterId = t6.FSCBillInterID And t3.FInterID = t2.FCnnInterID And "
       "t7.FInterID = t2.FInterID And t7.FItemID = t8.FItemID And t4.FItemID = t7.FItemID And "
       "t7.FSourceEntryID = t8.FEntryID And t4.FSourceEntryID = t7.FEntryID And t1.FTranType=1",
       true},
      {",POInStock t2,ICPurchase t6,POInStockEntry t7,ICPurchaseEntry t9",
       "t2.FInterId = t1.FSCBillInterID And t6.FInterID = t2.FPurchaseInterID And t3.FInterID = t6.FInStockInterID "
       "And t7.FInterID = t2.FInterID And t9.FInterID = t6.FInterID And t9.FItemID = t8.FItemID And "
       "t7.FItemID = t9.FItemID And t4.FItemID = t7.FItemID And t9.FSourceEntryID = t8.FEntryID And "
       "t7.FSourceEntryID = t9.FEntryID And t4.FSourceEntryID = t7.FEntryID And t1.FTranType=1",
       true},
      {"",
       "t1.FOrderInterID = t3.FInterID And t4.FItemID = t8.FItemID And t4.FSourceEntryID = t8.FEntryID And "
       "t1.FTranType=1",
       true},
      {",ICStockBill t2",
       "t1.FRSCBillInterID = t2.FInterID And t2.FOrderInterID = t3.FInterID And t4.FItemID = t8.FItemID And "
       "t4.FSourceEntryID = t8.FEntryID And t1.FTranType=1",
       true},
      {",POInStock t9,POInstockEntry t9e",
       "t1.FSCBillInterID = t9.FInterID And t9.FCnnInterID = t3.FInterID And t9.FInterID = t9e.FInterID And "
       "t4.FItemID = t9e.FItemID And t9e.FItemID = t8.FItemID And t4.FSourceEntryID = t9e.FEntryID And "
       "t9e.FSourceEntryID = t8.FEntryID And t1.FTranType=10",
       true},
      {",ICStockBill t2,POInStock t9,POInstockEntry t9e",
       "t1.FRSCBillInterID = t2.FInterID And t2.FSCBillInterID = t9.FInterID And t9.FCnnInterID = t3.FInterID And "
       "t9.FInterID = t9e.FInterID And t4.FItemID = t9e.FItemID And t9e.FItemID = t8.FItemID And "
       "t4.FSourceEntryID = t9e.FEntryID And t9e.FSourceEntryID = t8.FEntryID And t1.FTranType=10",
       true},
      {",POInStock t2,POInStockEntry t7",
       "t2.FInterID = t1.FQCRBillInterID And t3.FInterID = t2.FCnnInterID And t7.FInterID = t2.FInterID And "
       "t7.FItemID = t8.FItemID And t4.FItemID = t7.FItemID And t7.FSourceEntryID = t8.FEntryID And "
       "t4.FSourceEntryID = t7.FEntryID And t1.FTranType=1 And t2.FTranType=702",
       true},
      {",POInStock t2,ICStockBill t6,POInStockEntry t7",
       "t1.FRSCBillInterID = t6.FInterID And t2.FInterID = t6.FQCRBillInterID And t3.FInterID = t2.FCnnInterID And "
       "t7.FInterID = t2.FInterID And t7.FItemID = t8.FItemID And t4.FItemID = t7.FItemID And "
       "t7.FSourceEntryID = t8.FEntryID And t4.FSourceEntryID = t7.FEntryID And t1.FTranType=1 And "
       "t2.FTranType=702",
       true},
  };
  return arp ? sales : purchases;
}

// Joins the parts in a fixed order. chain.tables must be empty or start with a comma, because the
// text before it ends at t11 with no separator. Adding x5 and x6 with contract_lines needs
// delivery_where called with the same flag; otherwise those tables have no join condition. The
// text ends with CRLF so the next part starts on a new line.
std::string delivery_from(const DeliveryChain& chain, bool arp, bool contract_lines) {
  return std::string(" from ICStockBill t1,ICStockBillEntry t4,") +
         (arp ? "SEOrder t3,SEOrderEntry t8" : "POOrder t3,POOrderEntry t8") + ",t_MeasureUnit t5,t_ICItem t10," +
         (arp ? "t_Organization t11" : "t_Supplier t11") + chain.tables +
         (contract_lines ? ",t_RPContractEntry x5,t_measureunit x6" : "") +
         ",t_RPContract x1,t_item x2,t_currency x3,t_RP_SystemEnum x4 \r\n";
}

std::string delivery_where(const DeliveryChain& chain, bool arp, bool include_unchecked, bool contract_lines) {
  // Starts with the chain's own conditions. It then links lines to headers and tests the product
  // through t8 when item_from_order_line is set, else through t4. It also joins the order's
  // customer or supplier, the bill line's unit, and the contract x1 through the order's
  // FContractID.
  std::string w = " where " + chain.conditions + " And t4.FInterID = t1.FInterID And t8.FInterID = t3.FInterID And " +
                  (chain.item_from_order_line ? "t8.FItemID = t10.FItemID" : "t4.Fitemid = t10.Fitemid") +
                  (arp ? " And t3.FCustID = t11.FItemID" : " And t3.FSupplyID = t11.FItemID") +
                  " And t5.FMeasureUnitID = t4.FUnitID \r\n AND x1.FContractID=t3.FContractID AND "
                  "x1.FCustomer=x2.FItemID  AND x1.FCurrencyID=x3.FCurrencyID AND x1.FContractTypeID=x4.FItemID";
  if (contract_lines) {
    // Matches the contract line by product, unit and the order line's FSourceEntryID, so a bill
    // line counts only for the contract line its order line was drawn from.
    w += " And x5.FProductID =t10.Fitemid And x5.FUnitID=x6.FMeasureUnitID and x5.FDetailID=t8.FSourceEntryID AND "
         "x1.FContractID=x5.FContractID";
  }
  w += "  AND t1.FCancellation =0 AND t3.FCancellation =0  ";
  // Only chains that set the flag test t2 here. Some chains have no t2 at all, so an unconditional
  // test would not compile as SQL.
  if (chain.cancellation_of_t2) w += " and t2.FCancellation =0";
  // The order must have a status above 0. The stock bill must have a status above 0, or update
  // stock on save while not cancelled.
  if (!include_unchecked) {
    w += " AND t3.FStatus >0 AND  (t1.FStatus > 0 or (t1.FUpStockWhenSave > 0 and t1.FCancellation <1 ))";
  }
  return w + "\r\n";
}

}  // namespace qomar::contracts
