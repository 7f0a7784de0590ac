// The aging schemes a trading company sets up beside the default one: a
// quarterly scheme for the yearly review of long-standing debts.
#include "schema/demo/demo.h"

namespace qomar::schema::demo {

void write_aging_schemes(db::Connection& connection) {
  connection.execute(
      "insert into t_RPAgeScheme (FSchemeID, FSchemeName, FIsDefault) values (2, N'按季度', 0)\n"
      "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (2, 0, 1, N'未到期', 0)\n"
      "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (2, 0, 2, N'1-90', 90)\n"
      "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (2, 0, 3, N'91-180', 180)\n"
      "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (2, 0, 4, N'181-270', 270)\n"
      "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (2, 0, 5, N'271-365', 365)\n"
      "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (2, 0, 6, N'365以上', 36500)\n"
      "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (2, 1, 1, N'0-90', 90)\n"
      "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (2, 1, 2, N'90以上', 36500)");
}

}  // namespace qomar::schema::demo
