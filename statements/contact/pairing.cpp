/*
 * Owns the pairing temp table for one statement call: the constructor builds it and decides
 * whether pairing is in force, and the destructor drops it.
 */
#include "statements/contact/pairing.h"

#include "frame/query.h"
#include "frame/temp_table.h"

namespace qomar::statements {

ReceiptPairing::ReceiptPairing(db::Connection& cn, const ContactStmtSql& sql, const std::string& test) : cn_(cn) {
  frame::DropTempTable(cn_, kTable);
  cn_.execute(sql.pairing_create());
  cn_.execute(sql.pairing_count());
  const std::optional<Variant> many = frame::query_first_value(cn_, test);
  // A missing result or a nonzero count leaves pairing off.
  if (many && many->to_long("count") == 0) {
    cn_.execute(sql.pairing_add_unsettled());
    in_force_ = true;
  } else {
    frame::DropTempTable(cn_, kTable);
  }
}

ReceiptPairing::~ReceiptPairing() { frame::DropTempTable(cn_, kTable); }

}  // namespace qomar::statements
