// Script files for the tests of the script checks: their modification
// times, a plan that passes and a file that fails.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shell/temp_folder.hpp"

namespace campaign_files::testing {

inline void set_time(const TempFolder& t, const std::string& relative, std::int64_t seconds) {
    timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, t.host(relative).c_str(), times, 0), 0) << relative;
}

// A garrison plan that passes on a map of at least 8 by 8 tiles with a city
// at (2, 2).
inline std::string garrison_plan(const std::string& name, const std::string& country = "5") {
    return "{\n#NAME= " + name + "\n#POPUP= Hold\n#FLAG= 1\n#TYPE= 0\n#COUNTRY_ID= " + country +
           "\n#TRIGGER= 50\n#LEVEL= 2\n#GOAL_POSITION= 3,3\n#DATE= 1939/9/1\n#FRIENDLY_POSITION=\n"
           "#VARIABLE_CONDITION= 5 [1] [50] [0]\n#TACTICAL_CONDITION= 2,2 [0]\n#ACTIVATE_POSITION= 5,6 [0, 3] [1, 5] [2]\n"
           "#CANCEL_POSITION= 6,7 [5, 1] [-3, 2] [1]\n#GV= 3[10,20]\n#LINK= 7[1]\n}\n";
}

// A script whose braces do not pair up: every kind fails it.
inline const std::string unmatched_brace = "{\n#NAME= Broken\n";

}  // namespace campaign_files::testing
