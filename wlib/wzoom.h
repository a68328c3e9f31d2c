// SPDX-License-Identifier: GPL-3.0-or-later
// WZoom: the size at which every window of the program is shown, as a share of the layout's
// own (100 %: the template's dialog units at 96 DPI). One zoom holds for all windows at once.
#pragma once

#include <array>

#include "wevent.h"

struct WDialogTemplate;

class WZoom {
 public:
  // The steps the zoom goes through, in per cent.
  static constexpr std::array<int, 12> kSteps{50,  67,  75,  90,  100, 110,
                                              125, 150, 175, 200, 250, 300};
  static constexpr int kNormal = 100;

  // The zoom in per cent; 100 before anything else is asked for.
  static int percent();
  // Shows every window at the step nearest `percent`; places, sizes, fonts, pictures and
  // pointers follow. Fires ChangedEvent when the zoom changes.
  static void set_percent(int percent);
  // Shows every window at fitting_percent(layout), and is fitted until the zoom is set otherwise.
  static void fit(const WDialogTemplate& layout);
  // Whether the zoom was last set by fit.
  static bool is_fitted();
  // One step larger or smaller, within the steps; back to 100 %.
  static void zoom_in();
  static void zoom_out();
  static void reset();

  // The largest step at which a maximised window of `layout` shows the whole layout on the
  // primary screen; the smallest step when even that is too large.
  static int fitting_percent(const WDialogTemplate& layout);

  // Whether `percent` is one of the steps.
  static bool is_step(int percent);

  // Fired with the new zoom in per cent after every change of it or of is_fitted, by key or by
  // call.
  static WEvent<int>& ChangedEvent();
};
