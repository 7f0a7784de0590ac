// The users of the workbench (`--users FILE`): each a name, the accounting
// database's user (t_User.FUserID) whose rights and row access its calls get,
// a password hash and optionally the digest of a bearer token.
//
// The file is JSON:
//   {"users": {"alice": {"accounting_user": 3, "password": "$argon2id$...",
//                        "token": "<sha-256 hex of the bearer token>"}}}
// It never holds a password or a token in the clear.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace qomar::server {

struct WorkbenchUser {
  std::string name;
  int accounting_user = 0;
  std::string password_hash;  // crypto_pwhash_str text
  std::string token_digest;   // empty: no token
};

class UserDirectory {
 public:
  // Reads `file`. Throws std::runtime_error naming the file and what is
  // wrong with it (unreadable, not JSON, a user without a valid entry).
  static UserDirectory load(const std::filesystem::path& file);
  // load(), or an empty directory when `file` does not exist yet.
  static UserDirectory load_or_empty(const std::filesystem::path& file);

  // Writes the directory to `file` readable by its owner only (mode 0600),
  // under a temporary name first so that a failed write keeps the old file.
  void save(const std::filesystem::path& file) const;

  // Adds or replaces the user `name` with a new password hash; a token the
  // user had is kept. Throws std::invalid_argument for a name that is not
  // 1-64 letters, digits, '.', '_', '-' or '@', an accounting user below 1,
  // or an empty password.
  void set_user(const std::string& name, int accounting_user, std::string_view password);

  // Gives `name` a new bearer token, returned once; only its digest is kept.
  // Throws std::invalid_argument for an unknown user.
  std::string new_token(const std::string& name);

  // The user whose password this is, or null: an unknown name and a wrong
  // password take the same time and give the same answer.
  const WorkbenchUser* sign_in(std::string_view name, std::string_view password) const;
  // The user holding the bearer token `token`, or null.
  const WorkbenchUser* find_by_token(std::string_view token) const;

  std::size_t size() const { return users_.size(); }

 private:
  std::map<std::string, WorkbenchUser, std::less<>> users_;
};

}  // namespace qomar::server
