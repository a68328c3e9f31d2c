// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the grades, in which the chart shades its bands and "Klasse" its cells.
#pragma once

#include <string_view>

#include "wgraphics.h"

// The colour of a grade as the result shows it: green for the best grades, through yellow and
// orange, to red for "Note 6"; grey for "Ohne Bewertung." and any other text. All are light
// enough for black text.
WColor grade_colour(std::string_view grade);
