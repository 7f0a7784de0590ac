// CDataSource: the connections of one report call.
//
// Every read of Connection or UnCommittedConnection opens a new connection
// from the descriptor's connection string; the caller owns it. Settings and
// rights lookups use read-committed connections; a report's data work runs on
// one read-uncommitted connection (dirty reads are intended), temporary
// tables included.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "frame/cparse.h"
#include "platform/db/connection.h"

namespace qomar::frame {

class CDataSource {
 public:
  // Opens a connection from a provider connection string.
  using Opener = std::function<std::unique_ptr<db::Connection>(std::string_view connection_string)>;

  // `opener` defaults to db::open_connection.
  explicit CDataSource(std::shared_ptr<const CParse> parse, Opener opener = {});
  // Unloads and releases the library-wide caption loader.
  ~CDataSource();
  CDataSource(const CDataSource&) = delete;
  CDataSource& operator=(const CDataSource&) = delete;

  const CParse& ParseObject() const { return *parse_; }

  // A new connection in read-committed mode. Database errors pass unchanged.
  std::unique_ptr<db::Connection> Connection() const;
  // A new connection in read-uncommitted mode.
  std::unique_ptr<db::Connection> UnCommittedConnection() const;

  std::string ConnectString() const { return parse_->ConStr(); }
  std::string DBMSName() const { return parse_->ConDBMSName(); }
  // True when the database system's name is exactly "Oracle" (letter case counts).
  bool IsOracle() const { return DBMSName() == "Oracle"; }

  // True when `cn`'s error collection holds an error that counts, as the
  // WTErrorHandle.CheckADOError component classifies them. With
  // `bRaiseError`, raises the first counting error's number with every
  // error of the collection, in order, as its description. False when the
  // collection is empty or the component cannot be created.
  bool HasADOError(const db::Connection& cn, bool bRaiseError) const;

 private:
  std::unique_ptr<db::Connection> open() const;

  std::shared_ptr<const CParse> parse_;
  Opener opener_;
};

}  // namespace qomar::frame
