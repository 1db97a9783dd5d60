/*
 * Formats failure lines, appends them to the error log through the host, and decides which
 * failures end the process. Each logger writes its line first, then shows a box, and in the ending
 * cases destroys the main window and ends through end(), which falls back to std::_Exit when the
 * host's end_process returns. On the ending paths the host calls are wrapped, so a failing box or
 * window teardown cannot keep the process from ending.
 */
#include "shell/error_log.hpp"

#include <cstdio>
#include <cstdlib>

#include "support/error_log_line.hpp"
#include "texts/title_and_bitmap_path.hpp"

namespace shell {

namespace {

constexpr std::uint32_t dd_ok = 0;
constexpr std::uint32_t dderr_unsupported = 0x80004001;

}  // namespace

bool ErrorLog::fatal_directx_code(std::uint32_t code) {
    switch (code) {
        case 0x88760096:  // dderr_invalidrect
        case 0x8876017C:  // dderr_outofvideomemory
        case 0x887601C2:  // dderr_surfacelost
        case 0x88760234:  // dderr_primarysurfacealreadyexists
        case 0x88760249:  // dderr_cantcreatedc
            return true;
        default:
            return false;
    }
}

std::string ErrorLog::log_line(const LocalTime& time, const std::string& os_version, std::int32_t width,
                               std::int32_t height, std::int32_t bits_per_pixel, bool full_screen,
                               const std::string& marker, const std::string& name, const std::string& text) {
    // Example: a 1024x768 display at 16 bits in full screen gives the segment "1024x768x16(1)";
    // the marker supplies the start of "FAILED(name):  text".
    std::string line = "[" + support::log_time_stamp(time);
    line += "; " + os_version;
    line += "; " + std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bits_per_pixel) +
            "(" + (full_screen ? "1" : "0") + ")";
    line += "; " + std::string(texts::program_version) + "]\t";
    line += marker + name + "):  " + text;
    return line;
}

void ErrorLog::write_line(const std::string& marker, const std::string& name, const std::string& text) noexcept {
    try {
        const std::string line =
            log_line(host_.local_time(), host_.os_version_text(), host_.main_window_width(),
                     host_.main_window_height(), host_.screen_bits_per_pixel(), host_.full_screen(), marker, name,
                     text) +
            "\r\n";  // the text files' line end, as every other line the window writes
        support::append_error_log_line(host_.execution_path(), line);
    } catch (...) {
        // The box and the end of the program still follow.
    }
}

void ErrorLog::end(int exit_code) {
    host_.end_process(exit_code);
    std::_Exit(exit_code);  // a host that failed to end the process
}

void ErrorLog::log_fatal_error(const std::string& name, const std::string& text, support::FailureKind kind) {
    // The flag is raised before anything is written or shown, so it is already set while the box
    // is open.
    die_error_raised_ = true;
    write_line("FAILED(", name, text);
    try {
        host_.message_box("FAILED(" + name + "):  " + text, "Error", error_box_style);
    } catch (...) {
    }
    // A failure named "on_destroy" skips both teardown calls and goes straight to end(1).
    if (kind == support::FailureKind::raised && name != "on_destroy") log_directsound_failure(name, 0);
    if (name != "on_destroy") {
        try {
            host_.destroy_main_window();
        } catch (...) {
        }
    }
    end(1);
}

void ErrorLog::log_error(const std::string& name, const std::string& text) {
    write_line("FAILED(", name, text);
    // Unlike the fatal logger, this does not catch a failing message box, so that failure reaches
    // the caller.
    host_.message_box("FAILED(" + name + "):  " + text, "Error", error_box_style);
}

void ErrorLog::log_directx_failure(const std::string& name, std::uint32_t code) {
    if (code == dd_ok || code == dderr_unsupported) return;
    const bool fatal = fatal_directx_code(code);
    die_error_raised_ = fatal;
    std::optional<std::string> code_name;
    try {
        code_name = host_.directdraw_result_name(code);
    } catch (...) {
    }
    write_line("DIRECTX FAILED(", name, code_name ? *code_name : "Unspecified Errors");
    // A code without a name is handled like a fatal one and ends the program after the box.
    const bool ends = fatal || !code_name;
    try {
        host_.message_box(std::string("DIRECTX FAILED:  ") + (code_name ? *code_name : "Unspecified Errors\t"), name,
                          information_box_style);
    } catch (...) {
        // A failing box is rethrown only when the program would go on; on the ending path it is
        // swallowed, so end(1) is still reached.
        if (!ends) throw;
    }
    if (ends) {
        try {
            host_.destroy_main_window();
        } catch (...) {
        }
        end(1);
    }
}

void ErrorLog::log_directsound_failure(const std::string& /*name*/, std::uint32_t /*code*/) {
    try {
        host_.destroy_main_window();
    } catch (...) {
    }
    end(1);
}

}  // namespace shell
