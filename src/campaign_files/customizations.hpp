// A campaign's own bitmaps and texts, switched on in its campaign.ini, and
// the campaign file names that the user's editor.ini protects.
#pragma once

#include <string>

#include "campaign_files/context.hpp"
#include "texts/title_and_bitmap_path.hpp"

namespace campaign_files {

// Applies the customisations of a campaign folder (a path ending with a
// backslash) after the program's own bitmaps and texts were restored:
//   - "#CUSTOM_BITMAPS=" on: every "*.bmp" of the folder's "Bitmaps" that
//     has the name of a program bitmap replaces that bitmap's path;
//   - "#CUSTOM_LOCALIZATION=" on: the folder's "localization.txt", when
//     present, overlays the texts.
// A switch is on when its value truncated toward zero is 1. A campaign.ini
// that is missing or fails its check gives a warning and customises nothing.
// A failure while customising is reported under "set_customizations"; the
// program goes on.
void set_customizations(const CampaignFilesContext& context, texts::TitleAndBitmapPath& bitmaps,
                        const std::string& campaign_folder);

// Whether editor.ini (in the execution path) protects the file name (a full
// path or a bare name): some line holds "#PROTECTED=" followed by exactly the
// name's part after its last separator, blanks around it allowed. Throws
// support::Failure when editor.ini cannot be read.
bool protected_name(const CampaignFolders& folders, const std::string& file_name);

// The same, reporting a failure under "protected_name" and answering false.
bool protected_name(const CampaignFilesContext& context, const std::string& file_name);

}  // namespace campaign_files
