/*
 * Builds the one SQL text of the contract-detail report from the options, the side flag and a
 * ready-made where clause.
 */
#include "contracts/execution/contract_detail_sql.h"

#include "frame/sql_literals.h"

namespace qomar::contracts {

std::string contract_detail_query(const ContractDetailOptions& o, bool arp, const std::string& filter) {
  // The inner query sums each register document, grouped by customer, contract number, document
  // number and date: types up to 4 and 11 to 14 count as invoiced, types 5, 6, 15 and 16 as
  // received. FRP is 1 for arp and 0 otherwise. Without include_unchecked, only rows with bit 1 of
  // FStatus set count. The left join keeps contracts that have no documents; their null date sorts
  // as 1900-01-01, so they come first in their contract. filter sits between the join and the
  // order by.
  return "select t1.FContractName,t1.FContractNo,t1.FTotalAmountFor, t2.Fnumber,t2.FName, t3.FDate,t3.FBillNumber,"
         " t3.FAmountFor FAmountFor,t3.FRAmountFor FReceiveAmountFor,  t4.FName FCurrencyName, t6.Fname FContractType "
         " from t_rpContract t1  join t_item t2 on t1.FCustomer=t2.FItemID "
         " join t_currency t4 on t1.FCurrencyID=t4.FCurrencyID  join t_RP_SystemEnum t6 on "
         "t1.FContractTypeID=t6.FItemID "
         " left join (select FContractNo,FCustomer,FNumber FBillNumber,FDate,"
         " sum((case when (FType<=4 or (FType>=11 and FType<=14)) then FAmountFor else 0 end)) FAmountFor,"
         " sum((case when (FType=5 or FType=6 or FType=15 or FType=16) then FAmountFor else 0 end)) FRAmountFor "
         " from t_rp_Contact where not FContractNo is null and (Ftype<=6 or (ftype>=11 and Ftype<=16))  and FRP=" +
         frame::sql_int(arp ? 1 : 0) + (o.include_unchecked ? "" : " and (FStatus & 1) =1 ") +
         " group by FCustomer,FContractNo,FNumber,Fdate ) t3  on t1.FContractNo=t3.FContractNo " + filter +
         " order by t1.FContractNo,isnull(t3.FDate,'1900-01-01') ";
}

}  // namespace qomar::contracts
