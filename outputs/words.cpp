/*
 * Maps each Word to its Simplified Chinese, Traditional Chinese and English text. texts picks the
 * triple with a switch. word picks one entry by language code, matching "cht" and "en" with
 * iequals and falling back to Simplified Chinese for any other code, the empty one included. The
 * views point at string literals, so they stay valid for the program's whole run.
 */
#include "outputs/words.h"

#include "platform/text.h"

namespace qomar::outputs {
namespace {

// One view per caption language, in the order Simplified Chinese, Traditional Chinese, English.
struct Texts {
  std::string_view chs, cht, en;
};

Texts texts(Word w) {
  switch (w) {
    case Word::RunAt: return {"运行时间", "運行時間", "Run at"};
    // The %1 and %2 markers are left for the caller to fill; page_footer replaces both with page
    // fields.
    case Word::Page: return {"第 %1 页，共 %2 页", "第 %1 頁，共 %2 頁", "Page %1 of %2"};
    case Word::Yes: return {"是", "是", "Yes"};
    case Word::No: return {"否", "否", "No"};
    case Word::AllCurrencies: return {"所有币别", "所有幣別", "All currencies"};
    case Word::Side: return {"方向", "方向", "Side"};
    case Word::Receivable: return {"应收", "應收", "Receivable"};
    case Word::Payable: return {"应付", "應付", "Payable"};
    case Word::NotDueGroups: return {"未到期分组(天)", "未到期分組(天)", "Not-due groups (days)"};
    case Word::NotDue: return {"未到期", "未到期", "not due"};
    case Word::DueToday: return {"当日到期", "當日到期", "due today"};
    case Word::Days: return {"%1天", "%1天", "%1 days"};
    case Word::DaysOrMore: return {"%1天以上", "%1天以上", "over %1 days"};
    case Word::Overdue: return {"逾期", "逾期", "overdue"};
    case Word::AgingChart:
      return {"各账龄段未收金额(本位币)", "各帳齡段未收金額(本位幣)", "Open amount per age bucket (local currency)"};
    case Word::EndBalance: return {"期末余额", "期末餘額", "End balance"};
    case Word::Period: return {"期间", "期間", "Period"};
    case Word::Amount: return {"金额", "金額", "Amount"};
    case Word::Contact: return {"往来单位", "往來單位", "Contact"};
    case Word::To: return {" 至 ", " 至 ", " to "};
    case Word::Company: return {"公司", "公司", "Company"};
    case Word::OpenAmountAging: return {"未结金额账龄", "未結金額帳齡", "Aging of the open amount"};
  }
  // Reached only for a value outside the named cases; it gives empty text in every language.
  return {"", "", ""};
}

}  // namespace

std::string_view word(Word w, std::string_view language) {
  const Texts t = texts(w);
  if (iequals(language, "cht")) return t.cht;
  if (iequals(language, "en")) return t.en;
  return t.chs;
}

}  // namespace qomar::outputs
