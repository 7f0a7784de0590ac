#include "classes/cls_stmt.h"

#include "platform/object_context.h"

namespace qomar::classes {

std::shared_ptr<Recordset> clsStmt::GetCur(const std::string& sdsn) {
  ObjectContext::current().set_complete();
  frame::ReportCall call = state().begin_call_unchecked(sdsn);
  std::unique_ptr<db::Connection> connection = call.ds().UnCommittedConnection();
  std::vector<db::Result> results = connection->execute("select * from t_currency  where FCurrencyID>0 order by FCurrencyID");
  for (const db::Result& result : results) {
    if (result.is_rowset) return Recordset::from_rowset(result.rowset);
  }
  return Recordset::from_rowset({});
}

const MethodTable<clsStmt>& clsStmt::method_table() {
  static const MethodTable<clsStmt> table = [] {
    MethodTable<clsStmt> methods;
    methods.add({"GetCur", {{"sdsn", "String"}}, "Recordset"}, [](clsStmt& self, std::vector<Variant>& args) {
      return Variant(self.GetCur(args[0].to_string("sdsn")));
    });
    return methods;
  }();
  return table;
}

}  // namespace qomar::classes
