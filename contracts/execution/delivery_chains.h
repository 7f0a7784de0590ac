// The ways a stock bill (t1, lines t4) leads back to the contract's order
// (t3, lines t8): directly, through an earlier stock bill, through delivery
// or receiving notices, or through inspection requests. Ten per side.
#pragma once

#include <string>
#include <vector>

namespace qomar::contracts {

struct DeliveryChain {
  std::string tables;                 // the chain's own tables, each preceded by ","
  std::string conditions;             // its link and transfer-type conditions, joined by " And "
  bool item_from_order_line = false;  // the product test goes through t8 instead of t4
  bool cancellation_of_t2 = false;    // t2 is a stock bill whose cancellation counts
};

// The chains of the receivable (sales) or payable (purchase) side.
const std::vector<DeliveryChain>& delivery_chains(bool arp);

// The FROM list of a chain: stock bill, order, unit, product and contact
// tables, the chain's own, then the contract tables x1 to x4; with
// `contract_lines` also the contract line x5 and its unit x6.
std::string delivery_from(const DeliveryChain& chain, bool arp, bool contract_lines = false);

// The conditions shared by every chain after its own: line links, product,
// contact, unit, the contract's order, cancellations, and (without
// `include_unchecked`) the status of order and stock bill. With
// `contract_lines` the stock-bill line counts for the contract line its
// order line was drawn from.
std::string delivery_where(const DeliveryChain& chain, bool arp, bool include_unchecked, bool contract_lines = false);

}  // namespace qomar::contracts
