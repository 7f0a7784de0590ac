// A database connection held in a Variant, for the options that pass one
// connection to another building block (the group connection "cnn").
#pragma once

#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/variant.h"

namespace qomar {

class ConnectionObject : public Object {
 public:
  explicit ConnectionObject(std::shared_ptr<db::Connection> connection) : connection_(std::move(connection)) {}
  static std::shared_ptr<ConnectionObject> create(std::shared_ptr<db::Connection> connection) {
    return std::make_shared<ConnectionObject>(std::move(connection));
  }

  std::string type_name() const override { return "Connection"; }
  const std::shared_ptr<db::Connection>& connection() const { return connection_; }

 private:
  std::shared_ptr<db::Connection> connection_;
};

}  // namespace qomar
