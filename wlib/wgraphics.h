// SPDX-License-Identifier: GPL-3.0-or-later
// Colours, fonts, bitmaps and mouse pointers: the library's drawing value types.
#pragma once

#include <cstdint>
#include <memory>

#include "wstring.h"

// A colour given by its red, green and blue components, 0 to 255 each.
struct WColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const WColor&, const WColor&) = default;
};

// The text colour of a control or window whose background the program sets and whose text
// colour it does not: black, whatever the desktop's colours.
inline constexpr WColor kDefaultTextColor{0, 0, 0};

// A font given by a description string: point size, a dot, the face name, then optional
// dot-separated style words ("14.MS Sans Serif", "10.MS Sans Serif.Bold").
class WFont {
 public:
  // A description that cannot be read gives the dialog font, 8-point MS Sans Serif.
  explicit WFont(std::string_view description);

  int point_size() const { return point_size_; }
  const WString& face() const { return face_; }
  bool is_bold() const { return bold_; }
  bool is_italic() const { return italic_; }
  bool is_underlined() const { return underlined_; }
  // The height of the font's em box in pixels on a 96 DPI screen (8 points: 11 pixels).
  int pixel_size() const;

 private:
  int point_size_ = 8;
  WString face_ = "MS Sans Serif";
  bool bold_ = false;
  bool italic_ = false;
  bool underlined_ = false;
};

struct WBitmapData;

// A picture from the program's resources, by its resource number.
class WBitmap {
 public:
  WBitmap() = default;
  explicit WBitmap(int resource_id);
  int id() const { return id_; }
  // False when the resources hold no picture of this number.
  bool is_loaded() const;
  // Size in pixels of the screen layout (a sharper copy for dense screens keeps this size).
  int width() const;
  int height() const;
  const WBitmapData* data() const { return data_.get(); }

 private:
  int id_ = 0;
  std::shared_ptr<const WBitmapData> data_;
};

struct WCursorData;

// A mouse pointer from the program's resources, by its resource number.
class WCursor {
 public:
  explicit WCursor(int resource_id);
  int id() const { return id_; }
  bool is_loaded() const;
  // The pixel of the pointer's picture that marks where it points.
  int hot_spot_x() const;
  int hot_spot_y() const;
  const WCursorData* data() const { return data_.get(); }

 private:
  int id_ = 0;
  std::shared_ptr<const WCursorData> data_;
};
