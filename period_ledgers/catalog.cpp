/*
 * Lists the options every period ledger shares for its sections, and the report descriptions of
 * the family. section_option_descriptions puts the contact section's number bounds ahead of its
 * own region, trade, currency, item class, account, name, date-range and document filters. The
 * general ledger appends that list after its own options. period_ledger_descriptions hands out
 * addresses, so each description must outlive the returned vector. The general ledger's
 * description is a function-local static, so its address stays valid for the rest of the program.
 */
#include "period_ledgers/catalog.h"
#include "frame/catalog_blocks.h"

#include "frame/options.h"

namespace qomar::period_ledgers {

using frame::OptionType;

// The meanings state the rules callers must keep. CurrencyID 0 means every currency and a value
// above 0 means one currency id. FItemClassID and SubBillType filter only when positive. optPeriod
// defaults to True, so a range by dates needs optPeriod False together with both DateFrom and
// DateTo.
std::vector<frame::OptionDescription> section_option_descriptions() {
  return frame::joined<frame::OptionDescription>(
      {frame::number_bound_options(frame::kContactSectionNumberKeys),
       {
           {.key = "txtDistrinct0",
            .caption = {"地区从", "地區從", "Region from"},
            .meaning = "lowest region of the contacts"},
           {.key = "txtDistrinct1",
            .caption = {"地区至", "地區至", "Region to"},
            .meaning = "highest region of the contacts"},
           {.key = "txtTrade0",
            .caption = {"行业从", "行業從", "Trade from"},
            .meaning = "lowest trade of the contacts"},
           {.key = "txtTrade1",
            .caption = {"行业至", "行業至", "Trade to"},
            .meaning = "highest trade of the contacts"},
           {.key = "CurrencyID",
            .type = OptionType::Long,
            .caption = {"币别", "幣別", "Currency"},
            .meaning = "one currency (id) when above 0; 0 all currencies (stock documents only for 0 and 1)"},
           {.key = "FItemClassID",
            .type = OptionType::Long,
            .caption = {"核算项目类别", "核算項目類別", "Item class"},
            .meaning = "item class of the contacts when above 0 (1 customers, 8 suppliers)"},
           {.key = "chkManager",
            .type = OptionType::Boolean,
            .caption = {"按负责部门职员查询", "按負責部門職員查詢", "By responsible department and employee"},
            .meaning = "the department and employee bounds apply to the contact's responsible ones"},
           {.key = "sAcctFrom",
            .caption = {"科目代码从", "科目代碼從", "Account from"},
            .meaning = "lowest account number of the documents"},
           {.key = "sAcctTo",
            .caption = {"科目代码至", "科目代碼至", "Account to"},
            .meaning = "highest account number of the documents"},
           {.key = "FItemName",
            .caption = {"往来单位名称", "往來單位名稱", "Contact name"},
            .meaning = "part of the contact's name"},
           {.key = "optPeriod",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"按期间", "按期間", "By period"},
            .meaning = "the range is given by periods; False: by DateFrom and DateTo"},
           {.key = "optDate",
            .type = OptionType::Boolean,
            .caption = {"按单据日期", "按單據日期", "By document date"},
            .meaning = "the range is given by document dates, DateFrom to DateTo"},
           {.key = "optFincDate",
            .type = OptionType::Boolean,
            .caption = {"按财务日期", "按財務日期", "By accounting date"},
            .meaning = "the range is given by accounting dates, DateFrom to DateTo"},
           {.key = "DateFrom",
            .type = OptionType::Date,
            .caption = {"开始日期", "開始日期", "From date"},
            .meaning = "first day of a range by dates; needed then"},
           {.key = "DateTo",
            .type = OptionType::Date,
            .caption = {"截止日期", "截止日期", "To date"},
            .meaning = "last day of a range by dates; needed then"},
           {.key = "chkUnCheck",
            .type = OptionType::Boolean,
            .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
            .meaning = "count the documents not yet audited as well"},
           {.key = "chkOnSale",
            .type = OptionType::Boolean,
            .caption = {"包括现销(购)", "包括現銷(購)", "Include cash sales"},
            .meaning = "count the cash sales and cash purchases as well"},
           {.key = "SubBillType",
            .type = OptionType::Long,
            .caption = {"单据子类型", "單據子類型", "Document subtype"},
            .meaning = "one detail bill type of the other bills and receipts when 1 or more"},
       }});
}

// The three descriptions come in a fixed order, general period ledger first. The catalog keeps
// these pointers, so each function must return an object that lives as long as the program.
std::vector<const frame::ReportDescription*> period_ledger_descriptions() {
  return {&period_gen_ldg_description(), &sms_gen_ldg_description(), &period_sub_ldg_description()};
}

}  // namespace qomar::period_ledgers
