// Reading and writing uncompressed BMP files (the device-independent bitmaps
// of the sprite sheets).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pixels.hpp"

namespace platform {

class BmpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A device-independent bitmap as read from a file: its header values and its
// pixels as colour values, top row first.
struct Dib {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bits_per_pixel = 0;
    std::vector<COLORREF> pixels;

    COLORREF pixel(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Reads a BMP of 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed (BI_RGB)
// or with bit fields, bottom-up or top-down. Nothing in the file is trusted:
// sizes, offsets and colour-table indexes are checked against the file, and a
// damaged or unsupported file throws BmpError naming what is wrong.
Dib read_bmp(const std::string& path);
Dib decode_bmp(const std::vector<std::uint8_t>& bytes);
// Reads a BMP straight into a picture of a pixel format, without holding its
// colour values on the way (the same checks and errors as read_bmp).
std::shared_ptr<PixelBuffer> read_bmp_pixels(const std::string& path, PixelFormat format);
// Reads only the width and height of a BMP's header (BmpError as above).
void read_bmp_size(const std::string& path, std::int32_t& width, std::int32_t& height);

// Writes an uncompressed bottom-up BMP: 8 bits per pixel with a colour
// table when the picture has at most 256 colours, else 24 bits. Throws BmpError when the file
// cannot be written; the file is written to a temporary name and renamed
// over the target only when complete.
void write_bmp(const std::string& path, const Dib& dib);
void write_bmp(const std::string& path, const PixelBuffer& buffer);
std::vector<std::uint8_t> encode_bmp(const Dib& dib);

}  // namespace platform
