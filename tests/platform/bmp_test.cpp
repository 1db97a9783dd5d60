/*
 * Tests the BMP reader and writer. encode_bmp and decode_bmp take pictures through memory, and
 * write_bmp, read_bmp, read_bmp_size and read_bmp_pixels go through temporary files. make_bmp
 * assembles files field by field through BmpBytes, so each bit depth, row order, palette and mask
 * layout can be fed straight to the decoder. Damaged input of every kind must raise BmpError, and
 * an error about a file on disk must name its path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/bmp.hpp"

using namespace platform;

namespace {

// A BMP file assembled byte by byte, so that the tests control every field.
struct BmpBytes {
    // The bytes are appended in order, and u16 and u32 write the low byte first, as BMP stores
    // numbers: u32(0x12345678) appends 78 56 34 12.
    std::vector<std::uint8_t> b;
    void u8(unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
};

// Writes the 14-byte file header, the 40-byte info header, the masks, the palette, then the pixel
// bytes exactly as given, with no padding added, so callers pass rows already padded to four
// bytes.
std::vector<std::uint8_t> make_bmp(std::int32_t width, std::int32_t height, unsigned bits, std::uint32_t compression,
                                   const std::vector<std::uint32_t>& palette, const std::vector<std::uint32_t>& masks,
                                   const std::vector<std::uint8_t>& pixel_bytes) {
    BmpBytes f;
    // The pixel data starts after the headers, masks and palette; with two palette entries and no
    // masks that is 14 + 40 + 8 = 62.
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(masks.size() * 4 + palette.size() * 4);
    f.u8('B');
    f.u8('M');
    // The file size field: the whole header part plus the pixel bytes.
    f.u32(offset + static_cast<std::uint32_t>(pixel_bytes.size()));
    f.u32(0);
    f.u32(offset);
    // Info header size, then width, height, one plane and the bit depth.
    f.u32(40);
    f.u32(static_cast<std::uint32_t>(width));
    f.u32(static_cast<std::uint32_t>(height));
    f.u16(1);
    f.u16(bits);
    f.u32(compression);
    // Image size, two resolution fields left at zero, the number of palette entries and a zero
    // important-colour count.
    f.u32(static_cast<std::uint32_t>(pixel_bytes.size()));
    f.u32(0);
    f.u32(0);
    f.u32(static_cast<std::uint32_t>(palette.size()));
    f.u32(0);
    for (auto m : masks) f.u32(m);
    for (auto c : palette) f.u32(c);  // 0x00RRGGBB stored as B, G, R, 0
    f.b.insert(f.b.end(), pixel_bytes.begin(), pixel_bytes.end());
    return f.b;
}

}  // namespace

TEST(Bmp, RoundTripOfPalettedAndTrueColourPictures) {
    Dib dib;
    dib.width = 3;  // rows need padding
    dib.height = 2;
    dib.bits_per_pixel = 24;
    dib.pixels = {colorref(255, 0, 0), colorref(0, 255, 0), colorref(0, 0, 255), colorref(1, 2, 3), colorref(250, 128, 7), colorref(255, 255, 255)};
    // The three 24-bit pixels of a row take 9 bytes, padded to 12.
    const auto bytes = encode_bmp(dib);
    // Byte 28 is the bit-count field of the info header: 14 file-header bytes plus size, width and
    // height at 4 bytes each and planes at 2.
    EXPECT_EQ(bytes[28], 8);  // few colours: a colour table
    const Dib back = decode_bmp(bytes);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, dib.pixels);

    // Each temporary file name carries the process id, so concurrent runs do not share a file.
    const auto path = (std::filesystem::temp_directory_path() / ("harkmoor_bmp_round_trip_" + std::to_string(getpid()) + ".bmp")).string();
    write_bmp(path, dib);
    EXPECT_EQ(read_bmp(path).pixels, dib.pixels);
    std::int32_t w = 0, h = 0;
    // read_bmp_size reports the dimensions through its two reference parameters.
    read_bmp_size(path, w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    std::filesystem::remove(path);

    Dib many;
    many.width = 20;
    many.height = 20;
    // The pairs (i % 256, i / 256) give 400 distinct colours, more than a 256-entry table holds,
    // so the encoder must write 24 bits per pixel.
    for (int i = 0; i < 400; ++i) many.pixels.push_back(colorref(i % 256, i / 256, 7));
    const auto true_colour = encode_bmp(many);
    EXPECT_EQ(true_colour[28], 24);
    EXPECT_EQ(decode_bmp(true_colour).pixels, many.pixels);
}

TEST(Bmp, ReadsEveryDepthAndRowOrder) {
    const COLORREF red = colorref(255, 0, 0), green = colorref(0, 255, 0);
    // 1 bit, bottom-up, 2 by 2: bottom row "01", top row "10".
    auto one = make_bmp(2, 2, 1, 0, {0xFF0000, 0x00FF00}, {}, {0x40, 0, 0, 0, 0x80, 0, 0, 0});
    EXPECT_EQ(decode_bmp(one).pixels, (std::vector<COLORREF>{green, red, red, green}));
    // 4 bits, top-down (negative height).
    auto four = make_bmp(3, -1, 4, 0, {0xFF0000, 0x00FF00}, {}, {0x01, 0x00, 0, 0});
    EXPECT_EQ(decode_bmp(four).pixels, (std::vector<COLORREF>{red, green, red}));
    // 8 bits.
    auto eight = make_bmp(2, 1, 8, 0, {0x000000, 0x0000FF}, {}, {1, 0, 0, 0});
    EXPECT_EQ(decode_bmp(eight).pixels, (std::vector<COLORREF>{colorref(0, 0, 255), colorref(0, 0, 0)}));
    // 16 bits, 5-5-5 without masks: pure red is 0x7C00.
    auto sixteen = make_bmp(1, 1, 16, 0, {}, {}, {0x00, 0x7C, 0, 0});
    EXPECT_EQ(decode_bmp(sixteen).pixels, (std::vector<COLORREF>{red}));
    // 16 bits with 5-6-5 bit fields: pure green is 0x07E0.
    auto fields = make_bmp(1, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {0xE0, 0x07, 0, 0});
    EXPECT_EQ(decode_bmp(fields).pixels, (std::vector<COLORREF>{green}));
    // 32 bits.
    auto thirty_two = make_bmp(1, 1, 32, 0, {}, {}, {0x30, 0x20, 0x10, 0x00});
    EXPECT_EQ(decode_bmp(thirty_two).pixels, (std::vector<COLORREF>{colorref(0x10, 0x20, 0x30)}));

    // Read from a file straight into a picture: the same colours, in the
    // picture's format, rows in the same order.
    const auto path = (std::filesystem::temp_directory_path() / ("harkmoor_bmp_pixels_" + std::to_string(getpid()) + ".bmp")).string();
    for (const auto* bytes : {&one, &four, &eight, &sixteen, &fields, &thirty_two}) {
        // The temporary ofstream is destroyed at the end of the statement, which flushes and
        // closes the file before read_bmp_pixels opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
        const Dib dib = decode_bmp(*bytes);
        // Each pixel of the picture must equal decode_bmp's colour converted with to_pixel for
        // that format.
        for (const PixelFormat format : {PixelFormat::xrgb8888, PixelFormat::rgb565}) {
            const auto picture = read_bmp_pixels(path, format);
            ASSERT_EQ(picture->width(), dib.width);
            ASSERT_EQ(picture->height(), dib.height);
            for (std::int32_t y = 0; y < dib.height; ++y)
                for (std::int32_t x = 0; x < dib.width; ++x)
                    EXPECT_EQ(picture->pixel(x, y), to_pixel(format, dib.pixel(x, y))) << x << "," << y;
        }
    }
    std::remove(path.c_str());
}

TEST(Bmp, DamagedFilesAreRefusedWithAReason) {
    // A valid 2 by 1, 8-bit file; most cases below change one thing in it.
    const auto good = make_bmp(2, 1, 8, 0, {0x000000, 0x0000FF}, {}, {1, 0, 0, 0});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    auto bad_signature = good;
    bad_signature[0] = 'X';
    cases.push_back({"signature", bad_signature});
    auto short_pixels = good;
    // Two pixels at 8 bits pad to a 4-byte row, and dropping two bytes leaves only half of it.
    short_pixels.resize(short_pixels.size() - 2);
    cases.push_back({"short pixels", short_pixels});
    // The pixel index 1 points past a palette of one entry.
    cases.push_back({"index beyond table", make_bmp(2, 1, 8, 0, {0x000000}, {}, {1, 0, 0, 0})});
    cases.push_back({"zero width", make_bmp(0, 1, 24, 0, {}, {}, {0, 0, 0, 0})});
    // 100000 by 100000 pixels declared, with only 4 pixel bytes present.
    cases.push_back({"huge picture", make_bmp(100000, 100000, 24, 0, {}, {}, {0, 0, 0, 0})});
    cases.push_back({"compressed", make_bmp(2, 1, 8, 1, {0, 0}, {}, {0, 0, 0, 0})});
    cases.push_back({"bad depth", make_bmp(2, 1, 7, 0, {}, {}, {0, 0, 0, 0})});
    auto offset_past_end = good;
    // Bytes 10 and 11 are the low half of the pixel data offset; 0xFFFF points past the end of the
    // file.
    offset_past_end[10] = 0xFF;
    offset_past_end[11] = 0xFF;
    cases.push_back({"offset past end", offset_past_end});
    for (const Case& c : cases) EXPECT_THROW(decode_bmp(c.bytes), BmpError) << c.what;
    EXPECT_THROW(read_bmp("/nonexistent/folder/x.bmp"), BmpError);

    // A damaged file on the disk is named, so the user knows which to replace.
    const auto path = (std::filesystem::temp_directory_path() / ("harkmoor_bmp_damaged_" + std::to_string(getpid()) + ".bmp")).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bad_signature.data()),
                                                static_cast<std::streamsize>(bad_signature.size()));
    // The unary plus turns each captureless lambda into a plain function pointer, so the three
    // share one element type for the braced list.
    for (auto read : {+[](const std::string& p) { read_bmp(p); },
                      +[](const std::string& p) { std::int32_t w, h; read_bmp_size(p, w, h); },
                      +[](const std::string& p) { read_bmp_pixels(p, PixelFormat::xrgb8888); }}) {
        try {
            read(path);
            ADD_FAILURE() << "a damaged file was read";
        } catch (const BmpError& e) {
            // The message must contain the file's path.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    std::remove(path.c_str());
}
