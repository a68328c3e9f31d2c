// SPDX-License-Identifier: GPL-3.0-or-later
// A message box with an information icon and one OK button.
#pragma once

#include "wstring.h"

class WForm;

// Shows the message, modal for the whole application and in the foreground, and returns
// when the player confirms it; then the window that was active before, and its keyboard
// focus, are active again. A box with an `owner` is a dialog of the owner's window, which the
// window manager keeps in front of it; it keeps the desktop's colours all the same.
void show_message_box(const WString& caption, const WString& text, WForm* owner = nullptr);
