// The rows of the company-contact reports as their statements give them.
#pragma once

#include <optional>
#include <string>

#include "frame/result_table.h"
#include "platform/currency.h"
#include "platform/date.h"

namespace qomar::contracts {

// GetCompContact: amounts in the document currency; the executed amounts are
// Null for a contract without documents.
struct CompContactRow {
  std::string number;
  std::string name;
  std::string contract_name;
  std::string contract_no;
  std::string currency_name;
  std::optional<Currency> total;     // FTamount
  std::optional<Currency> invoiced;  // FAmount
  std::optional<Currency> received;  // FRAmount

  friend bool operator==(const CompContactRow&, const CompContactRow&) = default;
};
const frame::ResultTable<CompContactRow>& comp_contact_columns();

// GetCompContactQuy: quantities in base units; the invoice columns are Null
// for a contract line without invoices.
struct CompContactQuantityRow {
  std::string type_name;
  std::string number;
  std::string name;
  std::string contract_name;
  std::string contract_no;
  std::optional<Date> date;
  std::string currency_name;
  std::optional<double> total;  // FTamount: the contract quantity
  std::string product_name;
  std::string model;
  std::optional<double> invoiced;  // FAmount
  std::optional<double> settled;   // FRAmount
  std::optional<std::string> bill_no;

  friend bool operator==(const CompContactQuantityRow&, const CompContactQuantityRow&) = default;
};
const frame::ResultTable<CompContactQuantityRow>& comp_contact_quantity_columns();

}  // namespace qomar::contracts
