#include "dialogs/framework/fields.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/codes.hpp"

namespace dialogs {

using platform::ScrollBar;

namespace {

const SpinField* field_of_bar(const std::vector<SpinField>& fields, int bar_id) {
    for (const SpinField& f : fields)
        if (f.bar_id == bar_id) return &f;
    return nullptr;
}

}  // namespace

std::string Spinners::text_of(const SpinField& field, int position) {
    char text[64];
    if (field.scale == 1) std::snprintf(text, sizeof text, "%d", position);
    else std::snprintf(text, sizeof text, "%g", double(position) / field.scale);
    return text;
}

std::optional<std::int32_t> Spinners::whole_number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

void Spinners::fill(platform::Dialog& dialog) const {
    for (const SpinField& f : fields_) {
        auto& bar = dialog.control<ScrollBar>(f.bar_id);
        const auto [low, high] = f.range ? f.range() : std::pair<std::int32_t, std::int32_t>{0, 0};
        bar.set_range(low * f.scale, high * f.scale);
        bar.set_page(1);
        const double value = f.get ? f.get() : 0.0;
        bar.set_position(static_cast<int>(std::lround(value * f.scale)));
        dialog.control<platform::EditBox>(f.edit_id).set_text(text_of(f, bar.position()));
    }
}

bool Spinners::step(platform::Dialog& dialog, ScrollBar& bar, int code) const {
    const SpinField* f = field_of_bar(fields_, bar.id());
    if (!f) return false;
    // The bar's sense is turned round: its upper arrow raises the value.
    int delta = 0;
    if (code == platform::scroll_code::line_up) delta = 1;
    else if (code == platform::scroll_code::line_down) delta = -1;
    if (delta != 0) {
        bar.set_position(bar.position() + delta * f->step);  // the bar clamps
        if (f->set) f->set(double(bar.position()) / f->scale);
        dialog.control<platform::EditBox>(f->edit_id).set_text(text_of(*f, bar.position()));
    }
    if (f->follow_up) f->follow_up();
    return true;
}

bool Spinners::typed(platform::Dialog& dialog, platform::Control& edit) const {
    for (const SpinField& f : fields_) {
        if (f.edit_id != edit.id()) continue;
        if (!f.typed_text_moves_bar || f.scale != 1) return true;
        auto& bar = dialog.control<ScrollBar>(f.bar_id);
        if (const std::optional<std::int32_t> v = whole_number(edit.text()))
            if (*v >= bar.minimum() && *v <= bar.maximum()) {
                bar.set_position(*v);
                if (f.set) f.set(*v);
            }
        return true;
    }
    return false;
}

IdList IdList::owner_countries() {
    IdList list;
    for (std::int32_t id = 1; id <= 65; ++id)
        if (id != 7) list.add(id);
    return list;
}

void IdList::fill(platform::ListBox& list, const std::function<std::string(std::int32_t)>& name) const {
    list.reset_content();
    for (std::int32_t id : ids_) list.insert(-1, name(id));
}

int IdList::row_of(std::int32_t id) const {
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id) return static_cast<int>(i);
    return -1;
}

std::optional<std::int32_t> IdList::id_of(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= ids_.size()) return std::nullopt;
    return ids_[static_cast<std::size_t>(row)];
}

}  // namespace dialogs
