// The option keys a consolidation writes into the caller's Dictionary for the
// branch reports, which read them there: "bGetGroupLdg", "cnn" (the group
// database's connection), "sDsn" (the group's descriptor, for the aging) and
// "SonCompanyName". When the consolidation ends, on every path, the keys are
// put back as the caller had them: the caller's Dictionary keeps no connection
// of the call, and a later report run with it is not in group mode.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/dictionary.h"

namespace qomar::group {

class GroupModeOptions {
 public:
  // Writes "bGetGroupLdg" True, "cnn" and, when given, "sDsn".
  GroupModeOptions(Dictionary& prop, std::shared_ptr<db::Connection> group_connection,
                   const std::optional<std::string>& group_descriptor);
  ~GroupModeOptions();
  GroupModeOptions(const GroupModeOptions&) = delete;
  GroupModeOptions& operator=(const GroupModeOptions&) = delete;

  // "SonCompanyName" for the next branch.
  void set_branch_name(const std::string& name) { prop_.set("SonCompanyName", name); }

 private:
  struct SavedKey {
    std::string key;
    std::optional<Variant> value;  // nullopt: the caller had no such key
  };
  void save(const char* key);

  Dictionary& prop_;
  std::vector<SavedKey> saved_;
};

}  // namespace qomar::group
