// One document source of the contract subsidiary ledger written from the SQL
// expression of each of its columns over the source's own tables: the select
// list every detail source gives (see sources.h), with the department,
// employee, contact, account and voucher joined for their numbers and names.
#pragma once

#include <string>

namespace qomar::contracts {

struct Detail {
  std::string date, finc_date, bill_type_name, bill_no, detail_type, voucher, account, note, contract;
  std::string department, employee, due_for, due, settled_for, settled, class_type, tran_type, inter_id, import;
  std::string status, customer, currency, year, period, rp, sub_type, pre;
  std::string from, where;
};

std::string detail_select(const Detail& d, bool receivable);

}  // namespace qomar::contracts
