/*
 * Reads and writes uncompressed BMP pictures. Every reader goes through read_header, which checks
 * signature, header size, planes, sizes and a pixel cap, and then RowDecoder, which also checks
 * depth, compression, masks, colour table and pixel extent before turning one row at a time into
 * COLORREF values, top row first. decode_bmp and read_bmp fill a Dib, read_bmp_pixels converts
 * rows into a PixelBuffer of the asked format, and read_bmp_size reads the header alone.
 * encode_bmp writes 8-bit paletted or 24-bit bottom-up data that write_bmp saves; every failure
 * surfaces as BmpError, with the path added by the file readers.
 */
#include "platform/bmp.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "support/failure.hpp"
#include "support/files.hpp"

namespace platform {

namespace {

// 2^26 = 67,108,864 pixels: 8192 by 8192 passes exactly, 8193 by 8192 is refused by read_header.
constexpr std::int64_t max_pixels = 1LL << 26;

// Little-endian reads with no bounds check; callers must have checked that the bytes exist.
std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}
// Bytes 01 02 03 04 give 0x04030201.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}

void need(bool ok, const char* what) {
    if (!ok) throw BmpError(std::string("Invalid bitmap: ") + what);
}

// Extracts a channel selected by a bit mask and scales it to 0..255.
int channel(std::uint32_t value, std::uint32_t mask) {
    // A zero mask yields 0 and also keeps the shift loop below from running forever.
    if (mask == 0) return 0;
    // The shift finds the mask's lowest set bit and the value is scaled by the mask's width: mask
    // 0x03E0 gives shift 5 and m = 31, so a field of 16 becomes (16*255+15)/31 = 132 and 31
    // becomes 255.
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const std::uint32_t m = mask >> shift;
    const std::uint32_t v = (value >> shift) & m;
    return static_cast<int>((v * 255 + m / 2) / m);
}

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BmpError("Cannot open bitmap file " + path);
    // Read in blocks: the largest sheets are over a hundred megabytes.
    std::vector<std::uint8_t> bytes;
    // Each round grows the buffer by 1 MiB and shrinks it back to the bytes actually read, so a
    // short last read leaves no padding.
    constexpr std::size_t block = std::size_t{1} << 20;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + block);
        in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(block));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        // The stream fails once end of file cuts a read short, which ends the loop; only bad()
        // afterwards counts as a read error.
        if (!in) break;
    }
    if (in.bad()) throw BmpError("Cannot read bitmap file " + path);
    return bytes;
}

struct Header {
    std::uint32_t data_offset;
    std::uint32_t info_size;
    std::int32_t width;
    std::int32_t height;  // as stored: negative means top-down
    std::uint32_t bits;
    std::uint32_t compression;
    std::uint32_t colors_used;
};

Header read_header(const std::vector<std::uint8_t>& b) {
    // 14 bytes of file header plus at least a 40-byte info header.
    need(b.size() >= 14 + 40, "file too short for its header");
    need(b[0] == 'B' && b[1] == 'M', "no BM signature");
    Header h{};
    // Offsets follow the BMP layout: data offset at 10, info size 14, width 18, height 22, planes
    // 26, bits 28, compression 30, colours used 46.
    h.data_offset = u32(b, 10);
    h.info_size = u32(b, 14);
    // Info headers of 40 to 124 bytes are accepted; the 12-byte core header is refused.
    need(h.info_size >= 40 && h.info_size <= 124, "unsupported header");
    need(14 + static_cast<std::size_t>(h.info_size) <= b.size(), "file too short for its header");
    h.width = static_cast<std::int32_t>(u32(b, 18));
    h.height = static_cast<std::int32_t>(u32(b, 22));
    need(u16(b, 26) == 1, "planes is not 1");
    h.bits = u16(b, 28);
    h.compression = u32(b, 30);
    h.colors_used = u32(b, 46);
    need(h.width > 0, "width is not positive");
    // INT32_MIN is refused because its negation does not fit in 32 bits.
    need(h.height != 0 && h.height != INT32_MIN, "height is zero");
    const std::int64_t abs_h = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
    // Width and height are multiplied in 64 bits so the size check itself cannot overflow.
    need(static_cast<std::int64_t>(h.width) * abs_h <= max_pixels, "picture too large");
    return h;
}

}  // namespace

