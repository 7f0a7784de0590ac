-- The accounting database as the report engine reads it.
--
-- T-SQL for SQL Server; `qledger init` runs the same text on the embedded
-- backend. Batches are separated by GO lines (a view must be alone in its
-- batch). Every column is nullable unless it is part of a primary key, so test
-- data may insert only the columns it cares about. Where rows are identified by
-- columns that are not a primary key, an index on them names that identity
-- without enforcing it.
--
-- Column names are part of the contract: several report statements name
-- columns unqualified beside other tables, so a table must not gain a column
-- that another table of the same statement has (see schema/README.md).
--
-- The engine's own work tables (tmpArGroupGenLdg, tmpArGroupAgeLdg,
-- tmpArContStm, tempAr, the receipt-pairing tables) are created and dropped by
-- the reports and are not part of the schema.

-- Settings and calendar ------------------------------------------------------

create table t_RP_SystemProfile (
  FCategory varchar(50) not null,
  FKey varchar(50) not null,
  FValue nvarchar(255) null,
  constraint PK_t_RP_SystemProfile primary key (FCategory, FKey)
)

create table t_SystemProfile (
  FCategory varchar(50) not null,
  FKey varchar(50) not null,
  FValue nvarchar(255) null,
  constraint PK_t_SystemProfile primary key (FCategory, FKey)
)

create table t_PeriodDate (
  FYear int not null,
  FPeriod int not null,
  FStartDate datetime null,
  FEndDate datetime null,
  constraint PK_t_PeriodDate primary key (FYear, FPeriod)
)
GO

-- Master data ------------------------------------------------------------------

create table t_Item (
  FItemID int not null,
  FItemClassID int null,
  FNumber varchar(255) null,
  FName nvarchar(255) null,
  FLevel int null,
  FDetail smallint null,
  constraint PK_t_Item primary key (FItemID)
)
create index IX_t_Item_ClassNumber on t_Item (FItemClassID, FNumber)

create table t_ItemClass (
  FItemClassID int not null,
  FNumber varchar(80) null,
  constraint PK_t_ItemClass primary key (FItemClassID)
)

create table t_Organization (
  FItemID int not null,
  FTypeID int null,
  FRegionID int null,
  FTrade int null,
  FDepartment int null,
  FEmployee int null,
  FMaxDebtAmount money null,
  FMaxDebtDays int null,
  constraint PK_t_Organization primary key (FItemID)
)

create table t_Supplier (
  FItemID int not null,
  FTypeID int null,
  FRegionID int null,
  FTrade int null,
  FDepartment int null,
  FEmployee int null,
  FMaxDebtAmount money null,
  FMaxDebtDays int null,
  constraint PK_t_Supplier primary key (FItemID)
)

create table t_SubMessage (
  FInterID int not null,
  FID varchar(80) null,
  FName nvarchar(255) null,
  FTypeID int null,
  constraint PK_t_SubMessage primary key (FInterID)
)

create table t_SonCompany (
  FItemID int not null,
  FName nvarchar(255) null,
  constraint PK_t_SonCompany primary key (FItemID)
)

create table t_Credit (
  FItemID int null,
  FCurrencyID int null
)
create index IX_t_Credit_Key on t_Credit (FItemID)

create table t_Currency (
  FCurrencyID int not null,
  FNumber varchar(30) null,
  FName nvarchar(80) null,
  FScale smallint null,
  FExchangeRate decimal(28,10) null,
  FOperator varchar(1) null,
  constraint PK_t_Currency primary key (FCurrencyID)
)

create table t_Account (
  FAccountID int not null,
  FNumber varchar(255) null,
  FName nvarchar(255) null,
  FDC smallint null,
  constraint PK_t_Account primary key (FAccountID)
)

create table t_Voucher (
  FVoucherID int not null,
  FNumber int null,
  FGroupID int null,
  FDate datetime null,
  FYear int null,
  FPeriod int null,
  constraint PK_t_Voucher primary key (FVoucherID)
)

