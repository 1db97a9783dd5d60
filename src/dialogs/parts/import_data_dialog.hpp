// The import dialog: offers the parts that the folder chosen by the Import
// command really holds, keeps every ticked map part of the open campaign's
// size, and on OK puts the ticked parts into the campaign (part_import.hpp).
//
// At each showing the availability check reads every part file present:
// a part whose file is missing (names compare case-sensitively), unreadable,
// of another root type, or incomplete is marked unavailable. The status,
// capitals and industrial-centre parts are offered only with the flags part.
//
// On OK every ticked file is read again and checked (type, counts, and for
// the map parts the campaign's size) before anything changes: a file
// replaced or removed since the dialog was set up is reported, its box
// refused, and the campaign stays as it was. So is a part holding a value
// that the check at the door refuses (campaign_files/door_checks.hpp): the
// box names the field. Should a step of the import still fail on what a
// file holds, the campaign goes back to what it was and the failing part is
// named.
#pragma once

#include <map>
#include <string>

#include "dialogs/parts/import_export_form.hpp"
#include "model/records/map_position.hpp"

namespace dialogs {

class IMPORT_DATA_DIALOG : public ImportExportForm {
public:
    IMPORT_DATA_DIALOG(platform::Window* parent, DialogContext& context);

    const std::string& import_path() const { return import_path_; }
    // The campaign's centre position object when the dialog was set up; the
    // Import command compares it with the campaign's after the dialog.
    const model::Ref<model::MAP_POSITION>& old_center_position() const { return old_center_position_; }

    // Disables and marks every part the folder does not offer.
    void verify_integrity_of_import_data();

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void prepare_ok() override;
    void apply() override;

private:
    enum class Fit { same_size, other_size, unreadable };
    // Reads a map part's file and compares its size with the campaign's map.
    Fit examine(int n, std::int32_t& width, std::int32_t& height) const;
    // Refuses a ticked map box that does not fit: the size message (when
    // asked), then the box unticked and disabled.
    void refuse_map_box(int n, Fit fit, std::int32_t width, std::int32_t height, bool show_message);
    void select_all();
    void examine_ticked_map_boxes();
    // Reads every ticked part; false (after its message) at the first that
    // can not be taken.
    bool ticked_parts_readable();
    bool parts_pass_the_door();
    void size_message(std::int32_t width, std::int32_t height);
    // The part's failure box: the part's label, what is wrong (empty, or a
    // sentence and two blanks) and that the part cannot be imported.
    void part_failure_box(int n, const std::string& detail);
    // The failure box, then the box unticked and marked unavailable.
    void refuse_part(int n, const std::string& detail);

    std::string import_path_;
    model::Ref<model::MAP_POSITION> old_center_position_;
    std::map<int, model::Ref<model::Object>> roots_;
};

}  // namespace dialogs
