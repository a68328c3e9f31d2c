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
  const char* name;
  int weight;  // how often it is drawn, relative to the others
};

// clang-format off
constexpr std::array<KindInfo, 13> kKinds{{
    {StormKind::Click,          "Click",          26},
    {StormKind::DoubleClick,    "DoubleClick",     5},
    {StormKind::MouseMove,      "MouseMove",       8},
    {StormKind::Key,            "Key",            12},
    {StormKind::TypeText,       "TypeText",        3},
    {StormKind::Paste,          "Paste",           2},
    {StormKind::MenuButton,     "MenuButton",      6},
    {StormKind::CloseBox,       "CloseBox",        2},
    {StormKind::Tick,           "Tick",           20},
    {StormKind::HandOff,        "HandOff",         2},
    {StormKind::ConfirmMessage, "ConfirmMessage",  2},
    {StormKind::OpenMenu,       "OpenMenu",        2},
    {StormKind::PlayMove,       "PlayMove",       24},
}};
// clang-format on

const KindInfo& InfoOf(StormKind kind) {
  for (const KindInfo& info : kKinds) {
    if (info.kind == kind) return info;
  }
  return kKinds[0];
}

// Mostly a tick or a few, sometimes a whole wait or a presentation at once.
int DrawTickCount(std::mt19937_64& random) {
  const int roll = static_cast<int>(random() % 100);
  if (roll < 70) return 1 + static_cast<int>(random() % 3);
  if (roll < 95) return 1 + static_cast<int>(random() % 60);
  return 1 + static_cast<int>(random() % 600);
}

}  // namespace

StormEvents GenerateStorm(std::uint64_t seed, std::size_t count) {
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
    if (event.kind == StormKind::Tick) event.b = DrawTickCount(random);
    events.push_back(event);
  }
  return events;
}

std::string ToLine(const StormEvent& event) {
  std::ostringstream line;
  line << InfoOf(event.kind).name << ' ' << event.a << ' ' << event.b << ' ' << event.c;
  return line.str();
}

std::optional<StormEvent> FromLine(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::string name;
  StormEvent event{StormKind::Click};
  if (!(in >> name >> event.a >> event.b >> event.c)) return std::nullopt;
  for (const KindInfo& info : kKinds) {
    if (name == info.name) {
      event.kind = info.kind;
      return event;
    }
  }
  return std::nullopt;
}

std::string ToCpp(const StormEvents& events) {
  std::ostringstream out;
  for (const StormEvent& event : events) {
    out << "    {StormKind::" << InfoOf(event.kind).name << ", " << event.a << ", " << event.b
        << ", " << event.c << "},\n";
  }
  return out.str();
}

const std::vector<StormKey>& StormKeys() {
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

const std::vector<std::string>& StormTexts() {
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

const std::vector<std::optional<std::string>>& StormHandOffContents() {
  // clang-format off
  static const std::vector<std::optional<std::string>> contents{
      std::nullopt, "1", "2", "3", "4", "5", "6", "7", "0", "", "12", "1\n", " 1", "x",
      std::string("\0\xff", 2), std::string(5000, '3'),
  };
  // clang-format on
  return contents;
}
