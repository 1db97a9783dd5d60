// The export dialog: writes the ticked parts of the open campaign into the
// folder the Export command chose, each part to its own file. Exporting
// never changes the campaign. A part that cannot be written is reported (a
// log line and an error box naming the file); the parts written before it
// stay, and the program goes on.
#pragma once

#include <string>

#include "dialogs/parts/import_export_form.hpp"

namespace dialogs {

class EXPORT_DATA_DIALOG : public ImportExportForm {
public:
    EXPORT_DATA_DIALOG(platform::Window* parent, DialogContext& context);

    const std::string& export_path() const { return export_path_; }

protected:
    void fill() override;
    void apply() override;

private:
    std::string export_path_;
};

}  // namespace dialogs
