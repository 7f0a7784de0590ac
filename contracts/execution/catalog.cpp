// Contract.GetContractExeDetail, Contract.GetContractExeSum and
// Contract.GetContractReport as front ends show them.
#include "contracts/catalog.h"
#include "frame/catalog_blocks.h"

namespace qomar::contracts {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// The sum report spells the number bounds with "str".
constexpr frame::NumberBoundKeys kSumNumberKeys = {"strItemNoStart", "strItemNoEnd",  "strDepNoStart",
                                                   "strDepNoEnd",    "strEmpNoStart", "strEmpNoEnd"};

// The three reports filter the contracts alike; the sum report spells the
// contact, department and employee ranges with "str" and has no phases.
std::vector<frame::OptionDescription> contract_execution_option_descriptions(bool sum) {
  // Options are appended in a fixed order. SumByNo comes first, in the detail and line reports
  // only. Then come the number bounds and the task, resource, order, currency and contract
  // filters, then the item class, then the region, trade, date and audit scope. Last come either
  // the sum report's sort keys or the four phase switches.
  std::vector<frame::OptionDescription> options;
  // Only the two reports that mark subtotal rows get SumByNo; the sum report marks just its total
  // row.
  if (!sum) {
    options.push_back({.key = "SumByNo",
                       .type = OptionType::Boolean,
                       .caption = {"显示小计", "顯示小計", "Show subtotals"},
                       .meaning = "also return the subtotal and total rows"});
  }
  // frame::joined concatenates the bound options with the filter list below. The key set chosen
  // decides whether the contact, department and employee bounds are spelled with the str prefix
  // (kSumNumberKeys) or come from frame::kItemNumberKeys.
  const std::vector<frame::OptionDescription> ranges = frame::joined<frame::OptionDescription>(
      {frame::number_bound_options(sum ? kSumNumberKeys : frame::kItemNumberKeys),
       {
           {.key = "sTask",
            .type = OptionType::Long,
            .caption = {"任务", "任務", "Task"},
            .meaning = "the contracts of one task (id) when not 0"},
           {.key = "sResource",
            .type = OptionType::Long,
            .caption = {"资源", "資源", "Resource"},
            .meaning = "the contracts of one resource (id) when not 0"},
           {.key = "sOrder",
            .type = OptionType::Long,
            .caption = {"订单", "訂單", "Order"},
            .meaning = "the contracts of one order (id) when not 0"},
           {.key = "CurrencyID",
            .type = OptionType::Long,
            .caption = {"币别", "幣別", "Currency"},
            .meaning = "the contracts in one currency (id) when not 0"},
           {.key = "sContractNoStart",
            .caption = {"合同号从", "合同號從", "Contract number from"},
            .meaning = "lowest contract number"},
           {.key = "sContractNoEnd",
            .caption = {"合同号至", "合同號至", "Contract number to"},
            .meaning = "highest contract number"},
           {.key = "sContractName",
            .caption = {"合同名称", "合同名稱", "Contract name"},
            .meaning = "the contracts of exactly this name"},
       }});
  // In the sum report nothing precedes these, so the number bounds lead its option list.
  options.insert(options.end(), ranges.begin(), ranges.end());
  // The sum report splits the item class into strItemClassID plus an ItemClassID switch, where -1
  // sets strItemClassID aside. The other two reports take the class id itself in ItemClassID,
  // applied when above 0. The same key therefore means a switch in one report and a class id in
  // the others.
  if (sum) {
    options.push_back({.key = "strItemClassID",
                       .type = OptionType::Long,
                       .caption = {"核算项目类别", "核算項目類別", "Item class"},
                       .meaning = "item class of the contacts when above 0 (and ItemClassID is not -1)"});
    options.push_back({.key = "ItemClassID",
                       .type = OptionType::Long,
                       .caption = {"核算项目类别标志", "核算項目類別標誌", "Item class switch"},
                       .meaning = "-1 ignores strItemClassID"});
  } else {
    options.push_back({.key = "ItemClassID",
                       .type = OptionType::Long,
                       .caption = {"核算项目类别", "核算項目類別", "Item class"},
                       .meaning = "item class of the contacts when above 0"});
  }
  // Region and trade are text over the contacts' companies. The two date bounds are Date options
  // where a blank value leaves that side open, and bIncludeUnDue brings in documents not yet
  // audited.
  const std::vector<frame::OptionDescription> scope = {
      {.key = "sDistrinct", .caption = {"地区", "地區", "Region"}, .meaning = "region of the contacts' companies"},
      {.key = "sTrade", .caption = {"行业", "行業", "Trade"}, .meaning = "trade of the contacts' companies"},
      {.key = "sDateFrom",
       .type = OptionType::Date,
       .caption = {"合同日期从", "合同日期從", "Contract date from"},
       .meaning = "first day of the contracts' dates; blank for no bound"},
      {.key = "sDateTo",
       .type = OptionType::Date,
       .caption = {"合同日期至", "合同日期至", "Contract date to"},
       .meaning = "last day of the contracts' dates; blank for no bound"},
      {.key = "bIncludeUnDue",
       .type = OptionType::Boolean,
       .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
       .meaning = "count the documents not yet audited as well"},
  };
  options.insert(options.end(), scope.begin(), scope.end());
  // The sum report stops here with its two sort options. Returning early keeps the phase switches
  // out of it, which matches its column list, which has no FPhaseName.
  if (sum) {
    // Only the texts Number, Name and Contract choose an order; any other SortKey leaves the
    // contracts unordered, and SortOrder Down reverses the chosen order.
    options.push_back({.key = "SortKey",
                       .caption = {"排序依据", "排序依據", "Sort by"},
                       .meaning = "Number, Name or Contract: the order of the contracts; any other text no order"});
    options.push_back({.key = "SortOrder",
                       .caption = {"排序方向", "排序方向", "Sort direction"},
                       .meaning = "Down sorts descending"});
    return options;
  }
  // These switches choose which phases the detail and line reports list: orders, deliveries,
  // invoicing and settlement. The bOrder meaning states that at least one of the four must be set.
  const std::vector<frame::OptionDescription> phases = {
      {.key = "bOrder",
       .type = OptionType::Boolean,
       .caption = {"订单", "訂單", "Orders"},
       .meaning = "show the order phase; at least one phase must be shown"},
      {.key = "bInOut",
       .type = OptionType::Boolean,
       .caption = {"出入库", "出入庫", "Deliveries"},
       .meaning = "show the delivery (receipt) phase"},
      {.key = "bTicket",
       .type = OptionType::Boolean,
       .caption = {"开票", "開票", "Invoicing"},
       .meaning = "show the invoicing phase"},
      {.key = "bAccept",
       .type = OptionType::Boolean,
       .caption = {"收(付)款", "收(付)款", "Settlement"},
       .meaning = "show the receipt (payment) phase"},
  };
  options.insert(options.end(), phases.begin(), phases.end());
  return options;
}

// Columns of all three reports. Amounts are in the contract's currency.
constexpr frame::ColumnDescription kContactNumber = {"FNumber", {"往来单位代码", "往來單位代碼", "Contact number"}};
constexpr frame::ColumnDescription kContactName = {"FName", {"往来单位", "往來單位", "Contact"}};
constexpr frame::ColumnDescription kContractType = {"FContractType", {"合同类型", "合同類型", "Contract type"}};
constexpr frame::ColumnDescription kContractName = {"FContractName", {"合同名称", "合同名稱", "Contract name"}};
constexpr frame::ColumnDescription kContractNo = {"FContractNo", {"合同号", "合同號", "Contract number"}};
// FDate holds the contract's date and FBillDate the document's. The detail and line reports carry
// both, while the sum report, with one row per contract line, carries only FDate.
constexpr frame::ColumnDescription kContractDate = {
    "FDate", {"合同日期", "合同日期", "Contract date"}, ColumnKind::Date};
constexpr frame::ColumnDescription kDocumentDate = {
    "FBillDate", {"单据日期", "單據日期", "Document date"}, ColumnKind::Date};
constexpr frame::ColumnDescription kDeptNo = {"FDeptNo", {"部门代码", "部門代碼", "Department number"}};
constexpr frame::ColumnDescription kDeptName = {"FDeptName", {"部门", "部門", "Department"}};
constexpr frame::ColumnDescription kEmpNo = {"FEmpNo", {"职员代码", "職員代碼", "Employee number"}};
constexpr frame::ColumnDescription kEmpName = {"FEmpName", {"职员", "職員", "Employee"}};
constexpr frame::ColumnDescription kCurrency = {"FCurrencyName", {"币别", "幣別", "Currency"}};
// FTotalAmountFor is the contract amount. Per the comment above, the phase amounts and their open
// counterparts are in the same contract currency, so each can be set directly against it.
constexpr frame::ColumnDescription kContractTotal = {
    "FTotalAmountFor", {"合同金额", "合同金額", "Contract amount"}, ColumnKind::DocumentMoney};
// FAmountDecimal is declared with a false fourth field, like FTypeID, FSumSort and the other id
// and rate columns. Every other column leaves that field at its default.
constexpr frame::ColumnDescription kAmountDecimal = {
    "FAmountDecimal", {"金额精度", "金額精度", "Amount decimals"}, ColumnKind::Number, false};
constexpr frame::ColumnDescription kPhaseName = {"FPhaseName", {"执行阶段", "執行階段", "Phase"}};
constexpr frame::ColumnDescription kBillNumber = {"FBillNumber", {"单据号", "單據號", "Document number"}};
constexpr frame::ColumnDescription kExplanation = {"FExpanlation", {"摘要", "摘要", "Explanation"}};
constexpr frame::ColumnDescription kOrdered = {
    "FAmountOrder", {"订单金额", "訂單金額", "Ordered"}, ColumnKind::DocumentMoney};
// Each phase pairs an amount with an N-prefixed column for the part not yet reached, as the
// captions name it. FAmountOrder goes with FNAmountOrder, FAmountInOut with FNAmountInOut, and so
// on.
constexpr frame::ColumnDescription kOpenOrdered = {
    "FNAmountOrder", {"未订货金额", "未訂貨金額", "Not yet ordered"}, ColumnKind::DocumentMoney};
constexpr frame::ColumnDescription kDelivered = {
    "FAmountInOut", {"出入库金额", "出入庫金額", "Delivered"}, ColumnKind::DocumentMoney};
constexpr frame::ColumnDescription kOpenDelivered = {
    "FNAmountInOut", {"未出入库金额", "未出入庫金額", "Not yet delivered"}, ColumnKind::DocumentMoney};
constexpr frame::ColumnDescription kInvoiced = {
    "FAmountTicket", {"开票金额", "開票金額", "Invoiced"}, ColumnKind::DocumentMoney};
constexpr frame::ColumnDescription kOpenInvoiced = {
    "FNAmountTicket", {"未开票金额", "未開票金額", "Not yet invoiced"}, ColumnKind::DocumentMoney};
constexpr frame::ColumnDescription kSettled = {
    "FAmountAccept", {"收(付)款金额", "收(付)款金額", "Settled"}, ColumnKind::DocumentMoney};
constexpr frame::ColumnDescription kOpenSettled = {
    "FNAmountAccept", {"未收(付)款金额", "未收(付)款金額", "Not yet settled"}, ColumnKind::DocumentMoney};
// In the detail and line reports FTypeID is the phase kind of a row. The sum report reuses the
// same key under the caption Row class.
constexpr frame::ColumnDescription kPhase = {
    "FTypeID", {"阶段类型", "階段類型", "Phase kind"}, ColumnKind::InternalId, false};
// FSumSort carries the row kind that the rows lists read. In the detail report 100 marks the grand
// total and 101 a contract subtotal. In the sum report 101 marks the total, and in the line report
// 101 marks a subtotal.
constexpr frame::ColumnDescription kSumSort = {
    "FSumSort", {"行类型", "行類型", "Row kind"}, ColumnKind::InternalId, false};

}  // namespace

