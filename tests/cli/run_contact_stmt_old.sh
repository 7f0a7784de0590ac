#!/usr/bin/env bash
# qledger run NewLedger.GetContactStmt_Old prints the legacy contact statement:
# the opening row, each document with its stored remaining amount as its
# balance (a settled receipt left out), the contact subtotal and the grand
# total; a name with a quote stays as it is.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'O''Brien', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad) values (1, 1, 3, 0, 'INV0', '2024-01-10', 2024, 1, 11, 1, 0, 0, 1, 500, 500, 500, 500, 1, 0, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad) values (2, 1, 3, 0, 'INV''1', '2024-02-05', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 70, 70, 1, 0, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad) values (3, 1, 5, 0, 'REC1', '2024-02-10', 2024, 2, 11, 1, 0, 0, 1, 30, 30, 0, 0, 1, 0, 0)
insert into t_rp_newcheckinfo (FInterID, FID, FContactID, FRP, FCustomer, FCurrencyID, FCheckDate, FCheckAmount, FCheckAmountFor, FTransfer, FPreToPre, FIsBad) values (1, 1, 2, 1, 11, 1, '2024-02-10', 30, 30, 0, 0, 0)
insert into t_rp_newcheckinfo (FInterID, FID, FContactID, FRP, FCustomer, FCurrencyID, FCheckDate, FCheckAmount, FCheckAmountFor, FTransfer, FPreToPre, FIsBad) values (2, 1, 3, 1, 11, 1, '2024-02-10', 30, 30, 0, 0, 0)" >/dev/null

run_qledger NewLedger.GetContactStmt_Old --db "$DB" --format csv --opt DateFrom=2024-02-01 --opt DateTo=2024-02-29 \
  --opt bFDate=true
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FDate,FFincDate,FCustNumber,FName,FBillType,FNumber,FMustRPAmount,FMustRPAmountFor,FRPAmount,FRPAmountFor,FDiscountAmount,FDiscountAmountFor,FEndBalance,FEndBalanceFor,FStatus,FBillID,FType,FPre,FImport,FGroupID,FVchNumber,FExplanation,FContractNo,FInvName,FModel,FMeasureUnitName,FPrice,FQuantity,FRemainQuantity,FCurrencyID,FRPQty,FCustomer' \
  ",,01.001,O'Brien,期初余额,\"\",0.0000,0.0000,0.0000,0.0000,,,500.0000,500.0000,\"\",0,0,0,0,0,0,\"\",期初余额,\"\",\"\",\"\",0,0,0,,,11" \
  "2024-02-05,,\"\",\"\",销售发票,INV'1,100.0000,100.0000,0.0000,0.0000,,,70.0000,70.0000,部分核销,0,3,0,0,0,0,\"\",无,\"\",\"\",\"\",0,0,0,1,,11" \
  ',,"",小计,"","",100.0000,100.0000,0.0000,0.0000,,,570.0000,570.0000,"",0,0,0,0,0,0,"","","","","",0,0,0,,,0' \
  ',,"",总计,"","",100.0000,100.0000,0.0000,0.0000,,,570.0000,570.0000,"",0,0,0,0,0,0,"","","","","",0,0,0,,,0')"
echo ok