create table t_VoucherGroup (
  FGroupID int not null,
  FName nvarchar(80) null,
  constraint PK_t_VoucherGroup primary key (FGroupID)
)

create table t_VoucherEntry (
  FVoucherID int null,
  FAccountID int null
)
create index IX_t_VoucherEntry_Key on t_VoucherEntry (FVoucherID)

create table t_ICItem (
  FItemID int not null,
  FNumber varchar(255) null,
  FName nvarchar(255) null,
  FModel nvarchar(255) null,
  FPriceDecimal smallint null,
  FQtyDecimal smallint null,
  constraint PK_t_ICItem primary key (FItemID)
)

create table t_MeasureUnit (
  FMeasureUnitID int not null,
  FName nvarchar(80) null,
  FUnitGroupID int null,
  FCoefficient decimal(28,10) null,
  FStandard smallint null,
  constraint PK_t_MeasureUnit primary key (FMeasureUnitID)
)

create table t_AuxItem (
  FItemID int not null,
  FName nvarchar(255) null,
  constraint PK_t_AuxItem primary key (FItemID)
)

create table t_RP_SystemEnum (
  FItemID int not null,
  FName nvarchar(255) null,
  constraint PK_t_RP_SystemEnum primary key (FItemID)
)

create table t_rp_BillType (
  FID int not null,
  FName nvarchar(255) null,
  FName_CHS nvarchar(255) null,
  FName_CHT nvarchar(255) null,
  FName_EN nvarchar(255) null,
  constraint PK_t_rp_BillType primary key (FID)
)
GO

-- Users and rights (as the rights filters read them) ---------------------------

create table t_User (
  FUserID int not null,
  FDataVokeType smallint null,
  FName nvarchar(80) null,
  constraint PK_t_User primary key (FUserID)
)

create table t_Group (
  FGroupID int null,
  FUserID int null
)
create index IX_t_Group_Key on t_Group (FGroupID, FUserID)

create table t_ItemRight (
  FUserID int null,
  FTypeID int null,
  FItemID int null
)
create index IX_t_ItemRight_Key on t_ItemRight (FUserID, FTypeID, FItemID)

create table t_UserItemClassRight (
  FUserID int null,
  FItemClassID int null,
  FUserItemClassRight int null
)
create index IX_t_UserItemClassRight_Key on t_UserItemClassRight (FUserID, FItemClassID)

-- Any table with at least one row: the join form of the rights filter selects
-- the constants 0 and -1 from it.
create table t_rpbilldeal (
  FID int null
)
GO

-- Receivable/payable register ------------------------------------------------------

create table t_RP_Contact (
  FID int not null,
  FRP smallint null,
  FType int null,
  FPre smallint null,
  FNumber varchar(255) null,
  FDate datetime null,
  FFincDate datetime null,
  FYear int null,
  FPeriod int null,
  FCustomer int null,
  FItemClassID int null,
  FDepartment int null,
  FEmployee int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FAmount money null,
  FAmountFor money null,
  FRemainAmount money null,
  FRemainAmountFor money null,
  FStatus int null,
  FIsInit smallint null,
  FBegID int null,
  FInvoiceID int null,
  FRPBillID int null,
  FBillID int null,
  FInvoiceType smallint null,
  FIsBad smallint null,
  FICImport smallint null,
  FBillType int null,
  FContractNo varchar(255) null,
  FExplanation nvarchar(255) null,
  FVoucherID int null,
  FAccountID int null,
  FCheckType smallint null,
  FRPDate datetime null,
  FInterestRate decimal(28,10) null,
  constraint PK_t_RP_Contact primary key (FID)
)
-- One contact's documents of a side by period (subsidiary ledgers, one
-- customer's statement, interest). The contact leads: an index that led with
-- the side alone would be taken for every side's scan.
create index IX_t_RP_Contact_Contact on t_RP_Contact (FCustomer, FRP, FYear, FPeriod)

