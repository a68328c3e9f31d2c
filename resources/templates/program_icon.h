// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: icon resource 100, the window icon of every form.
#pragma once

inline constexpr int kProgramIcon = 100;
