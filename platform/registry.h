// The ProgID registry: creating a component or public class by its ProgID
// ("qomarLedger.NewLedger", "QOMBase.SecurityInfo").
//
// There is no self-registration from static initialisers (a static library
// drops unreferenced ones): each folder offers a registration function
// (`register_components()`, `register_classes()`) that the program and the
// tests call. Tests replace a registration with a double and restore it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation_object.h"

namespace qomar {

class Registry {
 public:
  using Factory = std::function<std::shared_ptr<AutomationObject>()>;

  struct ClassInfo {
    std::string progid;
    std::vector<MethodInfo> methods;  // the methods callable late-bound
  };

  static Registry& instance();

  // Registers (or replaces) the class; ProgIDs ignore ASCII letter case.
  void register_class(std::string_view progid, Factory factory, std::vector<MethodInfo> methods = {});
  // Removes the registration; false when there was none.
  bool unregister_class(std::string_view progid);
  bool is_registered(std::string_view progid) const;

  // A new object of the class. An unknown ProgID raises 0x800401F3 "Invalid
  // class string"; the factory's own error passes unchanged.
  std::shared_ptr<AutomationObject> create(std::string_view progid) const;

  // The factory registered for the ProgID; an empty function when none.
  Factory factory_of(std::string_view progid) const;

  // Every registered class, ordered by ProgID.
  std::vector<ClassInfo> classes() const;

 private:
  struct Entry {
    std::string progid;
    Factory factory;
    std::vector<MethodInfo> methods;
  };
  const Entry* find(std::string_view progid) const;

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

// Replaces a registration for the lifetime of the object and restores the
// previous one (or removes it) afterwards. For tests with component doubles.
class ScopedRegistration {
 public:
  ScopedRegistration(std::string_view progid, Registry::Factory factory, std::vector<MethodInfo> methods = {});
  ~ScopedRegistration();
  ScopedRegistration(const ScopedRegistration&) = delete;
  ScopedRegistration& operator=(const ScopedRegistration&) = delete;

 private:
  std::string progid_;
  std::optional<Registry::ClassInfo> previous_info_;
  Registry::Factory previous_factory_;
};

}  // namespace qomar