// A function-local static built on the first call and returned by reference, so every caller
// shares one description. Its options come from the shared builder with sum false.
const frame::ReportDescription& contract_exe_detail_description() {
  // The columns follow the detail grid: contact, contract, document date, department, employee,
  // currency and contract amount, then phase, document number, explanation and contract date. The
  // eight phase amounts follow, and FTypeID, FSumTypeID and FSumSort close the list.
  static const frame::ReportDescription description = {
      .method = "Contract.GetContractExeDetail",
      .title = {"合同执行明细表", "合同執行明細表", "Contract execution by document"},
      .options = contract_execution_option_descriptions(false),
      .rowsets = {{
          .name = "",
          .caption = {"合同执行明细", "合同執行明細", "Contract execution"},
          .columns =
              {
                  kContactNumber,
                  kContactName,
                  kContractType,
                  kContractName,
                  kContractNo,
                  kDocumentDate,
                  kDeptNo,
                  kDeptName,
                  kEmpNo,
                  kEmpName,
                  kCurrency,
                  kContractTotal,
                  kAmountDecimal,
                  kPhaseName,
                  kBillNumber,
                  kExplanation,
                  kContractDate,
                  kOrdered,
                  kOpenOrdered,
                  kDelivered,
                  kOpenDelivered,
                  kInvoiced,
                  kOpenInvoiced,
                  kSettled,
                  kOpenSettled,
                  kPhase,
                  {"FSumTypeID", {"汇总类型", "匯總類型", "Total kind"}, ColumnKind::InternalId, false},
                  kSumSort,
              },
          // The grand total carries "合计" in FContractNo, a contract's subtotal "小计" in FDeptName.
          .rows = {{"FSumSort", "100", RowKind::Total}, {"FSumSort", "101", RowKind::Subtotal}},
      }},
  };
  return description;
}

