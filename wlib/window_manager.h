// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a window manager looks after the program's windows; private to the library.
#pragma once

// False on an X server without a window manager, as kiosk set-ups run: nobody there maximises
// or decorates a window. True on every other platform, which places windows itself.
bool window_manager_runs();
