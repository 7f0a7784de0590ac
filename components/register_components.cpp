/*
 * Registers each of the eight suite components with the registry under its kProgId. Each
 * registration supplies a factory that makes a fresh shared instance and the method list from the
 * component's static table.
 */
#include "components/register_components.h"

#include <memory>

#include "components/adjust_rate_info.h"
#include "components/age_group.h"
#include "components/check_ado_error.h"
#include "components/data_access.h"
#include "components/period_info.h"
#include "components/resource_loader.h"
#include "components/security_info.h"
#include "components/system_profile.h"

namespace qomar::components {
namespace {

// Component must provide a static kProgId and method_table(). Calling method_table() here builds
// each static table during registration rather than on the first call.
template <class Component>
void register_component(Registry& registry) {
  registry.register_class(
      Component::kProgId, [] { return std::make_shared<Component>(); }, Component::method_table().methods());
}

}  // namespace

void register_components(Registry& registry) {
  register_component<SecurityInfo>(registry);
  register_component<DataAccess>(registry);
  register_component<SystemProfile>(registry);
  register_component<PeriodInfo>(registry);
  register_component<ResourceLoader>(registry);
  register_component<CheckADOError>(registry);
  register_component<AgeGroup>(registry);
  register_component<AdjustRateInfo>(registry);
}

}  // namespace qomar::components
