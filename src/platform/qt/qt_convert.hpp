// Conversions between the platform layer's values and Qt's, for the Qt
// backend's sources (which include the Qt headers themselves).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/rgb_image.hpp"

class QImage;
class QString;

namespace platform::qt {

// The editor's texts are bytes: UTF-8 where they form it, otherwise one
// character per byte.
QString to_qstring(const std::string& text);
std::string to_string(const QString& text);

// A picture as a Qt image; pixels of the colour `transparent` (when given)
// become transparent.
QImage to_qimage(const RgbImage& image, std::optional<std::uint32_t> transparent = std::nullopt);
RgbImage from_qimage(const QImage& image);

}  // namespace platform::qt
