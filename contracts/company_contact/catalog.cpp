// NewLedger.GetCompContact and GetCompContactQuy as front ends show them.
#include <vector>

#include "contracts/catalog.h"
#include "frame/catalog_blocks.h"

namespace qomar::contracts {

using frame::ColumnKind;
using frame::OptionType;

// Returns a new vector on each call, so the quantity report can rewrite the meanings in its copy
// without touching this report's list.
std::vector<frame::OptionDescription> comp_contact_option_descriptions() {
  // These keys must match the ones read_comp_contact_options reads, spelling included
  // (FtxtDistrinct), or an option would be described but never read. The SortKey and SortOrder
  // choices must also keep the order of the lists there, because the chosen index picks the sort.
  return frame::joined<frame::OptionDescription>(
      {frame::number_bound_options(frame::kContactNumberKeys),
       {
           {.key = "DepartmentID",
            .type = OptionType::Long,
            .caption = {"部门", "部門", "Department"},
            .meaning = "contracts of one department (id) when not 0"},
           {.key = "EmployeeID",
            .type = OptionType::Long,
            .caption = {"职员", "職員", "Employee"},
            .meaning = "contracts of one employee (id) when not 0"},
           {.key = "CurrencyID",
            .type = OptionType::Long,
            .caption = {"币别", "幣別", "Currency"},
            .meaning = "contracts in one currency (id) when not 0"},
           {.key = "FContractNoFrom",
            .caption = {"合同号从", "合同號從", "Contract number from"},
            .meaning = "lowest contract number"},
           {.key = "FContractNoTo",
            .caption = {"合同号至", "合同號至", "Contract number to"},
            .meaning = "highest contract number"},
           {.key = "FContractName",
            .caption = {"合同名称", "合同名稱", "Contract name"},
            .meaning = "one contract name, exactly"},
           {.key = "FItemClassID",
            .type = OptionType::Long,
            .caption = {"核算项目类别", "核算項目類別", "Item class"},
            .meaning = "item class of the contacts when above 0 (1 customers, 8 suppliers)"},
           {.key = "FtxtDistrinct",
            .caption = {"地区", "地區", "Region"},
            .meaning = "lowest region of the contacts, by name"},
           {.key = "FtxtTrade",
            .caption = {"行业", "行業", "Trade"},
            .meaning = "lowest trade of the contacts, by name"},
           {.key = "FchkCheck",
            .type = OptionType::Boolean,
            .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
            .meaning = "count the documents not yet audited as well"},
           {.key = "SortKey",
            .choices = {"", "Number", "Name", "Contract"},
            .caption = {"排序依据", "排序依據", "Sort by"},
            .meaning = "order by contact number, contact name or contract number; absent: no order"},
           {.key = "SortOrder",
            .choices = {"", "Up", "Down"},
            .caption = {"排序方式", "排序方式", "Sort order"},
            .meaning = "\"Down\": the last sort key descends"},
       }});
}

// A function-local static built on the first call, so the reference returned here, and the pointer
// contract_descriptions keeps of it, stay valid afterwards.
const frame::ReportDescription& comp_contact_description() {
  // Column keys must match the aliases comp_contact_statement selects and comp_contact_columns
  // maps, letter case included, as in Fnumber; the single rowset has an empty name.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetCompContact",
      .title = {"往来单位合同执行情况", "往來單位合同執行情況", "Contract execution by contact"},
      .options = comp_contact_option_descriptions(),
      .rowsets = {{
          .name = "",
          .caption = {"合同执行情况", "合同執行情況", "Contract execution"},
          .columns =
              {
                  {"Fnumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text},
                  {"FName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
                  {"FContractName", {"合同名称", "合同名稱", "Contract name"}, ColumnKind::Text},
                  {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text},
                  {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                  {"FTamount", {"合同金额", "合同金額", "Contract amount"}, ColumnKind::DocumentMoney},
                  {"FAmount", {"开票金额", "開票金額", "Invoiced"}, ColumnKind::DocumentMoney},
                  {"FRAmount", {"收(付)款金额", "收(付)款金額", "Settled"}, ColumnKind::DocumentMoney},
              },
      }},
  };
  return description;
}

namespace {

// The quantity report reads (and checks) the sort options with the others but
// keeps its own order (contact, contract, product).
std::vector<frame::OptionDescription> comp_contact_quantity_option_descriptions() {
  // Starts from the shared list, so both reports offer the same filters and only two meanings
  // differ.
  std::vector<frame::OptionDescription> options = comp_contact_option_descriptions();
  for (frame::OptionDescription& option : options) {
    // Keys are compared exactly; the two sort options stay in the list because the shared option
    // reader still reads them for this report.
    if (option.key == "SortKey" || option.key == "SortOrder") {
      // The quantity statement ends with a fixed order by, so whatever sort is chosen never
      // reaches it.
      option.meaning = "checked and ignored: the rows come by contact, contract and product";
    }
  }
  return options;
}

}  // namespace

const frame::ReportDescription& comp_contact_quantity_description() {
  // Built once like the amounts description; its options come from the rewritten list, and its
  // columns follow comp_contact_quantity_columns in the same order, with contract, invoiced and
  // settled figures typed as quantities and the invoice date as a date.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetCompContactQuy",
      .title = {"往来单位合同数量执行情况", "往來單位合同數量執行情況", "Contract quantities by contact"},
      .options = comp_contact_quantity_option_descriptions(),
      .rowsets = {{
          .name = "",
          .caption = {"合同数量执行情况", "合同數量執行情況", "Contract quantities"},
          .columns =
              {
                  {"FTypeName", {"合同类型", "合同類型", "Contract type"}, ColumnKind::Text},
                  {"Fnumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text},
                  {"FName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
                  {"FContractName", {"合同名称", "合同名稱", "Contract name"}, ColumnKind::Text},
                  {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text},
                  {"fdate", {"发票日期", "發票日期", "Invoice date"}, ColumnKind::Date},
                  {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                  {"FTamount", {"合同数量", "合同數量", "Contract quantity"}, ColumnKind::Quantity},
                  {"FInvName", {"物料", "物料", "Product"}, ColumnKind::Text},
                  {"FModel", {"规格型号", "規格型號", "Model"}, ColumnKind::Text},
                  {"FAmount", {"开票数量", "開票數量", "Invoiced quantity"}, ColumnKind::Quantity},
                  {"FRAmount", {"核销数量", "核銷數量", "Settled quantity"}, ColumnKind::Quantity},
                  {"FBillNo", {"发票号", "發票號", "Invoice number"}, ColumnKind::Text},
              },
      }},
  };
  return description;
}

}  // namespace qomar::contracts