create table t_RP_ContactBal (
  FRP smallint not null,
  FYear int not null,
  FPeriod int not null,
  FCustomer int not null,
  FDepartment int not null,
  FEmployee int not null,
  FCurrencyID int not null,
  FItemClassID int not null,
  FAccountID int not null,
  FBeginBalance money null,
  FBeginBalanceFor money null,
  FDebit money null,
  FDebitFor money null,
  FCredit money null,
  FCreditFor money null,
  FYtdDebit money null,
  FYtdDebitFor money null,
  FYtdCredit money null,
  FYtdCreditFor money null,
  FEndBalance money null,
  FEndBalanceFor money null,
  constraint PK_t_RP_ContactBal primary key (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID,
                                             FItemClassID, FAccountID)
)
-- One contact's balances of a side (the key leads with the period).
create index IX_t_RP_ContactBal_Contact on t_RP_ContactBal (FCustomer, FRP, FYear, FPeriod)

create table t_RP_Plan_AR (
  FOrgID int null,
  FDate datetime null,
  FAmount money null,
  FAmountFor money null,
  FRemainAmount money null,
  FRemainAmountFor money null,
  FEntryID int null
)
create index IX_t_RP_Plan_AR_Key on t_RP_Plan_AR (FOrgID, FEntryID)

create table t_RP_Plan_AP (
  FOrgID int null,
  FDate datetime null,
  FAmount money null,
  FAmountFor money null,
  FRemainAmount money null,
  FRemainAmountFor money null,
  FEntryID int null
)
create index IX_t_RP_Plan_AP_Key on t_RP_Plan_AP (FOrgID, FEntryID)
GO

-- Settlements ----------------------------------------------------------------------

create table t_rp_newcheckinfo (
  FInterID int not null,
  FID int null,
  FContactID int null,
  FRP smallint null,
  FType int null,
  FCustomer int null,
  FItemClassID int null,
  FDepartment int null,
  FEmployee int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FCheckDate datetime null,
  FCheckAmount money null,
  FCheckAmountFor money null,
  FTransfer smallint null,
  FTransferID int null,
  FPreToPre smallint null,
  FIsBad smallint null,
  FCheckType smallint null,
  FBillID int null,
  FVoucherID int null,
  FExplanation nvarchar(255) null,
  constraint PK_t_rp_newcheckinfo primary key (FInterID)
)
create index IX_t_rp_newcheckinfo_Check on t_rp_newcheckinfo (FID, FContactID)
-- What was settled on a document up to a date (statements, aging, interest).
-- It carries the columns the settlement sums read, so that a sum over every
-- document, which SQLite reads in document order through this index, never
-- goes back to the table.
create index IX_t_rp_newcheckinfo_Contact on t_rp_newcheckinfo (FContactID, FCheckDate, FRP, FTransfer, FCustomer,
                                                               FCheckAmount, FCheckAmountFor)

create table t_rp_checkentry (
  FInterID int null,
  FID int null,
  FContactID int null,
  FType int null,
  FIsInit smallint null,
  FBillID int null,
  FEntryID int null,
  FInvoiceID int null,
  FItemID int null,
  FUnitID int null,
  FCheckAmount money null,
  FCheckAmountFor money null,
  FCheckQuantity decimal(28,10) null,
  FBillID_SRC int null,
  FEntryID_SRC int null,
  FType_SRC int null,
  FIsInit_SRC smallint null,
  FContractNo varchar(255) null,
  FContractEntryID int null
)
create index IX_t_rp_checkentry_Key on t_rp_checkentry (FInterID, FType, FBillID, FEntryID)
-- The settlement lines of an invoice's lines (company contact figures).
create index IX_t_rp_checkentry_Invoice on t_rp_checkentry (FInvoiceID, FEntryID)

create table t_rp_checkdetail (
  FCheckID int null,
  FContactID int null,
  FARDate datetime null,
  FCheckDate datetime null,
  FBegAmount money null,
  FBegAmountFor money null,
  FRemainAmount money null,
  FRemainAmountFor money null
)
-- The settlements of a document by due date (aging at a date).
create index IX_t_rp_checkdetail_Contact on t_rp_checkdetail (FContactID)
GO

