/*
 * Keeps one process-wide list of ProgID entries, each a factory plus its late-bound method list,
 * matched without regard to ASCII letter case. Every public member takes the one mutex, while the
 * private find does no locking and relies on its caller holding it. create copies the factory out
 * under the lock and calls it only after releasing it. ScopedRegistration records any existing
 * entry through classes and factory_of, overwrites it, and on destruction writes the recorded
 * entry back or removes the ProgID.
 */
#include "platform/registry.h"

#include <algorithm>

#include "platform/automation_error.h"
#include "platform/text.h"

namespace qomar {

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

// Linear search; the caller must hold mutex_, and the pointer stays valid only while it does,
// since push_back or erase can move the entries.
const Registry::Entry* Registry::find(std::string_view progid) const {
  for (const auto& entry : entries_)
    if (iequals(entry.progid, progid)) return &entry;
  return nullptr;
}

void Registry::register_class(std::string_view progid, Factory factory, std::vector<MethodInfo> methods) {
  std::lock_guard lock(mutex_);
  for (auto& entry : entries_) {
    // A match is replaced in place, so each ProgID has at most one entry; the stored spelling
    // becomes the new call's letter case.
    if (iequals(entry.progid, progid)) {
      entry = Entry{std::string(progid), std::move(factory), std::move(methods)};
      return;
    }
  }
  // Entries stay in insertion order; only classes sorts, and only its copy.
  entries_.push_back(Entry{std::string(progid), std::move(factory), std::move(methods)});
}

bool Registry::unregister_class(std::string_view progid) {
  std::lock_guard lock(mutex_);
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return iequals(entry.progid, progid); });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

bool Registry::is_registered(std::string_view progid) const {
  std::lock_guard lock(mutex_);
  return find(progid) != nullptr;
}

std::shared_ptr<AutomationObject> Registry::create(std::string_view progid) const {
  Factory factory;
  {
    std::lock_guard lock(mutex_);
    const Entry* entry = find(progid);
    if (!entry)
      throw AutomationError(hresult::kInvalidClassString, "Registry",
                            "Invalid class string: no class is registered as \"" + std::string(progid) + "\"");
    // The factory is copied, not referenced, because the entry may be replaced or erased once the
    // lock is released.
    factory = entry->factory;
  }
  // Outside the lock: a factory may create further objects.
  return factory();
}

Registry::Factory Registry::factory_of(std::string_view progid) const {
  std::lock_guard lock(mutex_);
  const Entry* entry = find(progid);
  return entry ? entry->factory : Factory();
}

std::vector<Registry::ClassInfo> Registry::classes() const {
  std::vector<ClassInfo> result;
  {
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_) result.push_back(ClassInfo{entry.progid, entry.methods});
  }
  // Sorting runs outside the lock on the copies, lower-casing both keys per comparison: "b.X" and
  // "A.y" compare as "b.x" and "a.y", so "A.y" comes first.
  std::sort(result.begin(), result.end(),
            [](const ClassInfo& a, const ClassInfo& b) { return to_lower_ascii(a.progid) < to_lower_ascii(b.progid); });
  return result;
}

ScopedRegistration::ScopedRegistration(std::string_view progid, Registry::Factory factory,
                                       std::vector<MethodInfo> methods)
    : progid_(progid) {
  Registry& registry = Registry::instance();
  // The loop keeps the last match, which is the only one since register_class never stores a
  // duplicate.
  for (auto& info : registry.classes()) {
    if (iequals(info.progid, progid)) {
      previous_info_ = info;
      previous_factory_ = registry.factory_of(progid);
    }
  }
  registry.register_class(progid, std::move(factory), std::move(methods));
}

ScopedRegistration::~ScopedRegistration() {
  Registry& registry = Registry::instance();
  if (previous_info_) {
    // Restores under the spelling originally stored, with the saved factory and methods.
    registry.register_class(previous_info_->progid, previous_factory_, previous_info_->methods);
  } else {
    registry.unregister_class(progid_);
  }
}

}  // namespace qomar
