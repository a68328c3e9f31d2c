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
  Click,           // left click at (b, c) per mille of visible window a
  DoubleClick,     // the same, twice quickly
  MouseMove,       // the pointer moves to (b, c) per mille of visible window a
  Key,             // key b of the key table pressed in visible window a
  TypeText,        // text b of the text table typed key by key into visible window a
  Paste,           // text b put on the clipboard and pasted with Ctrl+V into visible window a
  MenuButton,      // the menu's exercise button a (catalogue order) clicked
  CloseBox,        // the close box of visible window a
  Tick,            // b ticks of running timer a
  HandOff,         // the hand-off file replaced by content a of the content table, or removed
  ConfirmMessage,  // the OK of the message box, if one is open
  OpenMenu,        // the menu opened again, if it was closed
  PlayMove,        // a move that takes the round in visible exercise window a forward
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
StormEvents GenerateStorm(std::uint64_t seed, std::size_t count);

// The event as one line "Click 2 513 77", and back; none for a line that is not one.
std::string ToLine(const StormEvent& event);
std::optional<StormEvent> FromLine(std::string_view line);

// The events as the body of a C++ initialiser list, one `{StormKind::Click, 2, 513, 77},` a line.
std::string ToCpp(const StormEvents& events);

// The tables the events index into (an index is taken modulo the table's size).
struct StormKey {
  int key;           // a Qt::Key
  const char* text;  // UTF-8 text the key types
  int modifiers;     // Qt::KeyboardModifiers
};
const std::vector<StormKey>& StormKeys();
const std::vector<std::string>& StormTexts();
// Contents the hand-off file may be given; none means the file is removed.
const std::vector<std::optional<std::string>>& StormHandOffContents();