-- Initial data ---------------------------------------------------------------------

create table t_rp_begdata (
  FInterID int not null,
  FRP smallint null,
  FClassTypeID int null,
  FType int null,
  FItemClassID int null,
  FComID int null,
  FDepID int null,
  FEmpID int null,
  FAccountID int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FBillNo varchar(255) null,
  FDate datetime null,
  FFincDate datetime null,
  FExplanation nvarchar(255) null,
  FThisYear smallint null,
  FOccAmount money null,
  FOccAmountFor money null,
  FReceiveAmount money null,
  FReceiveAmountFor money null,
  FAmount money null,
  FAmountFor money null,
  FYear int null,
  FPeriod int null,
  constraint PK_t_rp_begdata primary key (FInterID)
)

create table t_rp_begdataentry (
  FInterID int not null,
  FEntryID int not null,
  FProductID int null,
  FUnitID int null,
  FQuantity decimal(28,10) null,
  FRealTaxPriceFor decimal(28,10) null,
  FAmount money null,
  FAmountFor money null,
  FOccAmount money null,
  FOccAmountFor money null,
  FContractNo varchar(255) null,
  FContractID int null,
  FEntryID_SRC int null,
  FRemainAmount money null,
  FRemainAmountFor money null,
  constraint PK_t_rp_begdataentry primary key (FInterID, FEntryID)
)
GO

-- Bills of the module ----------------------------------------------------------------

create table t_rp_arpbill (
  FBillID int not null,
  FNumber varchar(255) null,
  FDate datetime null,
  FFincDate datetime null,
  FRP smallint null,
  FClassTypeID int null,
  FBillType int null,
  FCustomer int null,
  FDepartment int null,
  FEmployee int null,
  FItemClassID int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FYear int null,
  FPeriod int null,
  FAmount money null,
  FAmountFor money null,
  FRemainAmount money null,
  FRemainAmountFor money null,
  FStatus int null,
  FAccountID int null,
  FVoucherID int null,
  FContractNo varchar(255) null,
  FExplanation nvarchar(255) null,
  constraint PK_t_rp_arpbill primary key (FBillID)
)

create table t_rp_arpbillentry (
  FBillID int null,
  FEntryID int null,
  FEntryID_SRC int null,
  FItemID int null,
  FAmount money null,
  FAmountFor money null,
  FCheckQty decimal(28,10) null,
  FRemainQty decimal(28,10) null,
  FContractNo varchar(255) null
)
create index IX_t_rp_arpbillentry_Key on t_rp_arpbillentry (FBillID, FEntryID)

create table t_rp_newreceivebill (
  FBillID int not null,
  FNumber varchar(255) null,
  FDate datetime null,
  FFincDate datetime null,
  FRP smallint null,
  FPre smallint null,
  FClassTypeID int null,
  FBillType int null,
  FCustomer int null,
  FDepartment int null,
  FEmployee int null,
  FItemClassID int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FYear int null,
  FPeriod int null,
  FStatus int null,
  FAccountID int null,
  FVoucherID int null,
  FSubSystemID smallint null,
  FConfirm smallint null,
  FDiscountAmount money null,
  FDiscountAmountFor money null,
  FSettleDiscount money null,
  FSettleDiscountFor money null,
  FExplanation nvarchar(255) null,
  FContractNo varchar(255) null,
  constraint PK_t_rp_newreceivebill primary key (FBillID)
)

create table t_rp_arbillofsh (
  FBillID int null,
  FIndex int null,
  FAccountID int null,
  FSettleAmount money null,
  FSettleAmountFor money null,
  FDiscount money null,
  FDiscountFor money null,
  FRemainAmount money null,
  FRemainAmountFor money null,
  FContractNo varchar(255) null,
  FContractEntryID int null,
  FID_SRC int null,
  FQuantity decimal(28,10) null
)
create index IX_t_rp_arbillofsh_Key on t_rp_arbillofsh (FBillID, FIndex)

