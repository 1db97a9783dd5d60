// Mouse cursors: the system's arrow, wait and no cursors, and cursors the
// program draws itself (a 32 by 32 picture with a hot spot). A cursor is a
// small value; making one current goes through `set_cursor`.
#pragma once

#include <memory>
#include <string>

#include "platform/geometry.hpp"
#include "platform/rgb_image.hpp"

namespace platform {

class Cursor {
public:
    // The arrow cursor.
    Cursor();
    // One of the system cursors of `system_cursor` (arrow, wait, no).
    static Cursor system(int id);
    // A cursor drawn by the program. Pixels equal to `transparent` are not
    // drawn; every other pixel shows in its colour.
    static Cursor drawn(std::string name, RgbImage picture, std::uint32_t transparent, Point hot_spot);

    bool is_system() const { return system_id_ != 0; }
    int system_id() const { return system_id_; }
    const std::string& name() const;
    const RgbImage& picture() const;
    std::uint32_t transparent() const;
    Point hot_spot() const;

    friend bool operator==(const Cursor& a, const Cursor& b) {
        return a.system_id_ == b.system_id_ && a.drawn_ == b.drawn_;
    }

private:
    struct Drawn {
        std::string name;
        RgbImage picture;
        std::uint32_t transparent = 0;
        Point hot_spot;
    };
    int system_id_ = 0;
    std::shared_ptr<const Drawn> drawn_;
};

// Makes `cursor` the current cursor and answers the one that was current.
Cursor set_cursor(const Cursor& cursor);
const Cursor& current_cursor();

}  // namespace platform
