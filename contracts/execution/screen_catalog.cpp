// NewLedger.GetContractDetail and the three screen reports that share its
// options (GetContractDetailForGUI, GetCompContactForGUI,
// GetCompContactQuyForGUI) as front ends show them.
#include <string_view>
#include <vector>

#include "contracts/catalog.h"

namespace qomar::contracts {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// Which of the options every contract report reads a report acts on; the
// others it reads and ignores.
struct ContractOptionUse {
  // When false, the three id filters are still listed, but their meaning reads as ignored.
  bool screen_filters = false;  // TxtTask, TxtResource, TxtOrder
  // When false, the four phase checkboxes are still listed, but their meaning reads as ignored.
  bool phases = false;          // ChkOrder, ChkInOut, ChkTicket, ChkAccept
  // Affects only the description of bSumByContractNo; the option itself is listed either way.
  bool subtotals = false;       // bSumByContractNo
  // When false, SortKey and SortOrder lose their choices as well as their meaning. This is the
  // only flag that also clears choices.
  bool sort = false;            // SortKey, SortOrder
};

// The single meaning text given to every option a report reads without acting on it.
constexpr std::string_view kIgnored = "read and ignored by this report";

std::vector<frame::OptionDescription> contract_option_descriptions(ContractOptionUse use) {
  // The base list comes first, so its options keep their positions ahead of the eight options
  // added below in fixed order. Every report built here therefore lists the same keys and differs
  // only in which meanings read as ignored.
  std::vector<frame::OptionDescription> options = comp_contact_option_descriptions();
  for (frame::OptionDescription& option : options) {
    // Only SortKey and SortOrder are rewritten from the base list. Every other base option keeps
    // its meaning whatever use says.
    if (!use.sort && (option.key == "SortKey" || option.key == "SortOrder")) {
      option.choices.clear();
      option.meaning = kIgnored;
    }
  }
  // The option is taken by value, so its meaning can be overwritten before it is appended. The
  // meaning given in the call survives only when used is true.
  const auto add = [&](frame::OptionDescription option, bool used) {
    if (!used) option.meaning = kIgnored;
    options.push_back(option);
  };
  // Described as used only by reports that pass subtotals: the plain detail report, the detail
  // screen and the quantity screen.
  add({.key = "bSumByContractNo",
       .type = OptionType::Boolean,
       .caption = {"按合同号汇总", "按合同號匯總", "Subtotal per contract"},
       .meaning = "add a subtotal row after each contract"},
      use.subtotals);
  // The three id filters share the screen_filters flag, so a report cannot mark one of them used
  // without the others.
  add({.key = "TxtTask",
       .type = OptionType::Long,
       .caption = {"任务", "任務", "Task"},
       .meaning = "contracts of one task (id) when not 0"},
      use.screen_filters);
  add({.key = "TxtResource",
       .type = OptionType::Long,
       .caption = {"资源", "資源", "Resource"},
       .meaning = "contracts of one resource (id) when not 0"},
      use.screen_filters);
  add({.key = "TxtOrder",
       .type = OptionType::Long,
       .caption = {"订单", "訂單", "Order"},
       .meaning = "contracts of one order (id) when not 0"},
      use.screen_filters);
  // When phases is false, the whole meaning is replaced, so the note that at least one phase must
  // be chosen is replaced as well.
  add({.key = "ChkOrder",
       .type = OptionType::Boolean,
       .caption = {"订单", "訂單", "Orders"},
       .meaning = "show the ordering phase; at least one phase must be chosen"},
      use.phases);
  add({.key = "ChkInOut",
       .type = OptionType::Boolean,
       .caption = {"出(入)库", "出(入)庫", "Deliveries"},
       .meaning = "show the delivery (goods received) phase"},
      use.phases);
  add({.key = "ChkTicket",
       .type = OptionType::Boolean,
       .caption = {"开票", "開票", "Invoicing"},
       .meaning = "show the invoicing phase"},
      use.phases);
  add({.key = "ChkAccept",
       .type = OptionType::Boolean,
       .caption = {"收(付)款", "收(付)款", "Settlement"},
       .meaning = "show the receipt (payment) phase"},
      use.phases);
  return options;
}

// The contract columns every screen report starts with.
std::vector<frame::ColumnDescription> contract_head_columns() {
  // The seven head columns of the plain detail report, the detail screen and the contact screen.
  // The quantity screen lists its own columns and does not call this.
  return {
      {"FNumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text},
      {"FName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
      {"FContractType", {"合同类型", "合同類型", "Contract type"}, ColumnKind::Text},
      {"FContractName", {"合同名称", "合同名稱", "Contract name"}, ColumnKind::Text},
      {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text},
      {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text},
      {"FTotalAmountFor", {"合同金额", "合同金額", "Contract amount"}, ColumnKind::DocumentMoney},
  };
}

std::vector<frame::ColumnDescription> with(std::vector<frame::ColumnDescription> columns,
                                           std::vector<frame::ColumnDescription> more) {
  // Returns columns followed by more, each in its own order. Names are not checked for duplicates.
  columns.insert(columns.end(), more.begin(), more.end());
  return columns;
}

// The columns of the contract's currency and of the rates a document was
// converted with, which the screens hide.
std::vector<frame::ColumnDescription> contract_rate_columns() {
  // The detail and contact screens append these after their visible columns, followed by FTypeID
  // and, on the detail screen, FSumTypeID.
  return {
      {"FCCurrID", {"合同币别内码", "合同幣別內碼", "Contract currency id"}, ColumnKind::InternalId, false},
      {"FDCurrID", {"单据币别内码", "單據幣別內碼", "Document currency id"}, ColumnKind::InternalId, false},
      {"FConRate", {"合同汇率", "合同匯率", "Contract rate"}, ColumnKind::Number, false},
      {"FBillRate", {"单据汇率", "單據匯率", "Document rate"}, ColumnKind::Number, false},
  };
}

}  // namespace

const frame::ReportDescription& contract_detail_description() {
  // Only the subtotal option is marked used, so the screen filters, the phases and the sort read
  // as ignored. The function-local static is built once, on the first call, and every call returns
  // a reference to that same object.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetContractDetail",
      .title = {"合同执行明细", "合同執行明細", "Contract execution detail"},
      .options = contract_option_descriptions({.subtotals = true}),
      .rowsets = {{
          .name = "",
          .caption = {"合同执行明细", "合同執行明細", "Contract execution detail"},
          .columns =
              with(contract_head_columns(),
                   {
                       {"FBillNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
                       {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
                       {"FAmountFor", {"开票金额", "開票金額", "Invoiced"}, ColumnKind::DocumentMoney},
                       {"FReceiveAmountFor", {"收(付)款金额", "收(付)款金額", "Settled"}, ColumnKind::DocumentMoney},
                   }),
          .rows = {{"FContractNo", "小计", RowKind::Subtotal, true}},
      }},
  };
  return description;
}

const frame::ReportDescription& contract_detail_screen_description() {
  // The screen filters, the phases and the subtotals are used, and the sort is ignored. The money
  // columns come in pairs per phase, the done amount followed by the not-done amount. Rows are
  // marked by FSumTypeID 1 for the grand total and by FTypeID 5 for per-contract subtotals.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetContractDetailForGUI",
      .title = {"合同执行明细", "合同執行明細", "Contract execution detail"},
      .options = contract_option_descriptions({.screen_filters = true, .phases = true, .subtotals = true}),
      .rowsets = {{
          .name = "",
          .caption = {"合同执行明细", "合同執行明細", "Contract execution detail"},
          .columns = with(
              with(contract_head_columns(),
                   {
                       {"FAmountDecimal", {"金额小数位", "金額小數位", "Amount decimals"}, ColumnKind::Number, false},
                       {"FPhaseName", {"执行阶段", "執行階段", "Phase"}, ColumnKind::Text},
                       {"FBillNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
                       {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
                       {"FAmountOrder", {"订单金额", "訂單金額", "Ordered"}, ColumnKind::DocumentMoney},
                       {"FNAmountOrder", {"未订货金额", "未訂貨金額", "Not ordered"}, ColumnKind::DocumentMoney},
                       {"FAmountInOut", {"出(入)库金额", "出(入)庫金額", "Delivered"}, ColumnKind::DocumentMoney},
                       {"FNAmountInOut",
                        {"未出(入)库金额", "未出(入)庫金額", "Not delivered"},
                        ColumnKind::DocumentMoney},
                       {"FAmountTicket", {"开票金额", "開票金額", "Invoiced"}, ColumnKind::DocumentMoney},
                       {"FNAmountTicket", {"未开票金额", "未開票金額", "Not invoiced"}, ColumnKind::DocumentMoney},
                       {"FAmountAccept", {"收(付)款金额", "收(付)款金額", "Settled"}, ColumnKind::DocumentMoney},
                       {"FNAmountAccept",
                        {"未收(付)款金额", "未收(付)款金額", "Not settled"},
                        ColumnKind::DocumentMoney},
                   }),
              with(contract_rate_columns(),
                   {{"FTypeID", {"执行阶段代码", "執行階段代碼", "Phase code"}, ColumnKind::InternalId, false},
                    {"FSumTypeID", {"汇总类型", "匯總類型", "Total kind"}, ColumnKind::InternalId, false}})),
          // Phase 5 rows sum a contract; the one with FSumTypeID 1 sums them all.
          .rows = {{"FSumTypeID", "1", RowKind::Total}, {"FTypeID", "5", RowKind::Subtotal}},
      }},
  };
  return description;
}

const frame::ReportDescription& comp_contact_screen_description() {
  // The screen filters and the sort are used, while the phases and the subtotals read as ignored.
  // Each phase has amount and percentage pairs. The order and delivery percentages and the
  // not-ordered and not-delivered amounts are hidden, while every invoicing and settlement column
  // is shown. FTypeID 1 marks the total row.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetCompContactForGUI",
      .title = {"往来单位合同执行情况", "往來單位合同執行情況", "Contract execution by contact"},
      .options = contract_option_descriptions({.screen_filters = true, .sort = true}),
      .rowsets = {{
          .name = "",
          .caption = {"合同执行情况", "合同執行情況", "Contract execution"},
          .columns = with(
              with(contract_head_columns(),
                   {
                       {"FAmountDecimal", {"金额小数位", "金額小數位", "Amount decimals"}, ColumnKind::Number, false},
                       {"FAmountOrder", {"订单金额", "訂單金額", "Ordered"}, ColumnKind::DocumentMoney},
                       {"FAmountOrderPer", {"订单比例", "訂單比例", "Ordered (%)"}, ColumnKind::Percentage, false},
                       {"FNAmountOrder", {"未订货金额", "未訂貨金額", "Not ordered"}, ColumnKind::DocumentMoney, false},
                       {"FNAmountOrderPer",
                        {"未订货比例", "未訂貨比例", "Not ordered (%)"},
                        ColumnKind::Percentage,
                        false},
                       {"FAmountInOut", {"出(入)库金额", "出(入)庫金額", "Delivered"}, ColumnKind::DocumentMoney},
                       {"FAmountInOutPer",
                        {"出(入)库比例", "出(入)庫比例", "Delivered (%)"},
                        ColumnKind::Percentage,
                        false},
                       {"FNAmountInOut",
                        {"未出(入)库金额", "未出(入)庫金額", "Not delivered"},
                        ColumnKind::DocumentMoney,
                        false},
                       {"FNAmountInOutPer",
                        {"未出(入)库比例", "未出(入)庫比例", "Not delivered (%)"},
                        ColumnKind::Percentage,
                        false},
                       {"FAmountTicket", {"开票金额", "開票金額", "Invoiced"}, ColumnKind::DocumentMoney},
                       {"FAmountTicketPer", {"开票比例", "開票比例", "Invoiced (%)"}, ColumnKind::Percentage},
                       {"FNAmountTicket", {"未开票金额", "未開票金額", "Not invoiced"}, ColumnKind::DocumentMoney},
                       {"FNAmountTicketPer", {"未开票比例", "未開票比例", "Not invoiced (%)"}, ColumnKind::Percentage},
                       {"FAmountAccept", {"收(付)款金额", "收(付)款金額", "Settled"}, ColumnKind::DocumentMoney},
                       {"FAmountAcceptPer", {"收(付)款比例", "收(付)款比例", "Settled (%)"}, ColumnKind::Percentage},
                       {"FNAmountAccept",
                        {"未收(付)款金额", "未收(付)款金額", "Not settled"},
                        ColumnKind::DocumentMoney},
                       {"FNAmountAcceptPer",
                        {"未收(付)款比例", "未收(付)款比例", "Not settled (%)"},
                        ColumnKind::Percentage},
                   }),
              with(contract_rate_columns(),
                   {{"FTypeID", {"行类型", "行類型", "Row kind"}, ColumnKind::InternalId, false}})),
          .rows = {{"FTypeID", "1", RowKind::Total}},
      }},
  };
  return description;
}

const frame::ReportDescription& comp_contact_quantity_screen_description() {
  // Lists all of its columns itself, adding product, model, unit and contract-line columns, and
  // pairs each phase's quantity with its amount. Many names are #t_Contract columns filled by
  // quantity_sources_sql, such as FQtyOrder, FQtyAccept, FInterID, FIndexID and FUnitID. The line,
  // decimals, rate and id columns are hidden. FTypeID 5 marks subtotal rows.
  static const frame::ReportDescription
      description =
          {
              .method = "NewLedger.GetCompContactQuyForGUI",
              .title = {"往来单位合同数量执行情况", "往來單位合同數量執行情況", "Contract quantities by contact"},
              .options = contract_option_descriptions({.screen_filters = true, .phases = true, .subtotals = true}),
              .rowsets =
                  {
                      {
                          .name = "",
                          .caption = {"合同数量执行情况", "合同數量執行情況", "Contract quantities"},
                          .columns =
                              {
                                  {"FNumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text},
                                  {"FName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
                                  {"FItemNumber", {"物料代码", "物料代碼", "Product number"}, ColumnKind::Text},
                                  {"FItemName", {"物料", "物料", "Product"}, ColumnKind::Text},
                                  {"FContractType", {"合同类型", "合同類型", "Contract type"}, ColumnKind::Text},
                                  {"FContractName", {"合同名称", "合同名稱", "Contract name"}, ColumnKind::Text},
                                  {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text},
                                  {"FEntryID", {"合同行号", "合同行號", "Contract line"}, ColumnKind::Text, false},
                                  {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                                  {"FModel", {"规格型号", "規格型號", "Model"}, ColumnKind::Text},
                                  {"FUnitName", {"单位", "單位", "Unit"}, ColumnKind::Text},
                                  {"FTotalQtyFor", {"合同数量", "合同數量", "Contract quantity"}, ColumnKind::Quantity},
                                  {"FTotalAmountFor",
                                   {"合同金额", "合同金額", "Contract amount"},
                                   ColumnKind::DocumentMoney},
                                  {"FPhaseName", {"执行阶段", "執行階段", "Phase"}, ColumnKind::Text},
                                  {"FBillNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
                                  {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
                                  {"FQtyDecimal",
                                   {"数量小数位", "數量小數位", "Quantity decimals"},
                                   ColumnKind::Number,
                                   false},
                                  {"FAmountDecimal",
                                   {"金额小数位", "金額小數位", "Amount decimals"},
                                   ColumnKind::Number,
                                   false},
                                  {"FQtyOrder", {"订单数量", "訂單數量", "Ordered quantity"}, ColumnKind::Quantity},
                                  {"FAmountOrder", {"订单金额", "訂單金額", "Ordered"}, ColumnKind::DocumentMoney},
                                  {"FQtyInOut",
                                   {"出(入)库数量", "出(入)庫數量", "Delivered quantity"},
                                   ColumnKind::Quantity},
                                  {"FAmountInOut",
                                   {"出(入)库金额", "出(入)庫金額", "Delivered"},
                                   ColumnKind::DocumentMoney},
                                  {"FQtyTicket", {"开票数量", "開票數量", "Invoiced quantity"}, ColumnKind::Quantity},
                                  {"FAmountTicket", {"开票金额", "開票金額", "Invoiced"}, ColumnKind::DocumentMoney},
                                  {"FQtyAccept", {"核销数量", "核銷數量", "Settled quantity"}, ColumnKind::Quantity},
                                  {"FAmountAccept",
                                   {"收(付)款金额", "收(付)款金額", "Settled"},
                                   ColumnKind::DocumentMoney},
                                  {"FConRate", {"合同汇率", "合同匯率", "Contract rate"}, ColumnKind::Number, false},
                                  {"FBillRate", {"单据汇率", "單據匯率", "Document rate"}, ColumnKind::Number, false},
                                  {"FNQtyOrder",
                                   {"未订货数量", "未訂貨數量", "Quantity not ordered"},
                                   ColumnKind::Quantity},
                                  {"FNAmountOrder",
                                   {"未订货金额", "未訂貨金額", "Not ordered"},
                                   ColumnKind::DocumentMoney},
                                  {"FNQtyInOut",
                                   {"未出(入)库数量", "未出(入)庫數量", "Quantity not delivered"},
                                   ColumnKind::Quantity},
                                  {"FNAmountInOut",
                                   {"未出(入)库金额", "未出(入)庫金額", "Not delivered"},
                                   ColumnKind::DocumentMoney},
                                  {"FNQtyTicket",
                                   {"未开票数量", "未開票數量", "Quantity not invoiced"},
                                   ColumnKind::Quantity},
                                  {"FNAmountTicket",
                                   {"未开票金额", "未開票金額", "Not invoiced"},
                                   ColumnKind::DocumentMoney},
                                  {"FNQtyAccept",
                                   {"未核销数量", "未核銷數量", "Quantity not settled"},
                                   ColumnKind::Quantity},
                                  {"FNAmountAccept",
                                   {"未收(付)款金额", "未收(付)款金額", "Not settled"},
                                   ColumnKind::DocumentMoney},
                                  {"FCCurrID",
                                   {"合同币别内码", "合同幣別內碼", "Contract currency id"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FDCurrID",
                                   {"单据币别内码", "單據幣別內碼", "Document currency id"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FInterID", {"单据内码", "單據內碼", "Document id"}, ColumnKind::InternalId, false},
                                  {"FIndexID",
                                   {"单据行号", "單據行號", "Document line"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FUnitID", {"单位内码", "單位內碼", "Unit id"}, ColumnKind::InternalId, false},
                                  {"FItemID", {"物料内码", "物料內碼", "Product id"}, ColumnKind::InternalId, false},
                                  {"FTypeID",
                                   {"执行阶段代码", "執行階段代碼", "Phase code"},
                                   ColumnKind::InternalId,
                                   false},
                              },
                          .rows = {{"FTypeID", "5", RowKind::Subtotal}},
                      }},
          };
  return description;
}

}  // namespace qomar::contracts