create table t_RP_NewBadDebt (
  FDebtID int not null,
  FContactID int null,
  FDate datetime null,
  FAmount money null,
  FAmountFor money null,
  FVoucherID int null,
  FBack smallint null,
  FType smallint null,
  FReContactID int null,
  constraint PK_t_RP_NewBadDebt primary key (FDebtID)
)

create table t_rp_newbaddebtentry (
  FDebtID int null,
  FContactID int null,
  FQty decimal(28,10) null,
  FAmount money null,
  FAmountFor money null,
  FID_SRC int null,
  FEntryID_SRC int null
)
create index IX_t_rp_newbaddebtentry_Key on t_rp_newbaddebtentry (FDebtID)
GO

-- Exchange adjustments -----------------------------------------------------------------

create table t_rp_adjustRate (
  FAdjustID int null,
  FContactID int null,
  FType int null,
  FBillID int null,
  FIsInit smallint null,
  FDate datetime null,
  FAdjustAmount money null,
  FRP smallint null,
  FCustomer int null,
  FDepartment int null,
  FEmployee int null,
  FCurrencyID int null,
  FItemClassID int null,
  FVoucherID int null,
  FAccountID int null,
  FDC smallint null,
  FYear int null,
  FPeriod int null,
  FStatus int null
)
create index IX_t_rp_adjustRate_Key on t_rp_adjustRate (FAdjustID, FContactID)

create table t_rp_AdjustRateEntry (
  FAdjustID int null,
  FType int null,
  FBillID int null,
  FIsInit smallint null,
  FEntryID int null,
  FAdjustAmount money null
)
create index IX_t_rp_AdjustRateEntry_Key on t_rp_AdjustRateEntry (FAdjustID, FType, FBillID, FIsInit, FEntryID)

create table t_rp_adjustaccount (
  FInterID int not null,
  FAdjustID int null,
  FYear int null,
  FPeriod int null,
  FRP smallint null,
  FDC smallint null,
  FAdjustAmount money null,
  FAdjustAmountFor money null,
  FCustomer int null,
  FDepartment int null,
  FEmployee int null,
  FCurrencyID int null,
  FItemClassID int null,
  FAccountID int null,
  FVoucherID int null,
  FStatus int null,
  constraint PK_t_rp_adjustaccount primary key (FInterID)
)
GO

-- Contracts ------------------------------------------------------------------------------

create table t_RPContract (
  FContractID int not null,
  FContractNo varchar(255) null,
  FContractName nvarchar(255) null,
  FContractTypeID int null,
  FCustomer int null,
  FDepartment int null,
  FEmployee int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FTotalAmountFor money null,
  FDate datetime null,
  FExplanation nvarchar(255) null,
  FClassTypeID int null,
  FStatus int null,
  FIsInit smallint null,
  FRP smallint null,
  FTaskID int null,
  FResourceID int null,
  FOrderID int null,
  constraint PK_t_RPContract primary key (FContractID)
)

create table t_RPContractEntry (
  FEntryID int not null,
  FDetailID int null,
  FContractID int null,
  FIndex int null,
  FProductID int null,
  FUnitID int null,
  FAuxPropID int null,
  FQuantity decimal(28,10) null,
  FQuantity_Base decimal(28,10) null,
  FAmountIncludeTaxFor money null,
  FInitInvoiceAmtFor money null,
  FInitInvoiceQty decimal(28,10) null,
  FInitReceiveAmtFor money null,
  FInitReceiveQty decimal(28,10) null,
  constraint PK_t_RPContractEntry primary key (FEntryID)
)
create index IX_t_RPContractEntry_Detail on t_RPContractEntry (FDetailID)
-- The lines of a contract.
create index IX_t_RPContractEntry_Contract on t_RPContractEntry (FContractID)
GO

-- Inventory and order side ---------------------------------------------------------------