namespace {

// The pixels of a checked BMP, row by row as colour values, top row first.
class RowDecoder {
public:
    // Keeps a reference to the byte vector, which must outlive the decoder; every check happens
    // here, so row() only has to test palette indexes.
    explicit RowDecoder(const std::vector<std::uint8_t>& b) : b_(b) {
        const Header h = read_header(b);
        top_down_ = h.height < 0;
        width_ = h.width;
        height_ = top_down_ ? -h.height : h.height;
        bits_ = h.bits;
        need(bits_ == 1 || bits_ == 4 || bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32, "unsupported bit depth");
        constexpr std::uint32_t BI_RGB = 0, BI_BITFIELDS = 3;
        // Bit-field masks are allowed only for 16 and 32 bits; any run-length compression is
        // refused.
        need(h.compression == BI_RGB || (h.compression == BI_BITFIELDS && (bits_ == 16 || bits_ == 32)),
             "compressed bitmaps are not supported");

        // Colour masks of the direct-colour depths.
        std::size_t table_start = 14 + h.info_size;
        if (bits_ == 16) {
            // Default masks: 5-5-5 for 16 bits, 8-8-8 for 32 bits with the top byte ignored.
            rmask_ = 0x7C00, gmask_ = 0x03E0, bmask_ = 0x001F;
        } else if (bits_ == 32) {
            rmask_ = 0xFF0000, gmask_ = 0x00FF00, bmask_ = 0x0000FF;
        }
        if (h.compression == BI_BITFIELDS) {
            // The masks follow a 40-byte header; larger headers hold them inside.
            need(14 + 40 + 12 <= b.size(), "file too short for its colour masks");
            // The masks are always read at bytes 54, 58 and 62; with a 40-byte header they follow
            // it, so the colour table starts 12 bytes later, while larger headers contain them.
            rmask_ = u32(b, 54), gmask_ = u32(b, 58), bmask_ = u32(b, 62);
            if (h.info_size == 40) table_start += 12;
        }

        if (bits_ <= 8) {
            // colors_used 0 means a full table of 2^bits entries (256 at 8 bits); a shorter table
            // is allowed, but row() refuses indexes beyond it.
            std::uint32_t entries = h.colors_used == 0 ? (1u << bits_) : h.colors_used;
            need(entries <= (1u << bits_), "colour table too large");
            need(table_start + static_cast<std::size_t>(entries) * 4 <= b.size(), "file too short for its colour table");
            for (std::uint32_t i = 0; i < entries; ++i) {
                const std::size_t at = table_start + i * 4;
                // Table entries are stored blue, green, red, reserved; the reserved byte is
                // skipped.
                palette_.push_back(colorref(b[at + 2], b[at + 1], b[at]));
            }
        }

        // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, giving (72+31)/32 = 3 words,
        // or 12 bytes.
        stride_ = ((static_cast<std::size_t>(width_) * bits_ + 31) / 32) * 4;
        data_offset_ = h.data_offset;
        need(h.data_offset >= 14 + h.info_size, "pixel data overlaps the header");
        // The offset is checked first so that the remaining length can be computed by subtraction
        // without wrapping.
        need(h.data_offset <= b.size() && stride_ * static_cast<std::size_t>(height_) <= b.size() - h.data_offset,
             "file too short for its pixels");
    }

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    int bits() const { return static_cast<int>(bits_); }

