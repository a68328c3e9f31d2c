// SPDX-License-Identifier: GPL-3.0-or-later
// Hashing and checking the parents' PIN with libsodium.
#include "parent_pin.h"

#include <sodium.h>

#include <array>

namespace {

// libsodium is ready once sodium_init has run; it may run more than once.
bool sodium_ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::optional<std::string> hash_pin(std::string_view pin) {
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (!sodium_ready() ||
      crypto_pwhash_str(hash.data(), pin.data(), pin.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::nullopt;
  }
  return std::string(hash.data());
}

bool pin_matches(std::string_view pin, std::string_view hash) {
  // The check reads the hash as a C string of at most crypto_pwhash_STRBYTES - 1 characters.
  if (!sodium_ready() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  const std::string terminated(hash);
  return crypto_pwhash_str_verify(terminated.c_str(), pin.data(), pin.size()) == 0;
}