create table ICSale (
  FInterID int not null,
  FBillNo varchar(255) null,
  FDate datetime null,
  FFincDate datetime null,
  FYear int null,
  FPeriod int null,
  FTranType int null,
  FClassTypeID int null,
  FCustID int null,
  FDeptID int null,
  FEmpID int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FCompactNo varchar(255) null,
  FCompactID int null,
  FContractID int null,
  FSaleStyle int null,
  FArApStatus int null,
  FCancellation smallint null,
  FNote nvarchar(255) null,
  FExplanation nvarchar(255) null,
  FCussentAcctID int null,
  FAccount int null,
  FVchInterID int null,
  FSubSystemID smallint null,
  FOrderInterID int null,
  FOutStockInterID int null,
  FItemClassID int null,
  constraint PK_ICSale primary key (FInterID)
)

create table ICSaleEntry (
  FInterID int not null,
  FEntryID int not null,
  FItemID int null,
  FUnitID int null,
  FAuxPropID int null,
  FQty decimal(28,10) null,
  FAuxQty decimal(28,10) null,
  FPrice decimal(28,10) null,
  FAuxTaxPrice decimal(28,10) null,
  FDiscountRate decimal(28,10) null,
  FAmount money null,
  FTaxAmount money null,
  FAmountIncludeTax money null,
  FStdAmount money null,
  FStdTaxAmount money null,
  FStdAmountIncludeTax money null,
  FRemainAmount money null,
  FRemainAmountFor money null,
  FContractEntryID int null,
  FSourceEntryID int null,
  FEntryID_SRC int null,
  constraint PK_ICSaleEntry primary key (FInterID, FEntryID)
)
-- The invoice lines made from a source line.
create index IX_ICSaleEntry_Source on ICSaleEntry (FSourceEntryID)

create table ICPurchase (
  FInterID int not null,
  FBillNo varchar(255) null,
  FDate datetime null,
  FFincDate datetime null,
  FYear int null,
  FPeriod int null,
  FTranType int null,
  FClassTypeID int null,
  FSupplyID int null,
  FDeptID int null,
  FEmpID int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FCompactNo varchar(255) null,
  FCompactID int null,
  FContractID int null,
  FPOStyle int null,
  FArApStatus int null,
  FCancellation smallint null,
  FNote nvarchar(255) null,
  FExplanation nvarchar(255) null,
  FCussentAcctID int null,
  FAccount int null,
  FVchInterID int null,
  FSubSystemID smallint null,
  FOrderInterID int null,
  FInStockInterID int null,
  FItemClassID int null,
  constraint PK_ICPurchase primary key (FInterID)
)

create table ICPurchaseEntry (
  FInterID int not null,
  FEntryID int not null,
  FItemID int null,
  FUnitID int null,
  FAuxPropID int null,
  FQty decimal(28,10) null,
  FAuxQty decimal(28,10) null,
  FPrice decimal(28,10) null,
  FAuxTaxPrice decimal(28,10) null,
  FDiscountRate decimal(28,10) null,
  FAmount money null,
  FTaxAmount money null,
  FAmountIncludeTax money null,
  FStdAmount money null,
  FStdTaxAmount money null,
  FStdAmountIncludeTax money null,
  FRemainAmount money null,
  FRemainAmountFor money null,
  FContractEntryID int null,
  FSourceEntryID int null,
  FEntryID_SRC int null,
  constraint PK_ICPurchaseEntry primary key (FInterID, FEntryID)
)

create table ICStockBill (
  FInterID int not null,
  FBillNo varchar(255) null,
  FDate datetime null,
  FTranType int null,
  FSupplyID int null,
  FDeptID int null,
  FEmpID int null,
  FCurrencyID int null,
  FStatus int null,
  FCancellation smallint null,
  FUpStockWhenSave smallint null,
  FVchInterID int null,
  FCussentAcctID int null,
  FNote nvarchar(255) null,
  FExplanation nvarchar(255) null,
  FSendBillNo varchar(255) null,
  FROB smallint null,
  FOrderInterID int null,
  FSCBillInterID int null,
  FRSCBillInterID int null,
  FBSCBillInterID int null,
  FQCRBillInterID int null,
  FBQCRBillInterID int null,
  constraint PK_ICStockBill primary key (FInterID)
)

