// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes: a message with an information icon and one OK button, a
// question answered yes or no, and a secret asked for.
#pragma once

#include <optional>

#include "wstring.h"

class WForm;

// Shows the message, modal for the whole application and in the foreground, and returns
// when the player confirms it; then the window that was active before, and its keyboard
// focus, are active again. A box with an `owner` is a dialog of the owner's window, which the
// window manager keeps in front of it; it keeps the desktop's colours all the same.
void show_message_box(const WString& caption, const WString& text, WForm* owner = nullptr);

// Asks a question with the buttons "Ja" and "Nein", modal for the whole application; true if the
// player answers "Ja". Escape and the close box answer "Nein".
bool ask_yes_no(const WString& caption, const WString& question, WForm* owner = nullptr);

// Asks for a secret, such as a PIN, in a field that shows a dot for each character typed, modal
// for the whole application; none if the player cancels (Escape and the close box too).
std::optional<WString> ask_secret(const WString& caption, const WString& prompt,
                                  WForm* owner = nullptr);
