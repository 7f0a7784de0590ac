// Passwords, tokens and session ids: made and checked with libsodium, never
// kept in the clear.
#pragma once

#include <string>
#include <string_view>

namespace qomar::server {

// A password hash for storing: Argon2id through crypto_pwhash_str, with the
// interactive limits (salt and limits inside the text). Throws
// std::runtime_error when the hash cannot be made (out of memory).
std::string hash_password(std::string_view password);

// True when `password` is the one `hash` was made from. A hash that is no
// crypto_pwhash_str text never matches.
bool password_matches(const std::string& hash, std::string_view password);

// Spends about the time of password_matches, for a user that does not exist,
// so that the answer's delay does not tell which names exist.
void spend_password_check_time(std::string_view password);

// A new random secret of 32 bytes as 64 lower-case hex digits (a bearer
// token, a session id, a cross-site request token).
std::string random_secret();

// The SHA-256 of a secret as hex: how tokens and session ids are stored and
// looked up. A secret of 256 random bits needs no slow hash.
std::string secret_digest(std::string_view secret);

// Compares two texts in time that depends only on their lengths.
bool same_secret(std::string_view a, std::string_view b);

}  // namespace qomar::server
