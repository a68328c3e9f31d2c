// SPDX-License-Identifier: GPL-3.0-or-later
// The short German name of each card face, as a screen reader says it once a card is turned.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

struct MemoryPictureName {
  int picture;  // picture number of the face
  std::string_view name;
};

// Names tell the faces of one set apart, as the pictures do: the gradients by colour and
// pattern, the ten views of the one sun by number.
// clang-format off
inline constexpr std::array<MemoryPictureName, 40> kMemoryPictureNames{{
    // set "1": symbols
    {103, "Blauer Stern"},      {104, "Herz"},              {105, "Mond"},
    {106, "Zwei Sterne"},       {107, "Rosa Stachelstern"}, {108, "Stachelkugel"},
    {109, "Würfel"},            {110, "Zylinder"},          {111, "Würfelhaufen"},
    {112, "Dose mit Verbotsschild"},
    // set "3": colour gradients
    {113, "Gelb, schräg"},            {114, "Gelb, senkrechte Streifen"},
    {115, "Gelb, waagrechte Streifen"}, {116, "Gelb, Mitte hell"},
    {117, "Gelb, Mitte dunkel"},      {118, "Weiß, schräg"},
    {119, "Weiß, senkrechte Streifen"}, {120, "Weiß, waagrechte Streifen"},
    {121, "Weiß, Mitte hell"},        {122, "Weiß, Mitte dunkel"},
    // set "2": all sorts
    {123, "Igel"},     {124, "Vogel"},     {125, "Küken im Ei"}, {126, "Fliegenpilz"},
    {127, "Fahrrad"},  {128, "Schwein"},   {129, "Hund"},        {130, "Teddybär"},
    {131, "Blumenstrauß"}, {132, "Entenküken"},
    // set "4": one sun from ten angles
    {133, "Sonne, Ansicht 1"}, {134, "Sonne, Ansicht 2"}, {135, "Sonne, Ansicht 3"},
    {136, "Sonne, Ansicht 4"}, {137, "Sonne, Ansicht 5"}, {138, "Sonne, Ansicht 6"},
    {139, "Sonne, Ansicht 7"}, {140, "Sonne, Ansicht 8"}, {141, "Sonne, Ansicht 9"},
    {142, "Sonne, Ansicht 10"},
}};
// clang-format on

// The name of face `picture`; empty for the card back and any other number.
constexpr std::string_view memory_picture_name(int picture) {
  const auto* found = std::ranges::find(kMemoryPictureNames, picture, &MemoryPictureName::picture);
  return found == kMemoryPictureNames.end() ? std::string_view() : found->name;
}
