/*
 * Builds the map text dialog and keeps its controls, its four edit and scroll bar pairs and the
 * prepared MAP_TEXT in step. Most control handlers end in rebuild_map_text, which reads the
 * selected face, the text, the check boxes and the current_* values and replaces map_text_ with a
 * new record. Unless an offset spinner was the change, it first measures the text with text_extent
 * to recompute the centred offsets. fill does the set-up: it lists the outline fonts, sets the
 * spinner ranges, writes the current values into the edits, loads the prepared text and then fires
 * a list notification so the display font and text get built. paint draws the two colour swatches
 * into an off-screen picture before showing it.
 */
#include "dialogs/map_tools/text_dialog.hpp"

#include <algorithm>

#include "model/records/campaign.hpp"
#include "model/deep.hpp"
#include "model/ids.hpp"
#include "model/records/map_object.hpp"
#include "platform/choosers.hpp"
#include "platform/font_face.hpp"
#include "shell/dialog_conventions.hpp"
#include "support/failure.hpp"

namespace dialogs {

using namespace platform;

namespace {

constexpr const char* default_face = "Times New Roman";
using model::TILE_CONSTANTS::half_tile_height;
using model::TILE_CONSTANTS::half_tile_width;
// Index of the weight pair in edit_list_ and scrollbar_list_. In scrolled, the arrows of this bar
// step by 100 instead of 1.
constexpr int weight_bar = 1;
// Reads the same in both byte orders, so swapped leaves it unchanged and it serves as white for
// the chooser.
constexpr std::int32_t white = 0xFFFFFF;

// Inclusive limits of one spinner, handed to ScrollBar::set_range by set_scroll_bars.
struct SpinnerRange {
    int minimum, maximum;
};
// Size, weight, vertical and horizontal, in the order of the edit list.
constexpr SpinnerRange spinner_ranges[] = {{8, 48}, {400, 700}, {0, 192}, {0, 384}};

// Colour references are 0x00BBGGRR; the chooser speaks 0x00RRGGBB.
std::uint32_t swapped(std::uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Only height, weight, italic, character set and face are filled in. Every other field keeps
// LogFont's default.
LogFont log_font(const std::string& face, std::int32_t height, std::int32_t weight, bool italic) {
    LogFont lf;
    lf.height = height;
    lf.weight = weight;
    lf.italic = italic ? 1 : 0;
    lf.char_set = DEFAULT_CHARSET;
    lf.face_name = face;
    return lf;
}

}  // namespace

// The control ids given here are the ones the constructor looks up with control<> and attaches
// handlers to, so an id changed here must change there too.
DialogTemplate TEXT_DIALOG::dialog_template_145() {
    DialogTemplate t = form_template(
        template_id, "Map Text", 252, 202,
        {static_text(4603, "Select Font:", 7, 5, 100, 8),
         list_box(4601, 7, 15, 100, 108, control_style::vertical_scroll | control_style::border),
         static_text(4604, "Set Text:", 115, 5, 130, 8),
         edit_box(4611, 115, 15, 130, 13, control_style::horizontal_scroll | control_style::border),
         static_text(4605, "Size:", 115, 36, 42, 8),
         edit_box(4612, 160, 34, 36, 12, control_style::read_only | control_style::digits_only | control_style::border),
         scroll_bar(4608, 197, 34, 10, 12),
         static_text(4606, "Weight:", 115, 52, 42, 8),
         edit_box(4613, 160, 50, 36, 12, control_style::read_only | control_style::digits_only | control_style::border),
         scroll_bar(4609, 197, 50, 10, 12),
         check_box(4617, "Italic", 115, 68, 80, 10),
         check_box(4618, "Shade", 115, 80, 80, 10),
         check_box(4619, "Heavy Shade", 115, 92, 80, 10),
         static_text(4607, "Vertical (+/-):", 7, 132, 70, 8),
         edit_box(4614, 80, 130, 36, 12, control_style::digits_only | control_style::border),
         scroll_bar(4610, 117, 130, 10, 12),
         check_box(4623, "Center", 132, 131, 60, 10),
         static_text(4622, "Horizontal (+/-):", 7, 148, 70, 8),
         edit_box(4621, 80, 146, 36, 12, control_style::digits_only | control_style::border),
         scroll_bar(4620, 117, 146, 10, 12),
         check_box(4624, "Center", 132, 147, 60, 10),
         push_button(4615, "Color", 7, 166, 60, 14),
         push_button(4616, "Background", 7, 183, 60, 14),
         push_button(4625, "Set Default Resource Text", 150, 183, 95, 14)});
    // A caption but no system menu: the window has no close box.
    t.style = window_style::popup | window_style::caption;
    return t;
}

// The id table pairs each label and button with its text key. Both Center boxes share the key
// ending in 10.
TEXT_DIALOG::TEXT_DIALOG(Window* parent, DialogContext& context)
    : ModelessForm(parent, context,
                   {dialog_template_145(),
                    "text_dialog",
                    "#MAP_TEXT=",
                    {{4603, "#MAP_TEXT_1="},
                     {4604, "#MAP_TEXT_2="},
                     {4605, "#MAP_TEXT_3="},
                     {4606, "#MAP_TEXT_4="},
                     {4617, "#MAP_TEXT_5="},
                     {4618, "#MAP_TEXT_6="},
                     {4619, "#MAP_TEXT_7="},
                     {4607, "#MAP_TEXT_8="},
                     {4622, "#MAP_TEXT_9="},
                     {4623, "#MAP_TEXT_10="},
                     {4624, "#MAP_TEXT_10="},
                     {4615, "#MAP_TEXT_11="},
                     {4616, "#MAP_TEXT_12="},
                     {4625, "#MAP_TEXT_13="}}}),
      text_list1(control<ListBox>(4601)),
      text_scrollbar1(control<ScrollBar>(4608)),
      text_scrollbar2(control<ScrollBar>(4609)),
      text_scrollbar3(control<ScrollBar>(4610)),
      text_scrollbar4(control<ScrollBar>(4620)),
      text_check1(control<CheckBox>(4617)),
      text_check2(control<CheckBox>(4618)),
      text_check3(control<CheckBox>(4619)),
      text_check4(control<CheckBox>(4623)),
      text_check5(control<CheckBox>(4624)),
      text_edit1(control<EditBox>(4611)),
      text_edit2(control<EditBox>(4612)),
      text_edit3(control<EditBox>(4613)),
      text_edit4(control<EditBox>(4614)),
      text_edit5(control<EditBox>(4621)),
      text_button1(control<PushButton>(4615)),
      text_button2(control<PushButton>(4616)),
      text_button3(control<PushButton>(4625)),
      edit_list_{&text_edit2, &text_edit3, &text_edit4, &text_edit5},
      scrollbar_list_{&text_scrollbar1, &text_scrollbar2, &text_scrollbar3, &text_scrollbar4},
      color_(model::KRO_COLOR_REF::make_rgb(255, 255, 255)),
      background_(model::KRO_COLOR_REF::make_rgb(0, 0, 0)) {
    // Pairs each value edit with the scroll bar at the same index. That is the order
    // spinner_ranges, fill and spinner_edit all assume: size, weight, vertical, horizontal.
    for (std::size_t i = 0; i < edit_list_.size(); ++i) edit_list_[i]->set_spinner(scrollbar_list_[i]);
    guarded("make", [&] {
        // "Sample" centred on its tile in the starting font.
        const Size sample = text_extent("Sample", default_face, 16, 400, false);
        // Same formula as the centring in rebuild_map_text. For a sample 18 pixels high, this
        // gives half_tile_height + 55.
        current_vertical_ = half_tile_height + 64 - sample.height / 2;
        current_horizontal_ = half_tile_width + 128 - sample.width / 2;
    });
    on_notify(4601, [this](int) {
        // Without a selected face there is nothing to build, and selected_face would be empty.
        if (text_list1.selection() < 0) return;
        rebuild_display_font();
        rebuild_map_text();
    });
    on_notify(4611, [this](int) { rebuild_map_text(); });
    // Italic is the only check box that also feeds the display font, so both are rebuilt.
    on_notify(4617, [this](int) {
        rebuild_display_font();
        rebuild_map_text();
    });
    on_notify(4618, [this](int) { rebuild_map_text(); });
    on_notify(4619, [this](int) { heavy_shade_clicked(); });
    on_notify(4623, [this](int) { centre_clicked(text_check4, text_edit4, text_scrollbar3); });
    on_notify(4624, [this](int) { centre_clicked(text_check5, text_edit5, text_scrollbar4); });
    // choose_color takes the member by reference and replaces it, so these two buttons change
    // color_ and background_ respectively.
    on_notify(4615, [this](int) { choose_color(color_); });
    on_notify(4616, [this](int) { choose_color(background_); });
    on_notify(4625, [this](int) { set_resource_text(); });
    // Captures the index, so a change in any of the four edits reaches spinner_edit with its own
    // pair.
    for (std::size_t i = 0; i < edit_list_.size(); ++i)
        on_notify(edit_list_[i]->id(), [this, i](int) { spinner_edit(i); });
}

Size TEXT_DIALOG::text_extent(std::string_view text, const std::string& face, std::int32_t height, std::int32_t weight,
                              bool italic) {
    // A memory context compatible with the screen. It lives only for this call, so each
    // measurement creates and selects a fresh font.
    const std::unique_ptr<DeviceContext> dc = DeviceContext::create_compatible_dc(nullptr);
    dc->select_font(create_font_indirect(log_font(face, height, weight, italic)));
    return dc->get_text_extent(text);
}

void TEXT_DIALOG::activate_dialog(const model::Ref<model::MAP_TEXT>& text) {
    guarded("activate_dialog", [&] {
        // map_text_ is assigned only after activate returns, so anything activate runs still sees
        // the earlier prepared text.
        activate();
        map_text_ = text;
    });
}

void TEXT_DIALOG::fill() {
    shell::center_on_screen(*this);
    // Each family goes through action, which keeps only outline fonts and keeps the list sorted
    // and free of duplicates.
    for (const FontFamily& family : font_families()) action(family.face_name, family.font_type);
    set_scroll_bars();
    // Caps the map text at 30 characters.
    text_edit1.limit_text(30);
    // Listed in the order of edit_list_, so each edit shows its matching current value.
    const std::int32_t values[] = {current_size_, current_weight_, current_vertical_, current_horizontal_};
    for (std::size_t i = 0; i < edit_list_.size(); ++i) edit_list_[i]->set_text(std::to_string(values[i]));
    show_previously_entered_info();
    // Behaves like a selection change in the font list, so the display font and prepared text get
    // rebuilt from the controls just loaded.
    notify(text_list1, 0);
}

void TEXT_DIALOG::action(const std::string& face_name, int font_type) {
    guarded("action", [&] {
        // Any family whose type is not the outline type is left out of the list.
        if (font_type != truetype_font_type) return;
        std::vector<std::string> listed;
        for (int i = 0; i < text_list1.count(); ++i) listed.push_back(text_list1.entry_text(i));
        // A face that is already listed is skipped, so repeated enumeration adds nothing twice.
        if (has_string(listed, face_name)) return;
        // The list keeps its entries sorted.
        const auto at = std::lower_bound(listed.begin(), listed.end(), face_name);
        // lower_bound needs the entries sorted, and inserting here keeps them so. For example,
        // with Arial and Verdana listed, Georgia gets index 1, between them.
        text_list1.insert(static_cast<int>(at - listed.begin()), face_name);
    });
}

// Linear search comparing whole strings exactly, so case must match.
bool TEXT_DIALOG::has_string(const std::vector<std::string>& strings, const std::string& s) {
    return std::find(strings.begin(), strings.end(), s) != strings.end();
}

// Always yields 16 colour references. For example, the chooser value 0x00FF8000 becomes
// 0x000080FF.
std::vector<std::int32_t> TEXT_DIALOG::color_list_to_custom_colors(const std::array<std::uint32_t, 16>& custom) {
    std::vector<std::int32_t> out;
    for (std::uint32_t c : custom) out.push_back(static_cast<std::int32_t>(swapped(c)));
    return out;
}

void TEXT_DIALOG::set_scroll_bars() {
    guarded("set_scroll_bars", [&] {
        for (std::size_t i = 0; i < scrollbar_list_.size(); ++i) {
            // Index i of spinner_ranges belongs to scroll bar i. For example, the weight bar is
            // limited to 400 through 700.
            scrollbar_list_[i]->set_range(spinner_ranges[i].minimum, spinner_ranges[i].maximum);
            scrollbar_list_[i]->set_page(1);
        }
    });
}

// Tries the given face, then the default face, then the first entry, and selects nothing if the
// list is empty. An empty face string therefore falls through to the default.
void TEXT_DIALOG::select_face(const std::string& face) {
    for (const std::string& wanted : {face, std::string(default_face)})
        for (int i = 0; i < text_list1.count(); ++i)
            if (text_list1.entry_text(i) == wanted) {
                text_list1.set_selection(i);
                return;
            }
    if (text_list1.count() > 0) text_list1.set_selection(0);
}

std::string TEXT_DIALOG::selected_face() const {
    const int s = text_list1.selection();
    return s < 0 ? std::string() : text_list1.entry_text(s);
}

void TEXT_DIALOG::show_previously_entered_info() {
    guarded("show_previously_entered_info", [&] {
        // Without a prepared text, both offsets are centred, so their edits and bars stay disabled
        // until a Center box is cleared.
        if (!map_text_) {
            select_face(default_face);
            text_check4.set_checked(true);
            text_check5.set_checked(true);
            for (Control* c : std::initializer_list<Control*>{&text_edit4, &text_scrollbar3, &text_edit5, &text_scrollbar4})
                c->enable(false);
            return;
        }
        const model::MAP_TEXT& t = *map_text_;
        text_list1.set_selection(-1);
        text_edit1.set_text(t.text());
        if (t.font()) {
            // When the text has no font, the size and weight edits keep whatever they showed
            // before.
            text_edit2.set_text(std::to_string(t.font()->size()));
            text_edit3.set_text(std::to_string(t.font()->weight()));
        }
        text_edit4.set_text(std::to_string(t.vertical()));
        text_edit5.set_text(std::to_string(t.horizontal()));
        text_check1.set_checked(t.font() && t.font()->italic());
        text_check2.set_checked(t.shade());
        // Heavy shade implies shade: the Shade box is forced on and locked, the same rule
        // heavy_shade_clicked applies.
        if (t.heavy_shade()) {
            text_check3.set_checked(true);
            text_check2.set_checked(true);
            text_check2.enable(false);
        } else {
            text_check3.set_checked(false);
            text_check2.enable(true);
        }
        text_check4.set_checked(t.center_vertical());
        text_edit4.enable(!t.center_vertical());
        text_scrollbar3.enable(!t.center_vertical());
        text_check5.set_checked(t.center_horizontal());
        text_edit5.enable(!t.center_horizontal());
        text_scrollbar4.enable(!t.center_horizontal());
        // A null colour or background in the text leaves the dialog's current one in place.
        if (t.color()) color_ = t.color();
        if (t.background()) background_ = t.background();
        select_face(t.font() ? t.font()->face_name() : std::string());
        rebuild_display_font();
        invalidate(true);
    });
}

void TEXT_DIALOG::rebuild_display_font() {
    // Size and weight are not applied here: height is fixed at 16 and weight 0 asks for the font's
    // default weight. Only face and italic follow the controls.
    display_font_ = create_font_indirect(log_font(selected_face(), 16, 0, text_check1.checked()));
}

void TEXT_DIALOG::rebuild_map_text(bool offset_spinner) {
    const std::string face = selected_face();
    // With no face or no text, map_text_ keeps its previous value, and the earlier text stays
    // prepared.
    if (face.empty() || text_edit1.text().empty()) return;
    const std::string string = text_edit1.text();
    const bool italic = text_check1.checked();
    // When called after an offset spinner change, measuring is skipped so the value just entered
    // is kept. A checked Center box otherwise overwrites its offset.
    if (!offset_spinner) {
        const Size extent = text_extent(string, face, current_size_, current_weight_, italic);
        if (text_check4.checked()) {
            // For example, text 20 pixels high gives 54 + half_tile_height, and the edit is
            // updated to show it.
            current_vertical_ = 64 - extent.height / 2 + half_tile_height;
            text_edit4.set_text(std::to_string(current_vertical_));
        }
        if (text_check5.checked()) {
            current_horizontal_ = 128 - extent.width / 2 + half_tile_width;
            text_edit5.set_text(std::to_string(current_horizontal_));
        }
    }
    // Builds a new record each time and rebinds map_text_, never changing the previous record in
    // place. The boolean arguments are shade, heavy shade, vertical centring and horizontal
    // centring, in that order.
    map_text_ = model::MAP_TEXT::make(model::STRING_8::make(string),
                                      model::FONT::make(model::STRING_8::make(face), current_size_, current_weight_, italic),
                                      current_vertical_, current_horizontal_, color_, background_, text_check2.checked(),
                                      text_check3.checked(), text_check4.checked(), text_check5.checked());
}

void TEXT_DIALOG::spinner_edit(std::size_t i) {
    const std::optional<std::int32_t> v = Spinners::whole_number(edit_list_[i]->text());
    ScrollBar& bar = *scrollbar_list_[i];
    // Text that is not a whole number, or that falls outside the bar's range, is ignored. The
    // stored value and prepared text stay as they were.
    if (!v || *v < bar.minimum() || *v > bar.maximum()) return;
    bar.set_position(*v);
    std::int32_t* const values[] = {&current_size_, &current_weight_, &current_vertical_, &current_horizontal_};
    *values[i] = bar.position();
    // The stored value is read back from the bar's position. Only indices 2 and 3, the offsets,
    // skip re-measuring.
    rebuild_map_text(i >= 2);
}

void TEXT_DIALOG::heavy_shade_clicked() {
    // Clearing heavy shade only unlocks Shade and leaves it checked.
    if (text_check3.checked()) {
        text_check2.set_checked(true);
        text_check2.enable(false);
    } else {
        text_check2.enable(true);
    }
    rebuild_map_text();
}

void TEXT_DIALOG::centre_clicked(CheckBox& box, EditBox& edit, ScrollBar& bar) {
    // A checked Center box disables its offset edit and bar. The rebuild then re-measures and
    // writes the centred offset into that edit.
    edit.enable(!box.checked());
    bar.enable(!box.checked());
    rebuild_map_text();
}

void TEXT_DIALOG::scrolled(ScrollBar& bar, int code) {
    const auto it = std::find(scrollbar_list_.begin(), scrollbar_list_.end(), &bar);
    // Only the four spinner bars are handled here; any other bar is ignored.
    if (it == scrollbar_list_.end()) return;
    const auto i = static_cast<std::size_t>(it - scrollbar_list_.begin());
    // The upper arrow raises the value; the weight moves in hundreds.
    if (code == scroll_code::line_up) {
        bar.set_position(bar.position() + 1);
        // Together with the +1 above, this moves the weight by 100, for example from 400 to 500.
        // At the maximum, the +99 is skipped.
        if (i == weight_bar && bar.position() < bar.maximum()) bar.set_position(bar.position() + 99);
    } else if (code == scroll_code::line_down) {
        bar.set_position(bar.position() - 1);
        if (i == weight_bar && bar.position() > bar.minimum()) bar.set_position(bar.position() - 99);
    }
    // Other scroll codes move nothing here, but the edit is still rewritten with the bar's
    // position.
    edit_list_[i]->set_text(std::to_string(bar.position()));
}

void TEXT_DIALOG::choose_color(model::Ref<model::KRO_COLOR_REF>& target) {
    const model::Ref<model::CAMPAIGN> c = campaign();
    ColorChooser request;
    request.owner = this;
    // The colour reference is converted to the chooser's byte order. Custom slots default to
    // white.
    request.initial = swapped(static_cast<std::uint32_t>(target->item()));
    request.custom_colors.fill(swapped(white));
    // The campaign's list is 1-based. At most 16 entries are copied, and a null entry leaves its
    // slot white.
    if (const auto& kept = c->text_color_list())
        for (std::int32_t i = 1; i <= std::min<std::int32_t>(kept->count(), 16); ++i)
            if (const auto& colour = kept->i_th(i))
                request.custom_colors[static_cast<std::size_t>(i - 1)] = swapped(static_cast<std::uint32_t>(colour->item()));
    const std::optional<ColorChoice> choice = platform::choose_color(request);
    // On cancel, the target is rebuilt from the initial colour, so it keeps its value but becomes
    // a new object.
    target = model::KRO_COLOR_REF::make(
        static_cast<std::int32_t>(swapped(choice ? choice->color : request.initial)));
    // The custom colours belong to the campaign, also after a cancel.
    auto list = model::LINKED_LIST<model::Ref<model::KRO_COLOR_REF>>::make();
    for (std::int32_t colour : color_list_to_custom_colors(choice ? choice->custom_colors : request.custom_colors))
        list->extend(model::KRO_COLOR_REF::make(colour));
    // The campaign's custom colour list is replaced, whether or not the chooser was cancelled.
    c->set_text_color_list(list);
    invalidate(true);
    rebuild_map_text();
}

void TEXT_DIALOG::set_resource_text() {
    guarded("set_resource_text", [&] {
        const model::Ref<model::CAMPAIGN> c = campaign();
        change_cursor_to_wait();
        // The labels record no undo step: an undo right after must not take
        // them away silently, so the history goes first.
        if (tools()) tools()->empty_history();
        const auto light_grey = model::KRO_COLOR_REF::make_rgb(211, 211, 211);
        const auto pale_grey = model::KRO_COLOR_REF::make_rgb(230, 230, 230);
        const auto black = model::KRO_COLOR_REF::make_rgb(0, 0, 0);
        const auto font = model::FONT::make(model::STRING_8::make(default_face), 16, 600, false);
        const auto& tiles = c->tile_map();
        const auto& resources = c->resource_map();
        const auto& texts = c->text_map();
        // Without any of the three maps, nothing is labelled. The failure is raised inside
        // guarded.
        if (!tiles || !resources || !texts) throw support::Failure("the campaign has no resource or text map");
        for (std::int32_t y = 0; y < tiles->height(); ++y)
            for (std::int32_t x = 0; x < tiles->width(); ++x) {
                const auto* r = dynamic_cast<const model::RESOURCE*>(resources->item_at(x, y).get());
                if (!r || r->name().empty()) continue;
                model::Ref<model::KRO_COLOR_REF> colour;
                // The resource id alone picks the label colour. Ids other than 0, 3, 4, 5 and 7
                // get no label.
                switch (r->id()) {
                    case 0:
                    case 3:
                    case 4:
                    case 7: colour = light_grey; break;
                    case 5: colour = pale_grey; break;
                    default: continue;
                }
                // A tile that already has a text is never overwritten.
                if (texts->item_at(x, y)) continue;
                const std::int32_t w = text_extent(r->name(), default_face, 16, 600, false).width;
                // The label is shaded and heavily shaded, with vertical offset 122, and centred
                // horizontally on its tile. For example, a name 60 pixels wide gets
                // half_tile_width + 68.
                const auto label =
                    model::MAP_TEXT::make(model::STRING_8::make(r->name()), font, 122, half_tile_width + 128 - w / 2,
                                          colour, black, true, true, false, true);
                // Every label shares the same font record, so each tile gets a deep copy as its
                // own label.
                texts->put_at(model::deep_copy(label), x, y);
            }
        // Recentres the map on the campaign's centre position, when the campaign has one.
        if (tools() && c->center_position()) tools()->center_map_on_map_position(*c->center_position(), true);
        change_cursor_to_default();
    });
}

Rect TEXT_DIALOG::color_swatch_rectangle() const {
    const Rect b = text_button1.rect();
    // Runs from the left edge of the horizontal offset edit to the button's left edge plus the
    // text edit's width. It spans the button's height, so each swatch sits beside its button.
    return {text_edit5.rect().left, b.top, b.left + text_edit1.rect().width(), b.bottom};
}

Rect TEXT_DIALOG::background_swatch_rectangle() const {
    const Rect b = text_button2.rect();
    return {text_edit5.rect().left, b.top, b.left + text_edit1.rect().width(), b.bottom};
}

void TEXT_DIALOG::paint() {
    const Size size = client_size();
    if (size.width <= 0 || size.height <= 0) return;
    // The whole client area is drawn off screen and shown in one copy at the end.
    auto picture = std::make_shared<PixelBuffer>(size.width, size.height, PixelFormat::xrgb8888);
    const std::unique_ptr<DeviceContext> dc = DeviceContext::on_buffer(picture);
    const std::uint32_t bg = Window::background();
    // Window::background() is read as 0x00RRGGBB and split into a colour reference for the brush.
    dc->fill_rect(client_rect(), create_solid_brush(colorref((bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF)));
    const std::pair<Rect, std::int32_t> swatches[] = {{color_swatch_rectangle(), color_->item()},
                                                      {background_swatch_rectangle(), background_->item()}};
    for (const auto& [r, colour] : swatches) {
        // The swatch values are already colour references, so they need no byte swap.
        dc->fill_rect(r, create_solid_brush(static_cast<COLORREF>(colour)));
        // A sunken border: shadow above and left, light below and right.
        const PenHandle shadow = create_pen(PS_SOLID, 1, colorref(160, 160, 160));
        const PenHandle light = create_pen(PS_SOLID, 1, colorref(255, 255, 255));
        const PenHandle previous = dc->select_pen(shadow);
        dc->move_to(r.left, r.bottom - 1);
        dc->line_to(r.left, r.top);
        dc->line_to(r.right, r.top);
        dc->select_pen(light);
        dc->move_to(r.right - 1, r.top + 1);
        dc->line_to(r.right - 1, r.bottom - 1);
        dc->line_to(r.left, r.bottom - 1);
        dc->select_pen(previous);
    }
    // Shown when the paint ends.
    client_image().copy_from(picture->view(), {0, 0});
}

}  // namespace dialogs
