// Test doubles for the frame's tests: suite components registered under
// their ProgIDs, and a database connection that records what it is sent.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "frame/suite_components.h"
#include "platform/automation_error.h"
#include "platform/registry.h"

namespace qomar::frame::testing {

// Every double answers late-bound calls with the unknown-name error: the
// frame calls components through their interfaces.
template <class Interface>
class Double : public Interface {
 public:
  std::string type_name() const override { return std::string(Interface::kProgId); }
  Variant invoke(std::string_view method, std::vector<Variant>&) override {
    detail::raise_unknown_method(Interface::kProgId, method);
  }
};

// Registers `make()` under the interface's ProgID for the lifetime of the object.
template <class Interface>
class Registered {
 public:
  explicit Registered(std::function<std::shared_ptr<Interface>()> make)
      : registration_(Interface::kProgId, [make = std::move(make)] { return make(); }) {}

 private:
  ScopedRegistration registration_;
};

struct SecurityDouble : Double<SecurityInfo> {
  struct Check {
    std::string sdsn;
    int32_t object_type, object_id, access_type;
    bool flag;
    std::string source;
  };
  int16_t user_id = 7;
  bool administrator = false;
  // Raised by AccessCheck when set.
  std::optional<AutomationError> refusal;
  std::vector<Check> checks;

  void AccessCheck(const std::string& sdsn, int32_t& object_type, int32_t& object_id, int32_t& access_type, bool flag,
                   const std::string& source) override {
    checks.push_back({sdsn, object_type, object_id, access_type, flag, source});
    if (refusal) throw *refusal;
  }
  int16_t GetCurrentUserID(const std::string&) override { return user_id; }
  bool IsAdministrator(const std::string&) override { return administrator; }
};

// A recording connection: every batch and statement is kept; `answer` gives
// the results (or throws).
class FakeConnection : public db::Connection {
 public:
  using Answer = std::function<std::vector<db::Result>(std::string_view sql)>;

  explicit FakeConnection(std::shared_ptr<std::vector<std::string>> log, Answer answer = {})
      : log_(std::move(log)), answer_(std::move(answer)) {}

  std::vector<db::Result> execute(std::string_view batch) override {
    log_->emplace_back(batch);
    return answer_ ? answer_(batch) : std::vector<db::Result>{};
  }
  std::vector<db::Result> execute(std::string_view statement, const std::vector<db::Value>& params) override {
    if (params_) *params_ = params;
    return execute(statement);
  }
  const std::vector<db::ErrorInfo>& errors() const override { return errors_; }
  void set_command_timeout(int) override {}
  void clear_errors() override { errors_.clear(); }
  std::string_view backend() const override { return "fake"; }
  void close() override { open_ = false; }
  bool is_open() const override { return open_; }

  std::vector<db::ErrorInfo> errors_;
  // Receives the parameters of the last statement with parameters, when set.
  std::shared_ptr<std::vector<db::Value>> params_;

 private:
  std::shared_ptr<std::vector<std::string>> log_;
  Answer answer_;
  bool open_ = true;
};

// A result of one text column with `rows` values (std::nullopt for NULL).
inline std::vector<db::Result> one_column(std::string name, std::vector<std::optional<db::Value>> rows) {
  db::Result result;
  result.is_rowset = true;
  result.rowset.columns.push_back({std::move(name), db::SqlType::VarChar, 255});
  for (auto& value : rows) result.rowset.rows.push_back({value ? *value : db::Value(db::Null{})});
  return {result};
}

}  // namespace qomar::frame::testing
