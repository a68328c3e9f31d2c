// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts, bitmaps and pointers from descriptions and resource numbers.
#include <charconv>
#include <string>
#include <vector>

#include "qt_bridge.h"

namespace {

// Splits at every dot and keeps empty pieces: "10..Bold" gives "10", "", "Bold". Text without a
// dot gives one piece, so the result is never empty and parts[0] below always exists.
std::vector<std::string_view> split_at_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t dot = text.find('.'); dot != std::string_view::npos;
       start = dot + 1, dot = text.find('.', start)) {
    parts.push_back(text.substr(start, dot - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

WFont::WFont(std::string_view description) {
  const auto parts = split_at_dots(description);
  int size = 0;
  // The whole first piece must be digits: for "8x.Arial", end stops before the "x", so the
  // description is refused. Any refusal returns early and keeps the member defaults.
  const auto [end, error] =
      std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), size);
  if (parts.size() < 2 || error != std::errc() || end != parts[0].data() + parts[0].size() ||
      size <= 0 || parts[1].empty()) {
    return;
  }
  point_size_ = size;
  face_ = WString(parts[1]);
  // Style words count only when they match exactly, case included. Unknown words are skipped, and
  // a repeated word changes nothing.
  for (std::size_t i = 2; i < parts.size(); ++i) {
    bold_ = bold_ || parts[i] == "Bold";
    italic_ = italic_ || parts[i] == "Italic";
    underlined_ = underlined_ || parts[i] == "Underline";
  }
}

int WFont::pixel_size() const {
  // Converts points to pixels at 96 per inch, rounding half up: 8 points gives (768 + 36) / 72 =
  // 11, and 14 points gives (1344 + 36) / 72 = 19.
  return (point_size_ * 96 + 36) / 72;
}

WBitmap::WBitmap(int resource_id) : id_(resource_id) {
  // The data is allocated even when the resource holds no picture; is_loaded then sees a null
  // pixmap.
  auto data = std::make_shared<WBitmapData>();
  data->pixmap = load_resource_picture(QStringLiteral("bitmaps"), resource_id);
  data_ = std::move(data);
}

bool WBitmap::is_loaded() const {
  return data_ && !data_->pixmap.isNull();
}
int WBitmap::width() const {
  return is_loaded() ? data_->pixmap.deviceIndependentSize().width() : 0;
}
int WBitmap::height() const {
  return is_loaded() ? data_->pixmap.deviceIndependentSize().height() : 0;
}

WCursor::WCursor(int resource_id) : id_(resource_id) {
  auto data = std::make_shared<WCursorData>();
  const QPixmap pixmap = load_resource_picture(QStringLiteral("cursors"), resource_id);
  data->hotspot = resource_pointer_hot_spot(resource_id);
  // Without a picture the cursor keeps its default, which has no pixmap, so is_loaded reports
  // false, but the hot spot read above is still kept.
  if (!pixmap.isNull()) data->cursor = QCursor(pixmap, data->hotspot.x(), data->hotspot.y());
  data_ = std::move(data);
}

bool WCursor::is_loaded() const {
  return data_ && !data_->cursor.pixmap().isNull();
}
int WCursor::hot_spot_x() const {
  return data_ ? data_->hotspot.x() : 0;
}
int WCursor::hot_spot_y() const {
  return data_ ? data_->hotspot.y() : 0;
}
