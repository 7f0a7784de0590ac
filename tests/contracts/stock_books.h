// Books shared by the contract ledger tests: sales deliveries of customer 11
// not invoiced, one of 2024.1 (60, before a start in 2024.2) and one of
// 2024.3 (40) half hooked to an invoice in 2024.3, which leaves 20.
#pragma once

#include <string>
#include <tuple>

#include "tests/support/books.h"

namespace qomar::contracts {

inline void deliveries_not_invoiced(qomar::testing::Books& books) {
  for (const auto& [id, date, amount] : {std::tuple{80, "2024-01-10", 60}, {81, "2024-03-05", 40}}) {
    books.run(
        "insert into ICStockBill(FInterID,FBillNo,FDate,FTranType,FSupplyID,FDeptID,FEmpID,FCurrencyID,FStatus,"
        "FCancellation,FVchInterID,FCussentAcctID) values(" +
        std::to_string(id) + ",'OUT" + std::to_string(id) + "','" + date + "',21,11,0,0,1,1,0,0,0)");
    books.run("insert into ICStockBillEntry(FInterID,FEntryID,FQty,FAmount,FConsignAmount) values(" +
              std::to_string(id) + ",1,2,0," + std::to_string(amount) + ")");
  }
  books.run(
      "insert into icHookRelations(FIBInterID,FEntryID,FIBTag,FGroupNo,FHookQty,FEquityHook,FYear,FPeriod,FCustID) "
      "values(81,1,1,1,1,0,2024,3,11)");
}

}  // namespace qomar::contracts
