// The map text dialog: the fading window beside the map while texts are
// edited. It keeps one prepared text, made again from its controls after
// every change, which a click on the map in the text layer places (a copy of
// it; no prepared text clears the tile's text). A text picked up from the map
// is loaded into it to be changed and placed again.
//
// It writes the campaign in two places only: "Set Default Resource Text"
// labels every named port, village, city, fortress and capital that has no
// text yet, and every use of the colour chooser keeps the chooser's 16
// custom colours in the campaign.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/framework/modeless_form.hpp"
#include "model/records/map_text.hpp"
#include "platform/gdi.hpp"

namespace dialogs {

class TEXT_DIALOG : public ModelessForm {
public:
    static constexpr int template_id = 145;
    static platform::DialogTemplate dialog_template_145();

    TEXT_DIALOG(platform::Window* parent, DialogContext& context);

    platform::ListBox& text_list1;
    platform::ScrollBar& text_scrollbar1;
    platform::ScrollBar& text_scrollbar2;
    platform::ScrollBar& text_scrollbar3;
    platform::ScrollBar& text_scrollbar4;
    platform::CheckBox& text_check1;
    platform::CheckBox& text_check2;
    platform::CheckBox& text_check3;
    platform::CheckBox& text_check4;
    platform::CheckBox& text_check5;
    platform::EditBox& text_edit1;
    platform::EditBox& text_edit2;
    platform::EditBox& text_edit3;
    platform::EditBox& text_edit4;
    platform::EditBox& text_edit5;
    platform::PushButton& text_button1;
    platform::PushButton& text_button2;
    platform::PushButton& text_button3;

    // Creates and shows the window, then prepares the given text (null for
    // none).
    void activate_dialog(const model::Ref<model::MAP_TEXT>& text);
    void set_map_text(const model::Ref<model::MAP_TEXT>& text) { map_text_ = text; }
    // The prepared text into the controls, or the defaults without one.
    void show_previously_entered_info();
    void set_scroll_bars();
    void set_resource_text();
    // One font family of the enumeration: an outline family not listed yet
    // joins the list in its sorted place.
    void action(const std::string& face_name, int font_type);
    static bool has_string(const std::vector<std::string>& strings, const std::string& s);
    static std::vector<std::int32_t> color_list_to_custom_colors(const std::array<std::uint32_t, 16>& custom_colors);

    // The prepared text (null before one was made).
    const model::Ref<model::MAP_TEXT>& map_text() const { return map_text_; }
    std::int32_t current_size() const { return current_size_; }
    std::int32_t current_weight() const { return current_weight_; }
    std::int32_t current_vertical() const { return current_vertical_; }
    std::int32_t current_horizontal() const { return current_horizontal_; }
    // Colour references (0x00BBGGRR).
    std::int32_t color() const { return color_->item(); }
    std::int32_t background() const { return background_->item(); }
    const platform::FontHandle& display_font() const { return display_font_; }
    platform::Rect color_swatch_rectangle() const;
    platform::Rect background_swatch_rectangle() const;

    // The pixel size of a text as the text layer draws it in a font.
    static platform::Size text_extent(std::string_view text, const std::string& face, std::int32_t height,
                                      std::int32_t weight, bool italic);

protected:
    void fill() override;
    void scrolled(platform::ScrollBar& bar, int code) override;
    void paint() override;

private:
    // Rebuilds the prepared text; after a spinner change of the vertical or
    // horizontal value the centring is not measured again.
    void rebuild_map_text(bool offset_spinner = false);
    void rebuild_display_font();
    void spinner_edit(std::size_t i);
    void heavy_shade_clicked();
    void centre_clicked(platform::CheckBox& box, platform::EditBox& edit, platform::ScrollBar& bar);
    void choose_color(model::Ref<model::KRO_COLOR_REF>& target);
    void select_face(const std::string& face);
    std::string selected_face() const;

    std::array<platform::EditBox*, 4> edit_list_;
    std::array<platform::ScrollBar*, 4> scrollbar_list_;
    platform::FontHandle display_font_;
    model::Ref<model::KRO_COLOR_REF> color_;
    model::Ref<model::KRO_COLOR_REF> background_;
    model::Ref<model::MAP_TEXT> map_text_;
    std::int32_t current_size_ = 16;
    std::int32_t current_weight_ = 400;
    std::int32_t current_vertical_ = 0;
    std::int32_t current_horizontal_ = 0;
};

}  // namespace dialogs
