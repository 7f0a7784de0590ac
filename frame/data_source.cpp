/*
 * CDataSource keeps the parsed descriptor and an opener function. Both connection getters go
 * through open, which hands the descriptor's connection string to the opener, and then set the new
 * connection's isolation level. HasADOError passes each of a connection's collected errors to the
 * CheckADOError component and builds one message from all of them.
 */
#include "frame/data_source.h"

#include "frame/caption_loader.h"
#include "frame/suite_components.h"
#include "platform/automation_error.h"

namespace qomar::frame {

CDataSource::CDataSource(std::shared_ptr<const CParse> parse, Opener opener)
    : parse_(std::move(parse)), opener_(std::move(opener)) {
  // An empty opener is replaced here, so open never calls an empty function.
  if (!opener_) opener_ = [](std::string_view connection_string) { return db::open_connection(connection_string); };
}

CDataSource::~CDataSource() { LibraryCaptionLoader::release(); }

std::unique_ptr<db::Connection> CDataSource::open() const { return opener_(parse_->ConStr()); }

std::unique_ptr<db::Connection> CDataSource::Connection() const {
  std::unique_ptr<db::Connection> cn = open();
  // Set right after opening, so every statement the caller runs on this connection uses this
  // level.
  cn->execute("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
  return cn;
}

std::unique_ptr<db::Connection> CDataSource::UnCommittedConnection() const {
  std::unique_ptr<db::Connection> cn = open();
  cn->execute("SET TRANSACTION ISOLATION LEVEL READ UnCOMMITTED");
  return cn;
}

bool CDataSource::HasADOError(const db::Connection& cn, bool bRaiseError) const {
  const std::vector<db::ErrorInfo>& errors = cn.errors();
  if (errors.empty()) return false;

  std::shared_ptr<CheckADOError> checker;
  try {
    checker = create_component<CheckADOError>();
  } catch (...) {
    return false;
  }

  bool found = false;
  int32_t number = 0;
  std::string message;
  for (const db::ErrorInfo& error : errors) {
    // Once a counting error is found, later errors are no longer classified; only the first one's
    // number is kept.
    if (!found) {
      // IsError receives a copy, so nothing it does to its argument reaches the collection.
      db::ErrorInfo copy = error;
      if (checker->IsError(copy)) {
        number = error.number;
        found = true;
      }
    }
    // Every error adds its five lines to the message, whether it counts or not.
    message += "Number:" + std::to_string(error.number) + "\r\n";
    message += "Source:" + error.source + "\r\n";
    message += "Description:" + error.description + "\r\n";
    message += "NativeError:" + std::to_string(error.native_error) + "\r\n";
    message += "SQLState:" + error.sql_state + "\r\n";
  }
  if (found && bRaiseError) throw AutomationError(number, "", message);
  return found;
}

}  // namespace qomar::frame
