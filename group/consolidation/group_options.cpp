/*
 * Puts the property dictionary into group mode for the object's lifetime: the constructor saves
 * four keys, then sets the group flag, the group connection and, when given, sDsn; the destructor
 * puts back each saved value or removes a key that was absent.
 */
#include "group/consolidation/group_options.h"

#include "platform/connection_object.h"

namespace qomar::group {

GroupModeOptions::GroupModeOptions(Dictionary& prop, std::shared_ptr<db::Connection> group_connection,
                                   const std::optional<std::string>& group_descriptor)
    : prop_(prop) {
  // Saving happens before any set, so that the destructor restores the caller's values rather than
  // the group ones.
  for (const char* key : {"bGetGroupLdg", "cnn", "sDsn", "SonCompanyName"}) save(key);
  prop_.set("bGetGroupLdg", true);
  prop_.set_object("cnn", ConnectionObject::create(std::move(group_connection)));
  if (group_descriptor) prop_.set("sDsn", *group_descriptor);
}

GroupModeOptions::~GroupModeOptions() {
  for (SavedKey& saved : saved_) {
    if (saved.value) {
      prop_.set(saved.key, std::move(*saved.value));
    } else {
      prop_.remove(saved.key);
    }
  }
}

void GroupModeOptions::save(const char* key) {
  saved_.push_back({key, prop_.exists(key) ? std::optional<Variant>(prop_.get(key)) : std::nullopt});
}

}  // namespace qomar::group