    // Row y (from the top) into `out`, `width` colour values.
    void row(std::int32_t y, COLORREF* out) const {
        // A bottom-up file stores the bottom row first, so top row y is file row height-1-y.
        const std::size_t file_row = top_down_ ? static_cast<std::size_t>(y) : static_cast<std::size_t>(height_ - 1 - y);
        const std::uint8_t* p = b_.data() + data_offset_ + file_row * stride_;
        switch (bits_) {
            case 1:
            case 4:
            case 8:
                for (std::int32_t x = 0; x < width_; ++x) {
                    const std::size_t bit = static_cast<std::size_t>(x) * bits_;
                    const unsigned byte = p[bit / 8];
                    // The leftmost pixel sits in the high bits: at 4 bits, x=0 shifts by 4 (high
                    // nibble) and x=1 by 0; at 1 bit, x=0 shifts by 7.
                    const unsigned index = (byte >> (8 - bits_ - bit % 8)) & ((1u << bits_) - 1);
                    need(index < palette_.size(), "colour index beyond the colour table");
                    out[x] = palette_[index];
                }
                break;
            case 16:
                for (std::int32_t x = 0; x < width_; ++x) {
                    const auto ux = static_cast<std::size_t>(x);
                    // Two bytes little-endian, then split by the masks.
                    const std::uint32_t v = static_cast<std::uint32_t>(p[ux * 2]) | (static_cast<std::uint32_t>(p[ux * 2 + 1]) << 8);
                    out[x] = colorref(channel(v, rmask_), channel(v, gmask_), channel(v, bmask_));
                }
                break;
            case 24:
                for (std::int32_t x = 0; x < width_; ++x) {
                    const auto ux = static_cast<std::size_t>(x);
                    // Pixels are stored blue, green, red.
                    out[x] = colorref(p[ux * 3 + 2], p[ux * 3 + 1], p[ux * 3]);
                }
                break;
            case 32:
                for (std::int32_t x = 0; x < width_; ++x) {
                    const auto ux = static_cast<std::size_t>(x);
                    const std::uint32_t v = static_cast<std::uint32_t>(p[ux * 4]) | (static_cast<std::uint32_t>(p[ux * 4 + 1]) << 8) |
                                            (static_cast<std::uint32_t>(p[ux * 4 + 2]) << 16) |
                                            (static_cast<std::uint32_t>(p[ux * 4 + 3]) << 24);
                    out[x] = colorref(channel(v, rmask_), channel(v, gmask_), channel(v, bmask_));
                }
                break;
        }
    }

private:
    const std::vector<std::uint8_t>& b_;
    bool top_down_ = false;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::uint32_t bits_ = 0;
    std::uint32_t rmask_ = 0, gmask_ = 0, bmask_ = 0;
    std::vector<COLORREF> palette_;
    std::size_t stride_ = 0;
    std::size_t data_offset_ = 0;
};

}  // namespace

// bits_per_pixel records the file's depth, though every pixel is held as a COLORREF, width times
// height of them, top row first.
Dib decode_bmp(const std::vector<std::uint8_t>& b) {
    const RowDecoder decoder(b);
    Dib dib;
    dib.width = decoder.width();
    dib.height = decoder.height();
    dib.bits_per_pixel = decoder.bits();
    dib.pixels.resize(static_cast<std::size_t>(dib.width) * static_cast<std::size_t>(dib.height));
    for (std::int32_t y = 0; y < dib.height; ++y)
        decoder.row(y, dib.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(dib.width));
    return dib;
}

namespace {

// The decoder says what is wrong; the reader of a file adds which file, so
// that a damaged sheet in the program folder can be found.
template <class Decode>
auto decoding_file(const std::string& path, Decode decode) {
    // Only BmpError is rewrapped with the path appended; other exceptions pass through unchanged.
    try {
        return decode();
    } catch (const BmpError& e) {
        throw BmpError(std::string(e.what()) + " (" + path + ")");
    }
}

}  // namespace

// read_file's own errors already name the path, so only the decoding is wrapped.
Dib read_bmp(const std::string& path) {
    std::vector<std::uint8_t> bytes = read_file(path);
    return decoding_file(path, [&] { return decode_bmp(bytes); });
}

std::shared_ptr<PixelBuffer> read_bmp_pixels(const std::string& path, PixelFormat format) {
    const std::vector<std::uint8_t> bytes = read_file(path);
    return decoding_file(path, [&] {
        // The decoder is built inside the lambda so that header and table errors also carry the
        // path.
        const RowDecoder decoder(bytes);
        auto picture = std::make_shared<PixelBuffer>(decoder.width(), decoder.height(), format);
        // One row buffer is reused for every row before conversion to the buffer's format.
        std::vector<COLORREF> row(static_cast<std::size_t>(decoder.width()));
        for (std::int32_t y = 0; y < decoder.height(); ++y) {
            decoder.row(y, row.data());
            std::uint32_t* out = picture->row(y);
            for (std::int32_t x = 0; x < decoder.width(); ++x) out[x] = to_pixel(format, row[static_cast<std::size_t>(x)]);
        }
        return picture;
    });
}

