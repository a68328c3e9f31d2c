// SPDX-License-Identifier: GPL-3.0-or-later
// The events of a storm: what a player and the system can do to the program, drawn from a seed,
// written out as lines to replay and as C++ to paste into a replay test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Each event is resolved against the windows open when it runs, so that any part of a list
// (the shrinker drops the rest) still means something.
enum class StormKind {
  click,            // left click at (b, c) per mille of visible window a
  double_click,     // the same, twice quickly
  mouse_move,       // the pointer moves to (b, c) per mille of visible window a
  key,              // key b of the key table pressed in visible window a
  type_text,        // text b of the text table typed key by key into visible window a
  paste,            // text b put on the clipboard and pasted with Ctrl+V into visible window a
  menu_button,      // the menu's exercise button a (catalogue order) clicked
  close_box,        // the close box of visible window a
  tick,             // b ticks of running timer a
  hand_off,         // the hand-off file replaced by content a of the content table, or removed
  confirm_message,  // the OK of the message box, if one is open
  open_menu,        // the menu opened again, if it was closed
  play_move,        // a move that takes the round in visible exercise window a forward
};

struct StormEvent {
  StormKind kind;
  int a = 0;
  int b = 0;
  int c = 0;

  bool operator==(const StormEvent&) const = default;
};

using StormEvents = std::vector<StormEvent>;

// `count` events drawn from `seed`; the same seed always gives the same list.
StormEvents generate_storm(std::uint64_t seed, std::size_t count);

// The event as one line "click 2 513 77", and back; none for a line that is not one.
std::string to_line(const StormEvent& event);
std::optional<StormEvent> from_line(std::string_view line);

// The events as the body of a C++ initialiser list, one `{StormKind::click, 2, 513, 77},` a line.
std::string to_cpp(const StormEvents& events);

// The tables the events index into (an index is taken modulo the table's size).
struct StormKey {
  int key;           // a Qt::Key
  const char* text;  // UTF-8 text the key types
  int modifiers;     // Qt::KeyboardModifiers
};
const std::vector<StormKey>& storm_keys();
const std::vector<std::string>& storm_texts();
// Contents the hand-off file may be given; none means the file is removed.
const std::vector<std::optional<std::string>>& storm_hand_off_contents();
