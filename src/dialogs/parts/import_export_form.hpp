// What the export and the import dialog share: template 132 with one check
// box per campaign part in three groups (map layers, country data, general),
// the select-all button, the note on unavailable parts and OK; their labels;
// and the marking of a part as unavailable.
#pragma once

#include <array>
#include <string>

#include "dialogs/parts/campaign_parts.hpp"
#include "dialogs/framework/dialog_form.hpp"

namespace dialogs {

class ImportExportForm : public DialogForm {
public:
    static constexpr int template_id = 132;
    static constexpr int select_all_id = 3331;
    static constexpr int note_id = 3304;
    static platform::DialogTemplate dialog_template_132();

    // Box n (1 to 41): `import_export_data_check` n.
    platform::CheckBox& box(int n) const;
    bool ticked(int n) const { return box(n).checked(); }

    platform::PushButton& id_ok = from_template(1);
    platform::PushButton& import_export_data_button1 = from_template(select_all_id);
    platform::GroupBox& import_export_data_static1 = from_template(3301);
    platform::GroupBox& import_export_data_static2 = from_template(3302);
    platform::GroupBox& import_export_data_static3 = from_template(3303);
    platform::StaticText& import_export_data_static4 = from_template(note_id);

protected:
    ImportExportForm(platform::Window* parent, DialogContext& context, std::string class_name,
                     std::string caption_key);

    // Hides the note (every showing starts with it hidden).
    void fill() override;
    // The part can not be taken: its box is disabled, a "*" follows its
    // label, and the note that explains the mark is shown.
    void mark_unavailable(int n);
    PartTransfer& transfer() const;

private:
    std::array<platform::CheckBox*, part_count> boxes_{};
};

}  // namespace dialogs
