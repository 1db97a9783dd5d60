/*
 * Keeps the current cursor in one function-local static, so it is built as the arrow on first use,
 * and tells the backend of each change made through set_cursor.
 */
#include "platform/cursor.hpp"

#include <stdexcept>

#include "platform/backend.hpp"
#include "platform/codes.hpp"

namespace platform {

namespace {
Cursor& current() {
    // Built on the first call rather than at program start.
    static Cursor c;
    return c;
}
}  // namespace

Cursor::Cursor() : system_id_(system_cursor::arrow) {}

Cursor Cursor::system(int id) {
    if (id != system_cursor::arrow && id != system_cursor::wait && id != system_cursor::no)
        throw std::invalid_argument("unknown system cursor " + std::to_string(id));
    Cursor c;
    c.system_id_ = id;
    return c;
}

Cursor Cursor::drawn(std::string name, RgbImage picture, std::uint32_t transparent, Point hot_spot) {
    Cursor c;
    // A zero system id is what marks a drawn cursor for is_system.
    c.system_id_ = 0;
    // Copies share one immutable picture. Equality compares this pointer, so two drawn cursors
    // made from equal pictures are not equal.
    c.drawn_ = std::make_shared<const Drawn>(Drawn{std::move(name), std::move(picture), transparent, hot_spot});
    return c;
}

const std::string& Cursor::name() const {
    static const std::string none;
    return drawn_ ? drawn_->name : none;
}

const RgbImage& Cursor::picture() const {
    static const RgbImage none;
    return drawn_ ? drawn_->picture : none;
}

std::uint32_t Cursor::transparent() const {
    return drawn_ ? drawn_->transparent : 0;
}

Point Cursor::hot_spot() const {
    return drawn_ ? drawn_->hot_spot : Point{};
}

Cursor set_cursor(const Cursor& cursor) {
    // The old cursor is copied before it is overwritten so that it can be handed back.
    Cursor before = current();
    current() = cursor;
    // The backend is told even when the new cursor equals the old one.
    backend().cursor_changed(cursor);
    return before;
}

const Cursor& current_cursor() {
    return current();
}

}  // namespace platform
