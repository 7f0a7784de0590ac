/*
 * Checks report permissions against t_Group membership and t_SecurityGrant rows. The user id comes
 * from parsing the descriptor, not from the database. AccessCheck and IsAdministrator each open a
 * connection and test membership in the administrators group first. AccessCheck then counts
 * matching grants held by the user or the user's groups and raises kAccessDenied when there are
 * none.
 */
#include "components/security_info.h"

#include <cstdio>

#include "components/component_database.h"

namespace qomar::components {
namespace {

bool is_member_of_administrators(db::Connection& connection, int16_t user_id) {
  // True when t_Group has at least one row pairing the user with the administrators group id.
  return query_count(connection, "select count(*) from t_Group where FGroupID = ? and FUserID = ?",
                     {int64_t{kAdministratorsGroupID}, int64_t{user_id}}) > 0;
}

// The cast to unsigned prints the bit pattern, so 5 gives "0x5" and -1 gives "0xFFFFFFFF". The
// 16-byte buffer holds the longest result of ten characters plus the terminator.
std::string hex(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<uint32_t>(value));
  return text;
}

}  // namespace

void SecurityInfo::AccessCheck(const std::string& sdsn, int32_t& object_type, int32_t& object_id, int32_t& access_type,
                               bool /*flag*/, const std::string& source) {
  // The user id is read before the connection opens, so a descriptor error raises before any
  // database work.
  const int16_t user_id = descriptor_user_id(sdsn);
  auto connection = open_descriptor_database(sdsn);
  // Administrators return here, before any grant is looked up.
  if (is_member_of_administrators(*connection, user_id)) return;
  // The mask test needs every bit of access_type: with access 0x5, a mask of 0x7 passes and 0x4
  // fails, while access 0 passes for any grant on the object. Group grants count through t_Group
  // rows whose FGroupID is not 0.
  const int64_t grants = query_count(
      *connection,
      "select count(*) from t_SecurityGrant where FObjectType = ? and FObjectID = ? and (FAccessMask & ?) = ?"
      " and (FUserID = ? or FUserID in (select FGroupID from t_Group where FGroupID <> 0 and FUserID = ?))",
      {int64_t{object_type}, int64_t{object_id}, int64_t{access_type}, int64_t{access_type}, int64_t{user_id},
       int64_t{user_id}});
  if (grants > 0) return;
  throw AutomationError(kAccessDenied, std::string(kProgId),
                        "no right to run " + source + " (object type " + std::to_string(object_type) + ", object id " +
                            std::to_string(object_id) + ", access " + hex(access_type) + ") for user " +
                            std::to_string(user_id));
}

// No connection is opened; the id comes only from the descriptor.
int16_t SecurityInfo::GetCurrentUserID(const std::string& sdsn) { return descriptor_user_id(sdsn); }

bool SecurityInfo::IsAdministrator(const std::string& sdsn) {
  const int16_t user_id = descriptor_user_id(sdsn);
  auto connection = open_descriptor_database(sdsn);
  return is_member_of_administrators(*connection, user_id);
}

const MethodTable<SecurityInfo>& SecurityInfo::method_table() {
  static const MethodTable<SecurityInfo> table =
      MethodTable<SecurityInfo>()
          .add({"AccessCheck",
                {{"sdsn", "String"},
                 {"lObjectType", "Long", true},
                 {"lObjectID", "Long", true},
                 {"lAccessType", "Long", true},
                 {"bRaiseError", "Boolean"},
                 {"sSource", "String"}},
                ""},
               [](SecurityInfo& self, std::vector<Variant>& args) {
                 int32_t object_type = args[1].to_long("lObjectType");
                 int32_t object_id = args[2].to_long("lObjectID");
                 int32_t access_type = args[3].to_long("lAccessType");
                 self.AccessCheck(args[0].to_string("sdsn"), object_type, object_id, access_type,
                                  args[4].to_bool("bRaiseError"), args[5].to_string("sSource"));
                 // These lines run only when AccessCheck returns. A refusal throws first, leaving
                 // the arguments as they were passed; otherwise they are replaced by their
                 // converted Long values.
                 args[1] = object_type;
                 args[2] = object_id;
                 args[3] = access_type;
                 return Variant();
               })
          .add({"GetCurrentUserID", {{"sdsn", "String"}}, "Integer"},
               [](SecurityInfo& self, std::vector<Variant>& args) {
                 return Variant(self.GetCurrentUserID(args[0].to_string("sdsn")));
               })
          .add({"IsAdministrator", {{"sdsn", "String"}}, "Boolean"},
               [](SecurityInfo& self, std::vector<Variant>& args) {
                 return Variant(self.IsAdministrator(args[0].to_string("sdsn")));
               });
  return table;
}

Variant SecurityInfo::invoke(std::string_view method, std::vector<Variant>& args) {
  return method_table().invoke(*this, kProgId, method, args);
}

}  // namespace qomar::components
