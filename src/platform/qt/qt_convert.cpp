/*
 * Converts between the editor's byte strings and images and Qt's strings and images. Strings go in
 * as UTF-8, with a Latin-1 fallback when the bytes are not valid UTF-8, and always come out as
 * UTF-8. Images are copied pixel by pixel as 24-bit RGB, with full alpha, and one optional key
 * colour is made fully transparent.
 */
#include "platform/qt/qt_convert.hpp"

#include <QImage>
#include <QString>
#include <QStringDecoder>

namespace platform::qt {

QString to_qstring(const std::string& text) {
    // A stateless decoder treats the whole string as one complete input, so an incomplete sequence
    // at the end is an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    if (!utf8.hasError()) return decoded;
    // On any decoding error, each byte becomes one character. The lone byte 0xE9 decodes this way
    // as é, which to_string later returns as the two UTF-8 bytes 0xC3 0xA9.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string to_string(const QString& text) {
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QImage to_qimage(const RgbImage& image, std::optional<std::uint32_t> transparent) {
    // An alpha channel is used only when a key colour is given.
    QImage out(image.width(), image.height(), transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const std::uint32_t* from = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            // The top byte of each source pixel is ignored.
            std::uint32_t c = from[x] & 0xFFFFFFu;
            // A pixel matching the key becomes 0, fully transparent; every other pixel gets alpha
            // 0xFF.
            row[x] = (transparent && c == *transparent) ? 0u : (0xFF000000u | c);
        }
    }
    return out;
}

RgbImage from_qimage(const QImage& image) {
    // Converting to RGB32 first makes every row an array of QRgb, whatever the input format; alpha
    // is then masked off.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    RgbImage out(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) out.set_pixel(x, y, row[x] & 0xFFFFFFu);
    }
    return out;
}

}  // namespace platform::qt
