// The failures that a campaign's content causes, told apart from the faults
// of the program itself: a container read outside its bounds (a position off
// the map, an empty list read at its first entry), an engine operation that
// cannot work with the campaign's data, a file routine that fails. A command
// that works through the whole campaign (Save, Save As) reports these and goes
// on; anything else still reaches the window's fatal guard.
#pragma once

#include <string>

#include "engine/engine_failure.hpp"
#include "model/index_failure.hpp"
#include "support/error_log_line.hpp"
#include "support/failure.hpp"

namespace campaign_files {

// Runs f; a failure of the campaign's content inside it is written to the
// error log and shown under the routine's name, and the program goes on.
// Answers whether f completed. Other failures go on to the caller.
template <class F>
bool content_guarded(support::ErrorReporter& log, const std::string& routine, F&& f) {
    try {
        f();
        return true;
    } catch (const model::IndexFailure& failure) {
        log.log_error(routine, failure.what());
    } catch (const engine::EngineFailure& failure) {
        log.log_error(routine, failure.what());
    } catch (const support::Failure& failure) {
        log.log_error(routine, failure.what());
    }
    return false;
}

}  // namespace campaign_files
