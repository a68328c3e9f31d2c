// SPDX-License-Identifier: GPL-3.0-or-later
// The storm's events: drawing them from a seed, and writing and reading them.
#include "storm_events.h"

#include <Qt>
#include <array>
#include <charconv>
#include <random>
#include <sstream>

namespace {

struct KindInfo {
  StormKind kind;
  const char* name;  // as its enumerator is spelt, in lists written to files and in C++
  int weight;  // how often it is drawn, relative to the others
};

// clang-format off
constexpr std::array<KindInfo, 13> kKinds{{
    {StormKind::click,           "click",           26},
    {StormKind::double_click,    "double_click",     5},
    {StormKind::mouse_move,      "mouse_move",       8},
    {StormKind::key,             "key",             12},
    {StormKind::type_text,       "type_text",        3},
    {StormKind::paste,           "paste",            2},
    {StormKind::menu_button,     "menu_button",      6},
    {StormKind::close_box,       "close_box",        2},
    {StormKind::tick,            "tick",            20},
    {StormKind::hand_off,        "hand_off",         2},
    {StormKind::confirm_message, "confirm_message",  2},
    {StormKind::open_menu,       "open_menu",        2},
    {StormKind::play_move,       "play_move",       24},
}};
// clang-format on

const KindInfo& info_of(StormKind kind) {
  for (const KindInfo& info : kKinds) {
    if (info.kind == kind) return info;
  }
  return kKinds[0];
}

// Mostly a tick or a few, sometimes a whole wait or a presentation at once.
int draw_tick_count(std::mt19937_64& random) {
  const int roll = static_cast<int>(random() % 100);
  if (roll < 70) return 1 + static_cast<int>(random() % 3);
  if (roll < 95) return 1 + static_cast<int>(random() % 60);
  return 1 + static_cast<int>(random() % 600);
}

}  // namespace

StormEvents generate_storm(std::uint64_t seed, std::size_t count) {
  std::mt19937_64 random(seed);
  int total_weight = 0;
  for (const KindInfo& info : kKinds) total_weight += info.weight;
  StormEvents events;
  events.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    int roll = static_cast<int>(random() % static_cast<unsigned>(total_weight));
    std::size_t k = 0;
    while (roll >= kKinds[k].weight) roll -= kKinds[k++].weight;
    StormEvent event{kKinds[k].kind, static_cast<int>(random() % 16),
                     static_cast<int>(random() % 1000), static_cast<int>(random() % 1000)};
    if (event.kind == StormKind::tick) event.b = draw_tick_count(random);
    events.push_back(event);
  }
  return events;
}

std::string to_line(const StormEvent& event) {
  std::ostringstream line;
  line << info_of(event.kind).name << ' ' << event.a << ' ' << event.b << ' ' << event.c;
  return line.str();
}

std::optional<StormEvent> from_line(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::string name;
  StormEvent event{StormKind::click};
  if (!(in >> name >> event.a >> event.b >> event.c)) return std::nullopt;
  for (const KindInfo& info : kKinds) {
    if (name == info.name) {
      event.kind = info.kind;
      return event;
    }
  }
  return std::nullopt;
}

std::string to_cpp(const StormEvents& events) {
  std::ostringstream out;
  for (const StormEvent& event : events) {
    out << "    {StormKind::" << info_of(event.kind).name << ", " << event.a << ", " << event.b
        << ", " << event.c << "},\n";
  }
  return out.str();
}

const std::vector<StormKey>& storm_keys() {
  // clang-format off
  static const std::vector<StormKey> keys{
      {Qt::Key_Tab,        "\t", Qt::NoModifier},
      {Qt::Key_Backtab,    "",   Qt::ShiftModifier},
      {Qt::Key_Space,      " ",  Qt::NoModifier},
      {Qt::Key_Return,     "\r", Qt::NoModifier},
      {Qt::Key_Enter,      "\r", Qt::KeypadModifier},
      {Qt::Key_Escape,     "",   Qt::NoModifier},
      {Qt::Key_Backspace,  "",   Qt::NoModifier},
      {Qt::Key_Up,         "",   Qt::NoModifier},
      {Qt::Key_Down,       "",   Qt::NoModifier},
      {Qt::Key_F4,         "",   Qt::AltModifier},
      {Qt::Key_A,          "a",  Qt::NoModifier},
      {Qt::Key_H,          "H",  Qt::ShiftModifier},
      {Qt::Key_Z,          "z",  Qt::NoModifier},
      {Qt::Key_1,          "1",  Qt::NoModifier},
      {Qt::Key_5,          "5",  Qt::NoModifier},
      {Qt::Key_Adiaeresis, "ä",  Qt::NoModifier},
      {Qt::Key_Odiaeresis, "Ö",  Qt::ShiftModifier},
      {Qt::Key_Udiaeresis, "ü",  Qt::NoModifier},
      {Qt::Key_ssharp,     "ß",  Qt::NoModifier},
      {Qt::Key_Percent,    "%",  Qt::ShiftModifier},
  };
  // clang-format on
  return keys;
}

const std::vector<std::string>& storm_texts() {
  // clang-format off
  static const std::vector<std::string> texts{
      "Haus",
      "Äpfel Öl Übel ßüß",
      "%d%s%n%x",
      "1000",
      "  Tempo  ",
      "\n\n",
      "😀 Käfer",
      std::string(3000, 'W'),
      "Tisch\nStuhl",
      "-1e309",
  };
  // clang-format on
  return texts;
}

const std::vector<std::optional<std::string>>& storm_hand_off_contents() {
  // clang-format off
  static const std::vector<std::optional<std::string>> contents{
      std::nullopt, "1", "2", "3", "4", "5", "6", "7", "0", "", "12", "1\n", " 1", "x",
      std::string("\0\xff", 2), std::string(5000, '3'),
  };
  // clang-format on
  return contents;
}
