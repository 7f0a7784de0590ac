/*
 * Answers the late-bound GetIsCheckAccount by reading one receivable/payable system setting from
 * the descriptor's database. invoke dispatches each call through a static method table that is
 * built on first use.
 */
#include "components/adjust_rate_info.h"

#include "components/component_database.h"
#include "platform/text.h"

namespace qomar::components {

bool AdjustRateInfo::GetIsCheckAccount(const std::string& sdsn) {
  auto connection = open_descriptor_database(sdsn);
  const db::Rowset rows = query_rows(
      *connection,
      "select FValue from t_RP_SystemProfile where UPPER(FCategory) = 'ARP' and FKey = 'FAdjustRateByAccount'");
  // Only the first row's first cell counts, and it is trimmed before the comparison, so " 1 "
  // means yes. No row means false.
  return !rows.rows.empty() && trim(nz(Variant::from_db(rows.rows.front().front()), "").to_string()) == "1";
}

const MethodTable<AdjustRateInfo>& AdjustRateInfo::method_table() {
  static const MethodTable<AdjustRateInfo> table = MethodTable<AdjustRateInfo>().add(
      {"GetIsCheckAccount", {{"sdsn", "String"}}, "Boolean"}, [](AdjustRateInfo& self, std::vector<Variant>& args) {
        return Variant(self.GetIsCheckAccount(args[0].to_string("sdsn")));
      });
  return table;
}

Variant AdjustRateInfo::invoke(std::string_view method, std::vector<Variant>& args) {
  return method_table().invoke(*this, kProgId, method, args);
}

}  // namespace qomar::components
