// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' lock: an optional PIN ("Eltern-PIN"), kept as a salted hash in the settings, asked
// for before what only parents should do (removing or renaming a player, saving the rounds,
// changing the PIN), typed in a masked field.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class WForm;

// Where the PIN's hash is kept; empty or missing: no PIN.
inline constexpr const char* kParentPinSetting = "parent_pin";

// Whether a PIN is set.
bool parent_pin_is_set();

enum class Unlock {
  open,       // no PIN is set, or the right one was typed
  refused,    // a wrong PIN was typed
  cancelled,  // the question was cancelled
};

// Asks for the PIN, if one is set, before `what` ("um den Spieler zu entfernen"), in a dialog of
// `owner`.
Unlock ask_parent_pin(std::string_view what, WForm* owner);

// The sentence that tells of an unlock that failed; empty for one that did not.
std::string unlock_text(Unlock unlock);

// Asks as ask_parent_pin does in a dialog of `form`; true when the form may go on to `what`: it is
// still open and no PIN is set or the right one was typed. Tells a wrong PIN through `tell`.
bool unlocked_for(std::string_view what, WForm& form,
                  const std::function<void(std::string_view said)>& tell);

// Sets, changes or removes the PIN, asking for the present one first: asks for the new PIN twice
// (empty removes it). The sentence that tells what became of it; empty when cancelled.
std::string change_parent_pin(WForm* owner);
