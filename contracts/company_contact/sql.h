// The statements of the company-contact reports: contracts against their
// invoiced and received amounts, and contract lines against invoiced and
// settled quantities.
#pragma once

#include <string>

#include "contracts/company_contact/options.h"

namespace qomar::contracts {

// The contract filter over the contract t1 and its contact t2, starting
// " where t1.frp= ". `company_filter` is the region and trade condition.
std::string contract_filter(const CompContactOptions& o, bool arp, const std::string& company_filter);

// GetCompContact: one row per contact, contract and currency.
std::string comp_contact_statement(const CompContactOptions& o, bool arp, const std::string& filter);

// GetCompContactQuy: one row per contract line and invoice.
std::string comp_contact_quantity_statement(const CompContactOptions& o, bool arp, const std::string& filter);

}  // namespace qomar::contracts