void read_bmp_size(const std::string& path, std::int32_t& width, std::int32_t& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BmpError("Cannot open bitmap file " + path);
    // At most 138 bytes, the file header plus the largest info header; the size is cut to what was
    // read so read_header's length checks see the true length.
    std::vector<std::uint8_t> head(14 + 124, 0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const Header h = decoding_file(path, [&] { return read_header(head); });
    width = h.width;
    // The height is returned positive; whether the file was top-down is not reported.
    height = h.height < 0 ? -h.height : h.height;
}

std::vector<std::uint8_t> encode_bmp(const Dib& dib) {
    if (dib.width <= 0 || dib.height <= 0 ||
        dib.pixels.size() != static_cast<std::size_t>(dib.width) * static_cast<std::size_t>(dib.height))
        throw BmpError("Invalid bitmap: nothing to write");
    // Pictures of at most 256 colours are written with a colour table (8 bits
    // per pixel), others with 24 bits.
    std::vector<COLORREF> palette;
    // Colours get palette indexes in order of first appearance.
    std::unordered_map<COLORREF, std::uint8_t> index;
    for (COLORREF c : dib.pixels) {
        if (index.count(c)) continue;
        // On the 257th distinct colour the palette is cleared and scanning stops, so an empty
        // palette selects 24 bits; exactly 256 colours stays paletted.
        if (palette.size() == 256) {
            palette.clear();
            break;
        }
        index.emplace(c, static_cast<std::uint8_t>(palette.size()));
        palette.push_back(c);
    }
    const bool paletted = !palette.empty();
    const std::uint32_t bits = paletted ? 8 : 24;
    const std::size_t stride = ((static_cast<std::size_t>(dib.width) * bits + 31) / 32) * 4;
    const std::size_t data_size = stride * static_cast<std::size_t>(dib.height);
    // 14-byte file header, 40-byte info header, then 4 bytes per entry: 256 colours put the pixels
    // at byte 1078.
    const std::size_t offset = 54 + palette.size() * 4;
    std::vector<std::uint8_t> b(offset + data_size, 0);
    auto put16 = [&](std::size_t at, std::uint32_t v) {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, static_cast<std::uint32_t>(offset));
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(dib.width));
    // A positive height marks the data as bottom-up, which is why rows are placed from the end
    // below.
    put32(22, static_cast<std::uint32_t>(dib.height));
    put16(26, 1);
    put16(28, bits);
    put32(34, static_cast<std::uint32_t>(data_size));
    put32(38, 2835);  // 72 dots per inch
    put32(42, 2835);
    // The colours-used count equals the table size, 0 for 24-bit output.
    put32(46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        b[54 + i * 4] = static_cast<std::uint8_t>(colorref_blue(palette[i]));
        b[54 + i * 4 + 1] = static_cast<std::uint8_t>(colorref_green(palette[i]));
        b[54 + i * 4 + 2] = static_cast<std::uint8_t>(colorref_red(palette[i]));
    }
    for (std::int32_t y = 0; y < dib.height; ++y) {
        // Top row y goes to file row height-1-y.
        std::uint8_t* row = b.data() + offset + static_cast<std::size_t>(dib.height - 1 - y) * stride;
        for (std::int32_t x = 0; x < dib.width; ++x) {
            const COLORREF c = dib.pixel(x, y);
            const auto ux = static_cast<std::size_t>(x);
            if (paletted) {
                // Every pixel colour was entered into the map during the scan, so the lookup
                // always finds an index when paletted.
                row[ux] = index[c];
            } else {
                row[ux * 3] = static_cast<std::uint8_t>(colorref_blue(c));
                row[ux * 3 + 1] = static_cast<std::uint8_t>(colorref_green(c));
                row[ux * 3 + 2] = static_cast<std::uint8_t>(colorref_red(c));
            }
        }
    }
    return b;
}

// Encoding errors pass through as they are; only a failed write is turned into a BmpError naming
// the path.
void write_bmp(const std::string& path, const Dib& dib) {
    const std::vector<std::uint8_t> bytes = encode_bmp(dib);
    try {
        support::write_file_replacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const support::Failure&) {
        throw BmpError("Cannot write bitmap file " + path);
    }
}

void write_bmp(const std::string& path, const PixelBuffer& buffer) {
    Dib dib;
    dib.width = buffer.width();
    dib.height = buffer.height();
    // encode_bmp never reads this field; it picks 8 or 24 bits from the colour count.
    dib.bits_per_pixel = 24;
    dib.pixels.reserve(buffer.pixels().size());
    // Each pixel is converted from the buffer's format back to a COLORREF.
    for (std::uint32_t v : buffer.pixels()) dib.pixels.push_back(to_colorref(buffer.format(), v));
    write_bmp(path, dib);
}

}  // namespace platform
