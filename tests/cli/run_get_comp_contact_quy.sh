#!/usr/bin/env bash
# qledger run NewLedger.GetCompContactQuy prints each contract line against the
# invoiced and settled quantities of its invoices.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'O''Brien', 1, 1)
insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (701, 4, 'P-1', 'Widget', 1, 1)
insert into t_ICItem (FItemID, FNumber, FName, FModel, FQtyDecimal) values (701, 'P-1', 'Widget', 'W1', 0)
insert into t_MeasureUnit (FMeasureUnitID, FName, FCoefficient) values (1, 'pcs', 1)
insert into t_Organization (FItemID) values (11)
insert into t_RP_SystemEnum (FItemID, FName) values (601, N'销售合同')
insert into t_RPContract (FContractID, FContractNo, FContractName, FContractTypeID, FCustomer, FCurrencyID, FExchangeRate, FTotalAmountFor, FRP) values (1, 'C1', 'Supply deal', 601, 11, 1, 1, 1000, 1)
insert into t_RPContractEntry (FEntryID, FDetailID, FContractID, FIndex, FProductID, FUnitID, FQuantity, FAmountIncludeTaxFor) values (1, 1, 1, 1, 701, 1, 10, 1000)
insert into SEOrder (FInterID, FBillNo, FDate, FContractID, FCustID, FCurrencyID, FExchangeRate, FStatus, FCancellation) values (101, 'SO1', '2024-01-05', 1, 11, 1, 1, 1, 0)
insert into SEOrderEntry (FInterID, FEntryID, FItemID, FQty, FFinalAmount, FSourceEntryID) values (101, 1, 701, 10, 1000, 1)
insert into ICSale (FInterID, FBillNo, FDate, FTranType, FCustID, FCurrencyID, FExchangeRate, FCompactNo, FArApStatus, FCancellation, FOrderInterID) values (301, 'INV1', '2024-01-20', 81, 11, 1, 1, 'C1', 1, 0, 101)
insert into ICSaleEntry (FInterID, FEntryID, FItemID, FUnitID, FQty, FStdAmount, FStdTaxAmount, FSourceEntryID) values (301, 1, 701, 1, 6, 600, 0, 1)
insert into t_rp_checkentry (FInvoiceID, FEntryID, FType, FCheckAmountFor, FCheckQuantity) values (301, 1, 3, 200, 2)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FExchangeRate, FAmount, FAmountFor, FStatus, FIsInit, FContractNo) values (1, 1, 3, 0, 'INV1', '2024-01-20', 2024, 1, 11, 1, 1, 1, 600, 600, 1, 0, 'C1')
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FExchangeRate, FAmount, FAmountFor, FStatus, FIsInit, FContractNo) values (2, 1, 5, 0, 'REC1', '2024-01-25', 2024, 1, 11, 1, 1, 1, 200, 200, 1, 0, 'C1')" >/dev/null

run_qledger NewLedger.GetCompContactQuy --db "$DB" --format csv
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FTypeName,FNumber,FName,FContractName,FContractNo,FDate,FCurrencyName,FTamount,FInvName,FModel,FAmount,FRAmount,FBillNo' \
  '销售合同,01.001,O'\''Brien,Supply deal,C1,2024-01-20,人民币,10,Widget,W1,6,2,INV1')"
echo ok
