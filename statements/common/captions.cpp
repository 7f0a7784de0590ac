/*
 * Looks up every statement caption once, through frame::GetCaption, in the caller's language. The
 * walks then reuse these strings instead of looking them up again. Only some document-type names
 * depend on arp; the settlement and total captions are the same for receivables and payables.
 */
#include "statements/common/captions.h"

#include "frame/caption.h"

namespace qomar::statements {

StatementCaptions::StatementCaptions(bool arp, const std::string& language) {
  // The lambda captures language by reference and is used only inside this constructor.
  auto c = [&](const char* text) { return frame::GetCaption(text, language); };
  opening = c("期初余额");
  earlier = c("期初单据余额在查询期间的核销和坏账金额");
  bill = c(arp ? "应收单" : "应付单");
  other_bill = c(arp ? "其他应收单" : "其他应付单");
  invoice = c(arp ? "销售发票" : "采购发票");
  refund = c("退款单");
  receipt = c(arp ? "收款单" : "付款单");
  advance = c(arp ? "预收款" : "预付款");
  bad_debt = c("坏账损失");
  offset = c(arp ? "应收款冲抵应付款" : "应付款冲抵应收款");
  transfer = c(arp ? "应收款转销应收款" : "应付款转销应付款");
  secondary = c("辅单");
  adjustment = c("期末调汇");
  none = c("无");
  settled = c("已核销");
  fully_settled = c("完全核销");
  unsettled = c("未核销");
  partly = c("部分核销");
  subtotal = c("小计");
  total = c("合计");
  grand_total = c("总计");
}

}  // namespace qomar::statements