// The same static pattern with sum true. The str-prefixed bounds, the item class switch and the
// sort options apply, and SumByNo and the phase switches are left out.
const frame::ReportDescription& contract_exe_sum_description() {
  // Each amount column is followed by a Percentage column. The contract and document currency ids,
  // both rates, FTypeID, FSumSort and the contract line FEntryID come last as hidden columns.
  static const frame::ReportDescription description = {
      .method = "Contract.GetContractExeSum",
      .title = {"合同执行汇总表", "合同執行匯總表", "Contract execution summary"},
      .options = contract_execution_option_descriptions(true),
      .rowsets = {{
          .name = "",
          .caption = {"合同执行汇总", "合同執行匯總", "Contract execution"},
          .columns =
              {
                  kContactNumber,
                  kContactName,
                  kContractType,
                  kContractName,
                  kContractNo,
                  kContractDate,
                  kDeptNo,
                  kDeptName,
                  kEmpNo,
                  kEmpName,
                  kCurrency,
                  kContractTotal,
                  kAmountDecimal,
                  kOrdered,
                  {"FAmountOrderPer", {"订单比例", "訂單比例", "Ordered share"}, ColumnKind::Percentage},
                  kOpenOrdered,
                  {"FNAmountOrderPer", {"未订货比例", "未訂貨比例", "Not yet ordered share"}, ColumnKind::Percentage},
                  kDelivered,
                  {"FAmountInOutPer", {"出入库比例", "出入庫比例", "Delivered share"}, ColumnKind::Percentage},
                  kOpenDelivered,
                  {"FNAmountInOutPer",
                   {"未出入库比例", "未出入庫比例", "Not yet delivered share"},
                   ColumnKind::Percentage},
                  kInvoiced,
                  {"FAmountTicketPer", {"开票比例", "開票比例", "Invoiced share"}, ColumnKind::Percentage},
                  kOpenInvoiced,
                  {"FNAmountTicketPer", {"未开票比例", "未開票比例", "Not yet invoiced share"}, ColumnKind::Percentage},
                  kSettled,
                  {"FAmountAcceptPer", {"收(付)款比例", "收(付)款比例", "Settled share"}, ColumnKind::Percentage},
                  kOpenSettled,
                  {"FNAmountAcceptPer",
                   {"未收(付)款比例", "未收(付)款比例", "Not yet settled share"},
                   ColumnKind::Percentage},
                  {"FCCurrID", {"合同币别内码", "合同幣別內碼", "Contract currency id"}, ColumnKind::InternalId, false},
                  {"FDCurrID", {"单据币别内码", "單據幣別內碼", "Document currency id"}, ColumnKind::InternalId, false},
                  {"FConRate", {"合同汇率", "合同匯率", "Contract rate"}, ColumnKind::Number, false},
                  {"FBillRate", {"单据汇率", "單據匯率", "Document rate"}, ColumnKind::Number, false},
                  {"FTypeID", {"行类别", "行類別", "Row class"}, ColumnKind::InternalId, false},
                  kSumSort,
                  {"FEntryID", {"合同分录", "合同分錄", "Contract line"}, ColumnKind::InternalId, false},
              },
          .rows = {{"FSumSort", "101", RowKind::Total}},
      }},
  };
  return description;
}