create table ICStockBillEntry (
  FInterID int not null,
  FEntryID int not null,
  FItemID int null,
  FUnitID int null,
  FQty decimal(28,10) null,
  FAmount money null,
  FConsignAmount money null,
  FProcessCost money null,
  FSourceEntryID int null,
  FContractEntryID int null,
  constraint PK_ICStockBillEntry primary key (FInterID, FEntryID)
)

create table icHookRelations (
  FIBInterID int null,
  FEntryID int null,
  FIBNo varchar(255) null,
  FIBTag smallint null,
  FGroupNo int null,
  FHookQty decimal(28,10) null,
  FHookAmount money null,
  FEquityHook smallint null,
  FYear int null,
  FPeriod int null,
  FTranType int null,
  FCustID int null,
  FSupplyID int null
)
create index IX_icHookRelations_Key on icHookRelations (FGroupNo, FIBInterID, FEntryID, FIBTag)

create table t_MakeVouchTemp (
  FSCBillInterID int null,
  FTranType int null,
  FYear int null,
  FPeriod int null,
  FVchInterID int null
)
create index IX_t_MakeVouchTemp_Bill on t_MakeVouchTemp (FSCBillInterID)

create table SEOrder (
  FInterID int not null,
  FBillNo varchar(255) null,
  FDate datetime null,
  FTranType int null,
  FContractID int null,
  FCustID int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FStatus int null,
  FCancellation smallint null,
  FExplanation nvarchar(255) null,
  FRelateBrID int null,
  constraint PK_SEOrder primary key (FInterID)
)

create table SEOrderEntry (
  FInterID int not null,
  FEntryID int not null,
  FItemID int null,
  FQty decimal(28,10) null,
  FAmount money null,
  FTaxAmt money null,
  FFinalAmount money null,
  FContractEntryID int null,
  FSourceEntryID int null,
  constraint PK_SEOrderEntry primary key (FInterID, FEntryID)
)

create table POOrder (
  FInterID int not null,
  FBillNo varchar(255) null,
  FDate datetime null,
  FTranType int null,
  FContractID int null,
  FSupplyID int null,
  FCurrencyID int null,
  FExchangeRate decimal(28,10) null,
  FStatus int null,
  FCancellation smallint null,
  FExplanation nvarchar(255) null,
  constraint PK_POOrder primary key (FInterID)
)

create table POOrderEntry (
  FInterID int not null,
  FEntryID int not null,
  FItemID int null,
  FQty decimal(28,10) null,
  FAmount money null,
  FTaxAmount money null,
  FTaxRate decimal(28,10) null,
  FContractEntryID int null,
  FSourceEntryID int null,
  constraint PK_POOrderEntry primary key (FInterID, FEntryID)
)

create table SEOutStock (
  FInterID int not null,
  FCnnInterID int null,
  constraint PK_SEOutStock primary key (FInterID)
)

create table SEOutStockEntry (
  FInterID int not null,
  FEntryID int not null,
  FItemID int null,
  FSourceEntryID int null,
  constraint PK_SEOutStockEntry primary key (FInterID, FEntryID)
)

create table POInStock (
  FInterID int not null,
  FCnnInterID int null,
  FPurchaseInterID int null,
  FTranType int null,
  constraint PK_POInStock primary key (FInterID)
)

create table POInStockEntry (
  FInterID int not null,
  FEntryID int not null,
  FItemID int null,
  FSourceEntryID int null,
  constraint PK_POInStockEntry primary key (FInterID, FEntryID)
)

create table QMSaleCKReQuest (
  FInterID int not null,
  FSaleID int null,
  constraint PK_QMSaleCKReQuest primary key (FInterID)
)

