// The aging schemes a trading company sets up beside the default one: a
// quarterly scheme for the yearly review of long-standing debts.
#include "schema/demo/demo.h"
#include "schema/demo/table_writer.h"

namespace qomar::schema::demo {

void write_aging_schemes(db::Connection& connection) {
  TableWriter schemes(connection, "t_RPAgeScheme", {"FSchemeID", "FSchemeName", "FIsDefault"});
  schemes.integer(2).text("按季度").integer(0).end_row();
  schemes.flush();
  struct Group {
    int kind, index;
    const char* name;
    int max_day;
  };
  constexpr Group kGroups[] = {{0, 1, "未到期", 0},    {0, 2, "1-90", 90},     {0, 3, "91-180", 180},
                               {0, 4, "181-270", 270}, {0, 5, "271-365", 365}, {0, 6, "365以上", 36500},
                               {1, 1, "0-90", 90},     {1, 2, "90以上", 36500}};
  TableWriter groups(connection, "t_RPAgeGroup", {"FSchemeID", "FKind", "FIndex", "FGroupName", "FMaxDay"});
  for (const Group& g : kGroups)
    groups.integer(2).integer(g.kind).integer(g.index).text(g.name).integer(g.max_day).end_row();
  groups.flush();
}

}  // namespace qomar::schema::demo
