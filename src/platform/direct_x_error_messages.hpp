// The names of DirectDraw and DirectSound results, as the failure logs print
// them ("dderr_surfacelost").
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/dd_results.hpp"

namespace platform {

// A fixed table from result code to name; a code inserted twice keeps its
// first name.
class ErrorMessageTable {
public:
    explicit ErrorMessageTable(std::size_t room) { items_.reserve(room); }
    void put(HRESULT code, std::string name) { items_.try_emplace(code, std::move(name)); }
    bool has(HRESULT code) const { return items_.count(code) != 0; }
    // The name of a code; ask `has` first (an unknown code gives "").
    const std::string& item(HRESULT code) const;
    std::size_t count() const { return items_.size(); }

private:
    std::unordered_map<HRESULT, std::string> items_;
};

struct DIRECT_DRAW_ERROR_MESSAGES {
    static const ErrorMessageTable& error_message_table();
};

struct DIRECT_SOUND_ERROR_MESSAGES {
    static const ErrorMessageTable& error_message_table();
};

// The name under which the fatal error log reports a failed call's result:
// the sound table's name when it has the code (it is asked first, so
// 0x80004005 reads "dserr_generic"), else the display table's, else
// "Unspecified Errors".
const std::string& failure_result_name(HRESULT code);

}  // namespace platform
