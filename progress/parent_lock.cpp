// SPDX-License-Identifier: GPL-3.0-or-later
// Asking for, checking and changing the parents' PIN.
#include "parent_lock.h"

#include <algorithm>
#include <optional>

#include "parent_pin.h"
#include "printf_text.h"
#include "wform.h"
#include "wmessagebox.h"
#include "wsettings.h"

namespace {

constexpr const char* kCaption = "Eltern-PIN";

std::optional<std::string> kept_hash() {
  std::optional<std::string> hash = WSettings::text(kParentPinSetting);
  if (hash && hash->empty()) return std::nullopt;
  return hash;
}

// The characters of a UTF-8 text: its bytes but those that continue a character.
std::size_t characters_of(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

std::optional<std::string> ask(const std::string& prompt, WForm* owner) {
  const std::optional<WString> typed = ask_secret(kCaption, WString(prompt), owner);
  if (!typed) return std::nullopt;
  return typed->str();
}

}  // namespace

bool parent_pin_is_set() {
  return kept_hash().has_value();
}

Unlock ask_parent_pin(std::string_view what, WForm* owner) {
  const std::optional<std::string> hash = kept_hash();
  if (!hash) return Unlock::open;
  const std::optional<std::string> pin =
      ask("Bitte die Eltern-PIN eingeben, " + std::string(what) + ":", owner);
  if (!pin) return Unlock::cancelled;
  return pin_matches(*pin, *hash) ? Unlock::open : Unlock::refused;
}

std::string unlock_text(Unlock unlock) {
  return unlock == Unlock::refused ? "Die Eltern-PIN stimmt nicht." : "";
}

bool unlocked_for(std::string_view what, WForm& form,
                  const std::function<void(std::string_view said)>& tell) {
  // The question runs its own loop, in which the form may be closed or deleted.
  const WLifeWatch alive = form.watch();
  const Unlock unlock = ask_parent_pin(what, &form);
  if (!alive.is_alive() || !form.has_window()) return false;
  if (unlock != Unlock::open) tell(unlock_text(unlock));
  return unlock == Unlock::open;
}

std::string change_parent_pin(WForm* owner) {
  const Unlock unlock = ask_parent_pin("um sie zu ändern", owner);
  if (unlock != Unlock::open) return unlock_text(unlock);
  const std::optional<std::string> pin = ask(
      printf_text("Neue Eltern-PIN, mindestens %d Zeichen (leer lassen, um die PIN aufzuheben):",
                  static_cast<int>(kLeastPinCharacters)),
      owner);
  if (!pin) return {};
  if (pin->empty()) {
    WSettings::set_text(kParentPinSetting, "");
    return "Es gibt keine Eltern-PIN mehr.";
  }
  if (characters_of(*pin) < kLeastPinCharacters)
    return printf_text("Eine Eltern-PIN braucht mindestens %d Zeichen.",
                       static_cast<int>(kLeastPinCharacters));
  const std::optional<std::string> again = ask("Die neue Eltern-PIN noch einmal:", owner);
  if (!again) return {};
  if (*again != *pin)
    return "Die beiden Eingaben stimmen nicht überein. Die Eltern-PIN bleibt, wie sie war.";
  const std::optional<std::string> hash = hash_pin(*pin);
  if (!hash) return "Die Eltern-PIN lässt sich gerade nicht sichern. Sie bleibt, wie sie war.";
  WSettings::set_text(kParentPinSetting, *hash);
  return "Die Eltern-PIN ist gesetzt. Sie wird vor dem Umbenennen und Entfernen von Spielern, "
         "vor dem Speichern der Runden und vor dem Ändern der PIN gefragt.";
}
