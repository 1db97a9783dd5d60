/*
 * Checks or loads one script file for a ScriptKind, and wraps each run so that the host's
 * progress_ended is called however the run ends. The check reads the text, builds a block table
 * through the brace check, indexes the blocks with the kind's keywords, then runs every phase over
 * every block and stops at the first failure, writing its message to last_error. The load scans
 * the blocks the same way, builds one record per block through the kind's loader and hands the
 * whole set to replace_list. Both report progress through a callback that joins the kind's
 * localised title, the operation and the current line or block number.
 */
#include "scripts/frame/engine.hpp"

#include <stdexcept>
#include <type_traits>

#include "scripts/frame/loaders.hpp"
#include "scripts/frame/messages.hpp"

namespace scripts {

namespace {

// Runs one check or load and tells the host when it ends, however it ends.
template <class Operation>
auto ending_progress(ScriptHost& host, Operation&& operation) {
    // Normal and exceptional exits both reach progress_ended, so the last progress text stays in
    // the status bar even when a rule or a loader throws.
    try {
        // The branch is chosen by the operation's return type, so an operation returning void
        // needs no result variable.
        if constexpr (std::is_void_v<decltype(operation())>) {
            operation();
            host.progress_ended();
        } else {
            auto result = operation();
            host.progress_ended();
            return result;
        }
    } catch (...) {
        host.progress_ended();
        // A bare throw rethrows the same exception after the host has been told, so callers still
        // see the original type.
        throw;
    }
}

bool verify_blocks(const ScriptKind& kind, ScriptHost& host, const std::string& file_name,
                   std::optional<std::string>& last_error) {
    const ScriptText text = ScriptText::read(file_name);
    const std::string title = host.localized_text(kind.title_key);
    // The lambda holds host and title by reference, so it is only valid while this call runs; n is
    // the line number during the brace check and the block number afterwards.
    auto show = [&](std::int32_t n) { host.show_progress(messages::progress(title, messages::Operation::verify, n)); };

    BlockTable table;
    if (auto error = check_braces(text, file_name, show, table)) {
        last_error = std::move(*error);
        return false;
    }
    const BlockIndex index(text, table, kind.keywords);
    for (const Phase& phase : kind.phases) {
        // The phase loop is outside the block loop, so every block passes phase 1 before any block
        // meets phase 2; blocks are numbered from 1 to block_count inclusive.
        for (std::int32_t b = 1; b <= index.block_count(); ++b) {
            show(b);
            const BlockView block = index.block(b);
            // A fresh BlockCheck per block and phase starts first_friendly and goal empty, so
            // scratch results never leak between blocks or phases.
            BlockCheck check{host, block, kind.keywords, std::nullopt, std::nullopt};
            if (auto message = phase.rule(check)) {
                // The reported number is the block's 1-based place, so a failure in the third
                // block reports 3.
                last_error = messages::block_error(kind.event_prefix, b, *message);
                return false;
            }
        }
    }
    return true;
}

void extract_blocks(const ScriptKind& kind, ScriptHost& host, const std::string& file_name) {
    const ScriptText text = ScriptText::read(file_name);
    const std::string title = host.localized_text(kind.title_key);
    auto show = [&](std::int32_t n) { host.show_progress(messages::progress(title, messages::Operation::extract, n)); };

    // Unlike the check, the load uses scan_blocks; when well_formed rejects the table the function
    // returns without calling replace_list, so the campaign list is left as it was.
    const BlockTable table = scan_blocks(text, show);
    if (!well_formed(table)) return;
    const BlockIndex index(text, table, kind.keywords);
    std::vector<model::Ref<model::Object>> records;
    records.reserve(static_cast<std::size_t>(index.block_count()));
    for (std::int32_t b = 1; b <= index.block_count(); ++b) {
        show(b);
        const BlockView block = index.block(b);
        records.push_back(kind.loader.build(load::BlockValues(block)));
    }
    // Records are built first and handed over together, so a build that throws leaves the
    // campaign's list untouched.
    kind.loader.replace_list(host, std::move(records));
}

}  // namespace

bool verify_script(const ScriptKind& kind, ScriptHost& host, const std::string& file_name,
                   std::optional<std::string>& last_error) {
    return ending_progress(host, [&] { return verify_blocks(kind, host, file_name, last_error); });
}

void extract_script(const ScriptKind& kind, ScriptHost& host, const std::string& file_name) {
    // Both loader functions are tested before ending_progress is entered, so a kind without a
    // loader throws without showing or ending any progress.
    if (!kind.loader.build || !kind.loader.replace_list)
        throw std::logic_error(kind.class_name + " has no record loader");
    ending_progress(host, [&] { extract_blocks(kind, host, file_name); });
}

}  // namespace scripts
