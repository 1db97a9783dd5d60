// The Save refusals that are the designer's to mend rather than faults of
// the editor: the texts (localisation keys) of the warnings Save gives about
// the campaign's design. The generators fail a case on any other refusal.
#pragma once

namespace editing_test {

inline constexpr const char* design_warning_keys[] = {
    "#COUNTRY_CAPITAL_WARNING=",  // a country with land but no capital
    "#SCRIPT_ERROR_PART_1=",      // an AI or event script that fails its check, not wiped
};

}  // namespace editing_test
