/*
 * Holds the server's users by name in memory, loaded from and saved to a JSON file of the form
 * {"users": {NAME: {accounting_user, password, token}}}. load checks every entry through read_user
 * and throws on the first bad one. set_user and new_token change only memory until save writes the
 * file, through a temporary that is then renamed over it. sign_in and find_by_token are the read
 * paths used at request time.
 */
#include "server/user_directory.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "call/json_text.h"
#include "server/secrets.h"

namespace qomar::server {
namespace {

// Allows 1 to 64 ASCII letters, digits, '.', '_', '-' or '@'; any other byte, including non-ASCII,
// is refused.
bool valid_user_name(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                         c == '_' || c == '-' || c == '@';
    if (!allowed) return false;
  }
  return true;
}

WorkbenchUser read_user(const std::string& name, const nlohmann::json& entry, const std::string& where) {
  if (!valid_user_name(name)) throw std::runtime_error(where + ": invalid user name \"" + name + "\"");
  const std::string what = where + ": user " + name;
  if (!entry.is_object()) throw std::runtime_error(what + " must be an object");
  WorkbenchUser user;
  user.name = name;
  const auto id = entry.find("accounting_user");
  // The value must be a JSON integer from 1 to INT32_MAX, so the narrowing to int that follows
  // cannot overflow.
  if (id == entry.end() || !id->is_number_integer() || id->get<int64_t>() < 1 || id->get<int64_t>() > INT32_MAX) {
    throw std::runtime_error(what + " needs \"accounting_user\", a t_User id of 1 or more");
  }
  user.accounting_user = static_cast<int>(id->get<int64_t>());
  const auto password = entry.find("password");
  // Only text starting with "$argon2" is taken as a password hash.
  if (password == entry.end() || !password->is_string() || !password->get<std::string>().starts_with("$argon2")) {
    throw std::runtime_error(what + " needs \"password\", a hash written by: qledger users add");
  }
  user.password_hash = password->get<std::string>();
  if (const auto token = entry.find("token"); token != entry.end()) {
    // A token is stored as its digest, which is 64 hex chars (SHA-256), never as the token itself.
    if (!token->is_string() || token->get<std::string>().size() != 64) {
      throw std::runtime_error(what + ": \"token\" must be a digest written by: qledger users token");
    }
    user.token_digest = token->get<std::string>();
  }
  return user;
}

}  // namespace

UserDirectory UserDirectory::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("--users: cannot read " + file.string());
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string where = "--users " + file.string();
  nlohmann::json document;
  try {
    document = call::parse_json_text(text, where);
  } catch (const std::invalid_argument& error) {
    // Parse errors are rethrown as runtime_error, so every failure of load has that one type.
    throw std::runtime_error(error.what());
  }
  // A document that is not an object is treated as one without "users" and gets the same error.
  const auto users = document.is_object() ? document.find("users") : document.end();
  if (users == document.end() || !users->is_object()) {
    throw std::runtime_error(where + ": expected {\"users\": {NAME: {...}}}");
  }
  UserDirectory directory;
  for (const auto& [name, entry] : users->items()) directory.users_.emplace(name, read_user(name, entry, where));
  return directory;
}

UserDirectory UserDirectory::load_or_empty(const std::filesystem::path& file) {
  return std::filesystem::exists(file) ? load(file) : UserDirectory{};
}

void UserDirectory::save(const std::filesystem::path& file) const {
  nlohmann::json users = nlohmann::json::object();
  for (const auto& [name, user] : users_) {
    nlohmann::json entry = {{"accounting_user", user.accounting_user}, {"password", user.password_hash}};
    if (!user.token_digest.empty()) entry["token"] = user.token_digest;
    users[name] = std::move(entry);
  }
  const std::string text = nlohmann::json{{"users", users}}.dump(2) + "\n";
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("--users: cannot write " + temporary.string());
    ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR);
    out << text;
    if (!out.flush()) throw std::runtime_error("--users: cannot write " + temporary.string());
  }
  // The rename replaces the old file in one step, so a failed write leaves the old file in place.
  std::filesystem::rename(temporary, file);
}

void UserDirectory::set_user(const std::string& name, int accounting_user, std::string_view password) {
  if (!valid_user_name(name)) {
    throw std::invalid_argument("a user name is 1-64 letters, digits, '.', '_', '-' or '@', not: " + name);
  }
  if (accounting_user < 1) {
    throw std::invalid_argument("--accounting-user must be a t_User id of 1 or more, not " +
                                std::to_string(accounting_user));
  }
  if (password.empty()) throw std::invalid_argument("the password must not be empty");
  // Adds the user or overwrites an existing one. An existing token digest is kept.
  WorkbenchUser& user = users_[name];
  user.name = name;
  user.accounting_user = accounting_user;
  user.password_hash = hash_password(password);
}

std::string UserDirectory::new_token(const std::string& name) {
  const auto user = users_.find(name);
  if (user == users_.end()) throw std::invalid_argument("no user " + name + " (add it with: qledger users add)");
  std::string token = random_secret();
  // Only the digest is kept, so the returned token can be shown once and never recovered from the
  // directory.
  user->second.token_digest = secret_digest(token);
  return token;
}

const WorkbenchUser* UserDirectory::sign_in(std::string_view name, std::string_view password) const {
  const auto user = users_.find(name);
  // An unknown name still spends about one password check, so a quick refusal does not show that
  // the name is missing.
  if (user == users_.end()) {
    spend_password_check_time(password);
    return nullptr;
  }
  return password_matches(user->second.password_hash, password) ? &user->second : nullptr;
}

const WorkbenchUser* UserDirectory::find_by_token(std::string_view token) const {
  if (token.empty()) return nullptr;
  const std::string digest = secret_digest(token);
  const WorkbenchUser* found = nullptr;
  // Every entry is compared, so the time does not tell how far a guess got.
  for (const auto& [name, user] : users_) {
    // Entries without a token are skipped. If several digests were equal, the last one met in name
    // order would be returned.
    if (!user.token_digest.empty() && same_secret(user.token_digest, digest)) found = &user;
  }
  return found;
}

}  // namespace qomar::server
