// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' PIN, kept only as a salted hash (libsodium's Argon2id, at its limits for
// interactive use): the PIN itself is never stored. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The fewest characters a PIN may have.
inline constexpr std::size_t kLeastPinCharacters = 4;

// A new hash of `pin`, with a salt of its own, as text to keep ("$argon2id$v=19$…"); none when it
// cannot be made (memory short).
std::optional<std::string> hash_pin(std::string_view pin);

// Whether `pin` is the PIN that `hash`, made by hash_pin, was made of; false for a damaged hash.
bool pin_matches(std::string_view pin, std::string_view hash);