// The same options as the detail report, with sum false, but reported per contract line.
const frame::ReportDescription& contract_report_description() {
  // Product, model, unit and variant columns are added, and a quantity sits beside each amount,
  // with FQtyDecimal and FAmountDecimal hidden. Here FEntryID is a shown column, the contract line
  // number, while the sum report hides a column of the same key. Only FSumSort 101 is marked, as a
  // subtotal.
  static const frame::ReportDescription description = {
      .method = "Contract.GetContractReport",
      .title = {"合同执行情况表", "合同執行情況表", "Contract execution by line"},
      .options = contract_execution_option_descriptions(false),
      .rowsets = {{
          .name = "",
          .caption = {"合同执行情况", "合同執行情況", "Contract lines"},
          .columns =
              {
                  kContactNumber,
                  kContactName,
                  {"FItemNumber", {"物料代码", "物料代碼", "Product number"}},
                  {"FItemName", {"物料名称", "物料名稱", "Product"}},
                  kContractNo,
                  {"FEntryID", {"合同行号", "合同行號", "Contract line"}},
                  kPhaseName,
                  kBillNumber,
                  {"FTotalQtyFor", {"合同数量", "合同數量", "Contract quantity"}, ColumnKind::Quantity},
                  kContractTotal,
                  {"FQtyOrder", {"订单数量", "訂單數量", "Quantity ordered"}, ColumnKind::Quantity},
                  kOrdered,
                  {"FQtyInOut", {"出入库数量", "出入庫數量", "Quantity delivered"}, ColumnKind::Quantity},
                  kDelivered,
                  {"FQtyTicket", {"开票数量", "開票數量", "Quantity invoiced"}, ColumnKind::Quantity},
                  kInvoiced,
                  {"FQtyAccept", {"核销数量", "核銷數量", "Quantity settled"}, ColumnKind::Quantity},
                  kSettled,
                  {"FNQtyTicket", {"未开票数量", "未開票數量", "Quantity not yet invoiced"}, ColumnKind::Quantity},
                  kOpenInvoiced,
                  kOpenSettled,
                  {"FNewCheckID", {"核销内码", "核銷內碼", "Settlement id"}, ColumnKind::InternalId, false},
                  kPhase,
                  kSumSort,
                  kContractType,
                  kContractName,
                  kCurrency,
                  {"FModel", {"规格型号", "規格型號", "Model"}},
                  {"FUnitName", {"单位", "單位", "Unit"}},
                  {"FAuxName", {"辅助属性", "輔助屬性", "Variant"}},
                  kContractDate,
                  kDocumentDate,
                  kExplanation,
                  kDeptNo,
                  kDeptName,
                  kEmpNo,
                  kEmpName,
                  {"FQtyDecimal", {"数量精度", "數量精度", "Quantity decimals"}, ColumnKind::Number, false},
                  kAmountDecimal,
                  {"FNQtyOrder", {"未订货数量", "未訂貨數量", "Quantity not yet ordered"}, ColumnKind::Quantity},
                  {"FNQtyInOut", {"未出入库数量", "未出入庫數量", "Quantity not yet delivered"}, ColumnKind::Quantity},
                  {"FNQtyAccept", {"未核销数量", "未核銷數量", "Quantity not yet settled"}, ColumnKind::Quantity},
              },
          .rows = {{"FSumSort", "101", RowKind::Subtotal}},
      }},
  };
  return description;
}

}  // namespace qomar::contracts
