// Whole pictures kept under tests/data/render as PNG files and compared
// pixel for pixel. After a deliberate change of the drawing, run the render
// tests with HARKMOOR_UPDATE_PICTURES=1 to write them anew, and look at them
// before committing.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace render_test {

// Pictures as rows of 8-bit red, green and blue values, top row first.
inline bool write_png(const std::filesystem::path& path, std::int32_t w, std::int32_t h, const std::vector<std::uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

inline bool read_png(const std::filesystem::path& path, std::int32_t& w, std::int32_t& h, std::vector<std::uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    w = static_cast<std::int32_t>(image.width);
    h = static_cast<std::int32_t>(image.height);
    return true;
}

// Compares a picture with the one kept under the name; on a difference the
// picture of this run is written to the temporary folder for a look.
inline void expect_picture(std::int32_t w, std::int32_t h, const std::vector<std::uint8_t>& got, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(HARKMOOR_TEST_DATA) / "render" / name;
    if (std::getenv("HARKMOOR_UPDATE_PICTURES")) {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(write_png(path, w, h, got)) << path;
        return;
    }
    std::int32_t kw = 0, kh = 0;
    std::vector<std::uint8_t> kept;
    ASSERT_TRUE(read_png(path, kw, kh, kept)) << path << " is missing or unreadable (HARKMOOR_UPDATE_PICTURES=1 writes it)";
    if (kw != w || kh != h || kept != got) {
        const std::filesystem::path fresh = std::filesystem::temp_directory_path() / ("harkmoor_" + std::to_string(getpid()) + "_" + name);
        write_png(fresh, w, h, got);
        ADD_FAILURE() << name << " differs from the kept picture; this run's picture is " << fresh;
    }
}

}  // namespace render_test
