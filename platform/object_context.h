// The transaction-server object context of the current call: a report marks
// its call complete (`set_complete`) or failed (`set_abort`) and creates the
// suite's components through it.
//
// One context per thread. Whoever makes a call (a test, `qledger run`) resets
// it before and reads the outcome after.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/automation_error.h"
#include "platform/automation_object.h"

namespace qomar {

class ObjectContext {
 public:
  enum class Vote { None, Complete, Abort };

  // The context of the calling thread.
  static ObjectContext& current();

  void set_complete();
  void set_abort();
  // The same for a method that answers a failure with Nothing instead of
  // raising it, as its callers expect: the error is kept so that a front end
  // (the command line, the C entry point) can still report it.
  void set_abort(AutomationError swallowed);
  // The error of the last set_abort(error) since the reset.
  const std::optional<AutomationError>& swallowed_error() const { return swallowed_; }
  // The last vote cast since the reset.
  Vote vote() const { return vote_; }
  int complete_count() const { return complete_count_; }
  int abort_count() const { return abort_count_; }
  void reset();

  // A new object by ProgID, from the Registry.
  std::shared_ptr<AutomationObject> create_instance(std::string_view progid) const;

 private:
  Vote vote_ = Vote::None;
  int complete_count_ = 0;
  int abort_count_ = 0;
  std::optional<AutomationError> swallowed_;
};

}  // namespace qomar
