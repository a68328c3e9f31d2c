// SPDX-License-Identifier: GPL-3.0-or-later
// Denkfalke 07: a training game of concentration, memory and mental arithmetic.
#include "application_class.h"

namespace {
// The installed game is started from the desktop menu, usually in the user's home, where it
// must leave no file; started from a folder, the game keeps its hand-off file right there.
#ifdef DENKFALKE_HAND_OFF_IN_STATE_DIRECTORY
constexpr HandOffPlace kHandOffPlace = HandOffPlace::kStateDirectory;
#else
constexpr HandOffPlace kHandOffPlace = HandOffPlace::kWorkingDirectory;
#endif

// The one application object, made before main runs.
ApplicationClass application{kHandOffPlace};
}  // namespace

int main(int argc, char** argv) {
  return application.Run(argc, argv);
}