create table QMSaleCKReQuestEntry (
  FInterID int not null,
  FEntryID int not null,
  FItemID int null,
  FSourceEntryID int null,
  constraint PK_QMSaleCKReQuestEntry primary key (FInterID, FEntryID)
)

create table STInvoice (
  FInvoiceID int not null,
  FNumber varchar(255) null,
  FDate datetime null,
  FCustomer int null,
  FSaleOrder varchar(255) null,
  FStatus int null,
  FExplanation nvarchar(255) null,
  constraint PK_STInvoice primary key (FInvoiceID)
)

create table STInvoiceDetail (
  FInvoiceID int null,
  FDetailID int not null,
  FProductID int null,
  FUnitID int null,
  FPrice decimal(28,10) null,
  FQuantity decimal(28,10) null,
  FAmountIncludeTax money null,
  FAmountIncludeTaxFor money null,
  constraint PK_STInvoiceDetail primary key (FDetailID)
)

create table ICPurBill (
  FInvoiceID int not null,
  FNumber varchar(255) null,
  FDate datetime null,
  FVendor int null,
  FOldBillNo varchar(255) null,
  FStatus int null,
  FExplanation nvarchar(255) null,
  constraint PK_ICPurBill primary key (FInvoiceID)
)

create table ICPurEntry (
  FInvoiceID int not null,
  FEntryID int not null,
  FProductID int null,
  FUnitID int null,
  FPrice decimal(28,10) null,
  FQuantity decimal(28,10) null,
  FAmountIncludeTax money null,
  FAmountIncludeTaxFor money null,
  constraint PK_ICPurEntry primary key (FInvoiceID, FEntryID)
)
GO

-- Views ------------------------------------------------------------------------------------

-- Departments and employees are items of classes 2 and 3.
create view t_Department as
select FItemID, FNumber, FName from t_Item where FItemClassID = 2
GO

create view t_Emp as
select FItemID, FNumber, FName from t_Item where FItemClassID = 3
GO

-- Company attributes of customers and suppliers. Region and trade are names
-- (by-name filters and subtotal tags compare them); their numbers come beside.
-- No FNumber or FName here: the aging statements join this view beside t_Item.
create view vw_rp_companyinfo as
select o.FItemID, r.FName as FRegion, tr.FName as FTrade, r.FID as FRegionNumber, tr.FID as FTradeNumber,
       o.FDepartment, o.FEmployee, o.FMaxDebtAmount, o.FMaxDebtDays
from t_Organization o
left join t_SubMessage r on r.FInterID = o.FRegionID
left join t_SubMessage tr on tr.FInterID = o.FTrade
union all
select s.FItemID, r.FName, tr.FName, r.FID, tr.FID,
       s.FDepartment, s.FEmployee, s.FMaxDebtAmount, s.FMaxDebtDays
from t_Supplier s
left join t_SubMessage r on r.FInterID = s.FRegionID
left join t_SubMessage tr on tr.FInterID = s.FTrade
GO

-- Payment-plan lines of both sides.
create view t_RP_RPDetail as
select FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor from t_RP_Plan_AR
union all
select FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor from t_RP_Plan_AP
GO

-- The older names of the initial data, which statements join on
-- t_RP_Contact.FBegID exactly as they join t_rp_begdata: one set of rows
-- under both names keeps the two families in step.
create view t_rpbegdata as
select FInterID as FID, FAmount as FRemainAmount, FAmountFor as FRemainAmountFor, FFincDate, FExplanation
from t_rp_begdata
GO

create view t_rpbegdetail as
select e.FEntryID as FDetailID, e.FInterID as FInvoiceID, e.FProductID, e.FUnitID, e.FRealTaxPriceFor as FPrice,
       e.FQuantity, e.FAmount as FAmountIncludeTax, e.FAmountFor as FAmountIncludeTaxFor,
       ce.FDetailID as FContractEntryID, b.FFincDate
from t_rp_begdataentry e
left join t_rp_begdata b on b.FInterID = e.FInterID
left join t_RPContractEntry ce on ce.FEntryID = e.FEntryID_SRC
GO
