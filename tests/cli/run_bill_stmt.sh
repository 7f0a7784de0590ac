#!/usr/bin/env bash
# qledger run clsStmt.GetContactStmt prints the bill statement: the opening
# row, the documents with the receipt that settled the invoice listed under
# it, the contact subtotal and the grand total.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'O''Brien', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad, FInvoiceType) values (1, 1, 3, 0, 'INV0', '2024-01-10', 2024, 1, 11, 1, 0, 0, 1, 500, 500, 500, 500, 1, 0, 0, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad, FInvoiceID, FInvoiceType) values (2, 1, 3, 0, 'INV''1', '2024-02-05', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 70, 70, 1, 0, 0, 901, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad, FBillID, FInvoiceType) values (3, 1, 5, 0, 'REC1', '2024-02-10', 2024, 2, 11, 1, 0, 0, 1, 30, 30, 0, 0, 1, 0, 0, 801, 0)
insert into t_rp_newcheckinfo (FInterID, FID, FContactID, FRP, FCustomer, FCurrencyID, FCheckDate, FCheckAmount, FCheckAmountFor, FTransfer, FPreToPre, FIsBad) values (1, 1, 2, 1, 11, 1, '2024-02-10', 30, 30, 0, 0, 0)
insert into t_rp_newcheckinfo (FInterID, FID, FContactID, FRP, FCustomer, FCurrencyID, FCheckDate, FCheckAmount, FCheckAmountFor, FTransfer, FPreToPre, FIsBad) values (2, 1, 3, 1, 11, 1, '2024-02-10', 30, 30, 0, 0, 0)
insert into t_rp_checkentry (FInterID, FID, FContactID, FType, FIsInit, FBillID, FCheckAmount, FCheckAmountFor, FBillID_SRC, FType_SRC, FIsInit_SRC) values (2, 1, 3, 5, 0, 0, 30, 30, 901, 3, 0)" >/dev/null

run_qledger clsStmt.GetContactStmt --db "$DB" --format csv --opt DateFrom=2024-02-01 --opt DateTo=2024-02-29 \
  --opt optBill=true --opt chkHx=true \
  --columns FDate,FCustNumber,FName,FBillType,FNumber,FMustRPAmount,FRPAmount,FEndBalance,FStatus,FSumSort,FCustomer1
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FDate,FCustNumber,FName,FBillType,FNumber,FMustRPAmount,FRPAmount,FEndBalance,FStatus,FSumSort,FCustomer1' \
  ",01.001,O'Brien,期初余额,\"\",0.0000,0.0000,500.0000,\"\",100,11" \
  "2024-02-05,\"\",\"\",销售发票,INV'1,100.0000,0.0000,70.0000,部分核销,0,11" \
  '2024-02-10,"","",收款单-辅单,REC1,0.0000,30.0000,0.0000,完全核销,0,11' \
  '2024-02-10,"","",收款单,REC1,0.0000,30.0000,0.0000,完全核销,0,11' \
  ",小计,O'Brien[01.001],\"\",\"\",100.0000,30.0000,570.0000,\"\",101,11" \
  ',"",总计,"","",100.0000,30.0000,570.0000,"",103,-999')"
echo ok
