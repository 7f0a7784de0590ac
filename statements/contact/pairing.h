// Receipt pairing: a work table that pairs each receipt's settlement with the
// invoices it settled, so that the statement lists a receipt under each
// invoice it paid.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "statements/contact/sql.h"

namespace qomar::statements {

// The pairing table of one call. It is a connection-local table, so calls
// running at once never share it; it is dropped when the call ends, by error
// too.
class ReceiptPairing {
 public:
  static constexpr const char* kTable = "#arTempPairing";

  // Builds, counts and tests the pairings; on a settlement that pairs several
  // receipts with several invoices at once it drops the table again and
  // pairing is not in force.
  // `test`: the pairing test over the statement's documents.
  ReceiptPairing(db::Connection& cn, const ContactStmtSql& sql, const std::string& test);
  ~ReceiptPairing();
  ReceiptPairing(const ReceiptPairing&) = delete;
  ReceiptPairing& operator=(const ReceiptPairing&) = delete;

  bool in_force() const { return in_force_; }

 private:
  db::Connection& cn_;
  bool in_force_ = false;
};

}  // namespace qomar::statements
