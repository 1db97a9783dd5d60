/*
 * Builds each result-name table once, on first use, as a function-local static, and answers names
 * from them. A caller reaches the sound table or the display table directly, or both through
 * failure_result_name, which asks them in a fixed order and falls back to one constant text.
 */
#include "platform/direct_x_error_messages.hpp"

namespace platform {

// The answer is a reference, so an unknown code gets a static empty string that outlives every
// caller rather than a temporary.
const std::string& ErrorMessageTable::item(HRESULT code) const {
    static const std::string none;
    const auto found = items_.find(code);
    return found == items_.end() ? none : found->second;
}

const ErrorMessageTable& DIRECT_DRAW_ERROR_MESSAGES::error_message_table() {
    // C++ runs this initialiser once even when several threads make the first call together;
    // reserving the source list's size avoids rehashing while the entries go in.
    static const ErrorMessageTable table = [] {
        ErrorMessageTable t(direct_draw_result_names.size());
        for (const auto& entry : direct_draw_result_names) t.put(entry.code, std::string(entry.name));
        return t;
    }();
    return table;
}

const ErrorMessageTable& DIRECT_SOUND_ERROR_MESSAGES::error_message_table() {
    static const ErrorMessageTable table = [] {
        struct Entry {
            const char* name;
            std::uint32_t code;
        };
        static constexpr Entry entries[] = {
            {"ds_ok", 0},
            {"dserr_allocated", 0x8878000A},
            {"dserr_controlunavail", 0x8878001E},
            {"dserr_invalidparam", 0x80070057},
            {"dserr_invalidcall", 0x88780032},
            {"dserr_generic", 0x80004005},
            {"dserr_priolevelneeded", 0x88780046},
            {"dserr_outofmemory", 7},
            {"dserr_badformat", 0x88780064},
            {"dserr_unsupported", 0x80004001},
            {"dserr_nodriver", 0x88780078},
            {"dserr_alreadyinitialized", 0x88780082},
            {"dserr_bufferlost", 0x88780096},
            {"dserr_otherapphasprio", 0x887800A0},
            {"dserr_uninitialized", 0x887800AA},
            {"dserr_nointerface", 430},
        };
        // Sixteen is the number of entries listed above.
        ErrorMessageTable t(16);
        // The codes are held unsigned so the hexadecimal literals fit; the cast gives them the key
        // type of the table.
        for (const Entry& e : entries) t.put(static_cast<HRESULT>(e.code), e.name);
        return t;
    }();
    return table;
}

const std::string& failure_result_name(HRESULT code) {
    static const std::string unspecified = "Unspecified Errors";
    // The braced list fixes the order of the search. `has` is checked first, so `item` never
    // returns its empty fallback here.
    for (const ErrorMessageTable* table :
         {&DIRECT_SOUND_ERROR_MESSAGES::error_message_table(), &DIRECT_DRAW_ERROR_MESSAGES::error_message_table()})
        if (table->has(code)) return table->item(code);
    return unspecified;
}

}  // namespace platform
