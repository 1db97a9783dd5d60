// The 41 parts of a campaign that can be exported to a folder of part files
// and imported back: one table, walked by the export and import dialogs, the
// availability check, the size check and the import.
//
// A part is one stored object graph in a file of a fixed name: a layer map
// (written in the independent form, like a campaign file), one kind of
// per-country data (a list of 65 entries, one per country id 1 to 65), or a
// campaign rule table or record (both in the general form).
//
// A file read back is trusted only as far as `usable` says: its root has the
// part's type (a derived type counts), and the entries and counts the import
// relies on are all there. Every entry of a per-country list is looked at,
// not only the first, so the import never reads past an entry or through a
// missing one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "campaign_files/door_checks.hpp"
#include "model/records/campaign.hpp"
#include "model/type_info.hpp"

namespace dialogs {

enum class PartGroup { map, country, general };

class PartImport;

struct CampaignPart {
    int box = 0;  // 1 to 41
    int control_id = 0;
    std::string_view label_key;  // "#IMPORT_EXPORT_TEXT_5="
    std::string_view caption;    // the template's own caption, "Tile Map"
    std::string_view file_name;  // "tile_map.dat"
    PartGroup group = PartGroup::map;
    // The root type a reader must find.
    model::TypeGetter root_type = nullptr;
    // The graph written for the part: the campaign's own object or new
    // export records made from it. Writing changes nothing.
    model::Ref<model::Object> (*build)(const model::CAMPAIGN& campaign) = nullptr;
    // Further conditions on a root of the right type (counts, entries).
    bool (*complete)(const model::Object& root) = nullptr;
    // Puts a usable root into the campaign.
    void (*install)(PartImport& import, const model::Ref<model::Object>& root) = nullptr;
    // The campaign's field the root stands for (for a per-country part, each
    // entry for that field of its country), whose rows of the check at the
    // door the root must meet; none for a part of several fields.
    model::TypeGetter field_class = nullptr;
    std::string_view field_attribute;

    bool is_map() const { return group == PartGroup::map; }
};

inline constexpr int part_count = 41;
inline constexpr int countries_in_parts = 65;

const std::array<CampaignPart, part_count>& campaign_parts();
// The part of a box number, 1 to 41.
const CampaignPart& campaign_part(int box);

// The boxes in the order the export writes them, the order the import
// dialog's availability check examines them, and the order the map boxes
// are examined against the campaign's map size.
extern const std::array<int, part_count> export_order;
extern const std::array<int, part_count> availability_order;
extern const std::array<int, 10> map_examination_order;

// The path of a part's file in a folder (folder, a backslash, the name).
std::string part_path(const std::string& folder, const CampaignPart& part);

// Whether a root read from a file is the part: of its root type, and
// complete.
bool usable(const CampaignPart& part, const model::Ref<model::Object>& root);
// What the parts ticked for one import are measured against: the campaign
// as it will be after the import, of the map size given, with the weather
// zones of `imported_zones` (the root of the weather zones part, when it is
// imported too) or else its own.
campaign_files::DoorBounds import_bounds(const model::CAMPAIGN& campaign, std::int32_t map_width,
                                         std::int32_t map_height, const model::Object* imported_zones);
// The check at the door for a usable root of the part that goes into
// `campaign`: the rows of the campaign field it stands for and those of the
// graph below it; zones imported without a weather map also against the
// campaign's own weather map.
std::optional<campaign_files::DoorFault> part_door_fault(const CampaignPart& part, const model::Object& root,
                                                         const campaign_files::DoorBounds& bounds,
                                                         const model::CAMPAIGN& campaign, bool weather_map_imported);

// Reads the part's file; the root when usable, none otherwise (a missing,
// refused or damaged file, another root type, a wrong count).
model::Ref<model::Object> read_part(const std::string& folder, const CampaignPart& part);
// The width and height of a map part's root.
std::optional<std::pair<std::int32_t, std::int32_t>> map_size(const model::Object& root);

// Writes one part of the campaign into the folder through a temporary file
// (map parts in the independent form, the others in the general form).
// Answers why it failed, or none when the file now holds the part. An empty
// folder name is no folder: nothing is read from or written to it.
std::optional<std::string> write_part(const model::CAMPAIGN& campaign, const std::string& folder,
                                      const CampaignPart& part);

// Writes the parts of these boxes, in this order, as one safe write of
// several files (the disk is waited for once, not once per file). The end
// is as if each were written with write_part in turn, stopping at the first
// failure: the parts before it hold the campaign's, that one and those after
// it are as they were. The box that failed and why, or none.
struct PartFailure {
    int box = 0;
    std::string reason;
};
std::optional<PartFailure> write_parts(const model::CAMPAIGN& campaign, const std::string& folder,
                                       std::span<const int> boxes);

// The names of the entries of a folder; none for a folder that cannot be
// listed.
std::vector<std::string> folder_entries(const std::string& folder);

// Which parts a folder offers, by box (index box - 1): the part's file is in
// the folder under its exact name (upper and lower case distinct) and holds
// a usable root; the status, capitals and industrial-centre parts only
// together with the flags part. Every file present is read once, several at
// a time; the answer, and an error thrown, are those of reading them one
// after another in the dialog's order.
std::array<bool, part_count> available_parts(const std::string& folder);

// Whether a folder offers something to import: it has entries, and the file
// of at least one part whose presence counts (every part but those of boxes
// 16, 19, 26, 28, 29, 32, 33 and 36 to 41, which do not make a folder worth
// importing on their own). The Import command shows the dialog only for such
// a folder.
bool folder_offers_import(const std::string& folder);

}  // namespace dialogs
