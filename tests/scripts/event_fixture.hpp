// The event script fixtures of tests/data/scripts/event, and variants of
// them with a few lines replaced, written to the test's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/event/annexation_script.hpp"
#include "scripts/event/belligerence_script.hpp"
#include "scripts/event/decision_script.hpp"
#include "scripts/event/popup_script.hpp"
#include "scripts/event/surrender_2_script.hpp"
#include "scripts/event/territory_script.hpp"
#include "scripts/event/victory_script.hpp"
#include "scripts/event/war_entry_script.hpp"
#include "scripts/frame/kind_registry.hpp"
#include "scripts/fake_host.hpp"
#include "scripts/frame/script_object.hpp"
#include "scripts/script_kinds.hpp"
#include "support/files.hpp"
#include "support/text.hpp"

namespace scripts::testing {

inline std::string event_fixture(const std::string& name) {
    return std::string(HARKMOOR_TEST_DATA) + "/scripts/event/" + name + ".txt";
}

// The event kind of a fixture's name ("war_entry" for "war_entry_valid"),
// found in the program's registry by its file name.
inline const ScriptKind& kind_of(const std::string& name) {
    for (const RegisteredKind& k : script_kinds().family(ScriptFamily::event))
        if (k.kind && k.file_name == name + ".txt") return *k.kind;
    throw std::logic_error("no kind " + name);
}

// One replaced line: the first line of the block that begins with `line`
// becomes `by` (no line at all when `by` is none).
struct Edit {
    std::int32_t block;
    std::string line;
    std::optional<std::string> by;
};

// The text with every line end written as CR LF, as a rewrite of a script
// file leaves it (the fixtures end their lines in LF).
inline std::string with_crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The text with the edits made; an edit whose line is not found is a fault
// of the test.
inline std::string edited(const std::string& text, const std::vector<Edit>& edits) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (const Edit& e : edits) {
        std::int32_t block = 0;
        bool done = false;
        for (std::size_t i = 0; i < lines.size() && !done; ++i) {
            if (support::trim(lines[i]) == "{") ++block;
            if (block == e.block && lines[i].starts_with(e.line)) {
                if (e.by)
                    lines[i] = *e.by;
                else
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                done = true;
            }
        }
        if (!done) throw std::logic_error("no line " + e.line + " in block " + std::to_string(e.block));
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The fixture with the edits made, as a file of the given name.
inline std::string variant_file(const std::string& fixture, const std::vector<Edit>& edits,
                                const std::string& file_name = "variant.txt") {
    const std::string path = ::testing::TempDir() + file_name;
    support::write_file_replacing(path, edited(support::read_file_bytes(event_fixture(fixture)), edits));
    return path;
}

// A row of a check table: the edits that turn a kind's valid fixture into a
// file whose check must report `message` first, in block `block`.
struct ErrorCase {
    const char* kind;
    std::vector<Edit> edits;
    std::int32_t block;   // of the error
    std::string message;  // between the block's ")\t" and the closing tab
};

// What a failing row shows: the kind and its edits.
inline std::string edits_trace(const std::string& kind, const std::vector<Edit>& edits) {
    std::string trace = kind;
    for (const Edit& e : edits) trace += " | " + std::to_string(e.block) + ": " + e.by.value_or("(removed)");
    return trace;
}

// Sets up the test map of a table's rows beyond the fake host's own.
using HostSetUp = std::function<void(FakeHost&)>;

// Each row's file fails its check with the row's error first; each row is
// checked on a fresh host, set up by `set_up`.
inline void expect_first_errors(const std::vector<ErrorCase>& cases, const HostSetUp& set_up = {}) {
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(edits_trace(c.kind, c.edits));
        FakeHost host;
        if (set_up) set_up(host);
        ScriptObject script(kind_of(c.kind));
        EXPECT_FALSE(script.verify(host, variant_file(std::string(c.kind) + "_valid", c.edits)));
        EXPECT_EQ(script.last_error_string().value_or(""),
                  script.kind().event_prefix + std::to_string(c.block) + ")\t" + c.message + "\t");
    }
}

// Each row's file (a kind's valid fixture with the edits made) passes its
// check, on a fresh host set up by `set_up`.
inline void expect_passes(const std::vector<std::pair<const char*, std::vector<Edit>>>& rows,
                          const HostSetUp& set_up = {}) {
    for (const auto& [kind, edits] : rows) {
        SCOPED_TRACE(edits_trace(kind, edits));
        FakeHost host;
        if (set_up) set_up(host);
        ScriptObject script(kind_of(kind));
        EXPECT_TRUE(script.verify(host, variant_file(std::string(kind) + "_valid", edits)))
            << script.last_error_string().value_or("");
    }
}

}  // namespace scripts::testing
