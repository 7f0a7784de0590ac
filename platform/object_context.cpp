/*
 * A thread-local context records the latest vote, a count of each vote and a swallowed error.
 */
#include "platform/object_context.h"

#include <utility>

#include "platform/registry.h"

namespace qomar {

ObjectContext& ObjectContext::current() {
  thread_local ObjectContext context;
  return context;
}

void ObjectContext::set_complete() {
  vote_ = Vote::Complete;
  ++complete_count_;
}

void ObjectContext::set_abort() {
  vote_ = Vote::Abort;
  ++abort_count_;
}

void ObjectContext::set_abort(AutomationError swallowed) {
  set_abort();
  swallowed_ = std::move(swallowed);
}

// Assigning a fresh object clears the vote, both counts and the swallowed error at once.
void ObjectContext::reset() { *this = ObjectContext(); }

std::shared_ptr<AutomationObject> ObjectContext::create_instance(std::string_view progid) const {
  return Registry::instance().create(progid);
}

}  // namespace qomar
