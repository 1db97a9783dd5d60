/*
 * Lays out dialog template 132 and wires its controls for the import and export dialogs.
 * add_column stacks one group box with one check box per listed campaign part, and the template
 * sets three such columns side by side with the note, Select All and OK below them. labels() pairs
 * control ids with text keys, and the constructor keeps a pointer to each part's check box in slot
 * box - 1, which box(n) reads after checking n.
 */
#include "dialogs/parts/import_export_form.hpp"

#include <vector>

#include "support/failure.hpp"

namespace dialogs {

using namespace platform;

namespace {

// The boxes of each group, top to bottom as the dialog shows them.
constexpr int map_column[] = {1, 2, 3, 30, 31, 4, 35, 34, 5, 6};
// Seventeen boxes, the most of any column; every group box is made tall enough for seventeen rows,
// so the three columns line up.
constexpr int country_column[] = {7, 39, 40, 9, 8, 41, 10, 11, 12, 38, 13, 14, 15, 16, 17, 18, 19};
constexpr int general_column[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33, 36, 37};

// Wide enough for the longest label and its unavailable mark in the font the
// dialogs are shown in.
constexpr int column_width = 124;
constexpr int row_height = 11;

template <std::size_t N>
void add_column(std::vector<ControlTemplate>& controls, int group_id, const char* caption, int x,
                const int (&boxes)[N]) {
    // Height 16 + 11 * 17 = 203 for every group, whatever its own count of boxes; the width leaves
    // 6 units between neighbouring columns.
    controls.push_back(group_box(group_id, caption, x, 7, column_width - 6, 16 + row_height * 17));
    int y = 19;
    for (int n : boxes) {
        const CampaignPart& p = campaign_part(n);
        // Inset 6 from the group's left edge and 106 wide, so each box ends 6 inside the 118-wide
        // group.
        controls.push_back(check_box(p.control_id, std::string(p.caption), x + 6, y, column_width - 18, 10));
        y += row_height;
    }
}

std::vector<std::pair<int, std::string>> labels() {
    std::vector<std::pair<int, std::string>> out{{3301, "#IMPORT_EXPORT_TEXT_1="},
                                                 {3302, "#IMPORT_EXPORT_TEXT_2="},
                                                 {3303, "#IMPORT_EXPORT_TEXT_3="},
                                                 {ImportExportForm::note_id, "#IMPORT_EXPORT_TEXT_4="}};
    for (const CampaignPart& p : campaign_parts()) out.emplace_back(p.control_id, std::string(p.label_key));
    out.emplace_back(1, "#OK=");
    out.emplace_back(ImportExportForm::select_all_id, "#IMPORT_EXPORT_TEXT_SELECT_ALL=");
    return out;
}

}  // namespace

DialogTemplate ImportExportForm::dialog_template_132() {
    std::vector<ControlTemplate> controls;
    add_column(controls, 3301, "Map Layers", 7, map_column);
    add_column(controls, 3302, "Country Data", 7 + column_width, country_column);
    add_column(controls, 3303, "General", 7 + 2 * column_width, general_column);
    // 216: the bottom of the groups (7 + 203) plus a gap of 6; the buttons start here and the note
    // 3 lower.
    const int bottom = 7 + 16 + row_height * 17 + 6;
    controls.push_back(static_text(note_id, "* Unavailable", 7, bottom + 3, 100, 10));
    // With 3 * column_width = 372, Select All spans 260 to 310 and OK 316 to 366, inside a form
    // 380 wide and 236 high.
    controls.push_back(push_button(select_all_id, "Select All", 3 * column_width - 112, bottom, 50, 14));
    controls.push_back(push_button(1, "OK", 3 * column_width - 56, bottom, 50, 14, control_style::default_button));
    return form_template(template_id, "Import", 3 * column_width + 8, bottom + 20, std::move(controls));
}

ImportExportForm::ImportExportForm(Window* parent, DialogContext& context, std::string class_name,
                                   std::string caption_key)
    : DialogForm(parent, context, {dialog_template_132(), std::move(class_name), std::move(caption_key), labels()}) {
    for (const CampaignPart& p : campaign_parts()) {
        CheckBox& box = from_template(p.control_id);
        // Slots are indexed by the part's box number minus one, so box 1 lands in slot 0.
        boxes_[static_cast<std::size_t>(p.box - 1)] = &box;
    }
}

CheckBox& ImportExportForm::box(int n) const {
    // Numbers outside 1 to part_count throw instead of reading past the array.
    if (n < 1 || n > part_count) throw support::Failure("there is no box " + std::to_string(n));
    return *boxes_[static_cast<std::size_t>(n - 1)];
}

void ImportExportForm::fill() { import_export_data_static4.show(false); }

void ImportExportForm::mark_unavailable(int n) {
    CheckBox& b = box(n);
    b.enable(false);
    b.set_text(b.text() + "*");
    import_export_data_static4.show(true);
}

PartTransfer& ImportExportForm::transfer() const {
    if (!context().parts) throw support::Failure(class_name() + " has no folder to work in");
    return *context().parts;
}

}  // namespace dialogs
