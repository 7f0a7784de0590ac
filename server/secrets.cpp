/*
 * Wraps libsodium for the server's secrets: Argon2id password hashes and their check, a decoy
 * check for unknown users, random 32-byte secrets in hex, SHA-256 digests and a length-only-timed
 * comparison. Each function except same_secret first makes sure libsodium is initialised.
 */
#include "server/secrets.h"

#include <sodium.h>

#include <stdexcept>

namespace qomar::server {
namespace {

void require_sodium() {
  // sodium_init is safe to call from several threads and more than once.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

// sodium_bin2hex writes a terminating NUL, so the buffer has one extra byte, which is then popped.
// Example: 32 bytes need 65 chars and leave 64 digits.
std::string hex(const unsigned char* bytes, std::size_t size) {
  std::string text(size * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes, size);
  text.pop_back();
  return text;
}

}  // namespace

std::string hash_password(std::string_view password) {
  require_sodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("the password hash cannot be made (out of memory)");
  }
  return hash;
}

bool password_matches(const std::string& hash, std::string_view password) {
  require_sodium();
  // Empty text is refused, as is text of crypto_pwhash_STRBYTES chars or more, which cannot fit
  // the fixed buffer crypto_pwhash_str fills with its terminator. Only the rest reach
  // verification.
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void spend_password_check_time(std::string_view password) {
  // The decoy hash is made once, on the first call, and its result is thrown away; only the time
  // of the check is spent.
  static const std::string decoy = hash_password("decoy password of no user");
  password_matches(decoy, password);
}

std::string random_secret() {
  require_sodium();
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return hex(bytes, sizeof bytes);
}

std::string secret_digest(std::string_view secret) {
  require_sodium();
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  return hex(digest, sizeof digest);
}

bool same_secret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Both lengths are equal here, so two empty texts are the same secret without calling
  // sodium_memcmp.
  return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qomar::server
