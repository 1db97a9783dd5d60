// The file-system services every layer shares. Paths reach these functions as
// the editor writes them (with backslashes, as "Inf\build.inf"); they are
// turned into host paths here, where a file is opened, so that lists keep the
// editor's own form. Every path the user is shown (a message, a box, a line
// of the error log) is a host path: the failures below name one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/failure.hpp"

namespace support {

// The host form of an editor path: every backslash becomes a slash.
std::string host_path(std::string_view path);

// The part of a path after its last separator (backslash or slash), or the
// whole path when it has none.
std::string short_file_name(std::string_view path);

// The whole file, byte for byte. Throws Failure when it cannot be read.
std::string read_file_bytes(const std::string& path);

// The one safe write. The contents go to a temporary file in the target's
// folder, which is flushed to the disk and renamed over the target only once
// it is complete; the folder is flushed after the rename. An interrupted or
// failed write leaves the old file whole and no temporary behind. A target
// that exists but may not be written is refused; an existing file keeps its
// mode; a link is written through to the file it names. `write_contents`
// receives the temporary file's descriptor and throws to abandon the write.
// Temporaries that an earlier write of the same target left behind when its
// process was killed are removed first (only names of this write's own
// pattern, of processes that no longer run). A target name longer than its
// file system takes is refused before anything is written. Throws
// WriteFailure on any failure, leaving the target as it was.
void write_file_replacing(const std::string& path, const std::function<void(int fd)>& write_contents);
void write_file_replacing(const std::string& path, std::string_view bytes);

// The safe write of several files at once, with the same guarantee for each:
// every file is written to its temporary and flushed to the disk before any
// is renamed over its target, and each folder is flushed once after the
// renames, so the disk waits once for all of them rather than twice per file.
// write() checks and writes one file's temporary and throws WriteFailure as
// write_file_replacing does (nothing of that file is left; those written
// before it stay pending). finish() replaces the targets by their places,
// which are the order written unless write() is given one (files may be
// written largest first, so that the disk works on them while the others
// are made, and still be replaced in the order their caller promises); when
// one fails, the files before it are replaced, that one and those after it
// keep their previous contents, no temporary is left, and WriteFailure names
// the one that failed. Temporaries not finished are removed when the object
// goes.
class ReplacingWrites {
public:
    ReplacingWrites();
    ~ReplacingWrites();
    ReplacingWrites(const ReplacingWrites&) = delete;
    ReplacingWrites& operator=(const ReplacingWrites&) = delete;

    void write(const std::string& path, const std::function<void(int fd)>& write_contents,
               std::optional<std::size_t> place = std::nullopt);
    // The temporary of `fd` (one that write() made) is complete: it starts
    // on its way to the disk now, flushed by a thread of this object's while
    // other files are still being made, and finish() takes that flush's
    // result rather than waiting for the disk with all the bytes at once.
    // The file must not be written again unless written_again() says so
    // first. May be called from several threads at once.
    void flush_ahead(int fd);
    // The temporary of `fd` is to be written again: a flush started before
    // no longer counts. Waits for one that is running.
    void written_again(int fd);
    // Gives up the pending writes of this place and later ones: their
    // temporaries go, their targets stay as they are.
    void abandon_from(std::size_t place);
    void finish();
    // How many targets finish() has replaced: after a failure, the rank, in
    // the order of their places, of the one that failed.
    std::size_t replaced() const { return replaced_; }

private:
    struct Pending;
    struct Flusher;
    void drop_from(std::size_t first);
    void rename_and_flush(std::size_t count);
    // Stops the flushes ahead (waiting for one that runs) before the
    // temporaries' descriptors are closed.
    void stop_flushing_ahead();
    std::unique_ptr<Flusher> flusher_;
    std::vector<Pending> pending_;
    std::size_t replaced_ = 0;
    std::size_t next_place_ = 0;
};

// The longest file name (in bytes) the file system of the folder takes; 255
// when the folder cannot tell.
std::size_t file_name_limit(const std::string& folder);

// The start of the names of the safe write's temporaries for a target named
// `file_name` in a folder whose names may be `limit` bytes long; the process
// id, a dash and an attempt number follow it. A short target name keeps its
// name in it (".campaign.cgn.tmp-"); a long one keeps its beginning and a
// fingerprint of the whole name, so that every temporary name fits the limit
// and still belongs to its one target.
std::string temporary_name_prefix(std::string_view file_name, std::size_t limit);

// The system's reason why a file of this path could not be made, when its
// name is longer than its folder's file system takes; none otherwise.
std::optional<std::string> file_name_refusal(const std::string& path);

// For tests: while one lives, every safe write whose path holds `path_part`
// fails with the system error `error` (ENOSPC for a full disk, EROFS for a
// read-only one) after its temporary was made, as the system would fail it,
// even for the superuser.
class InjectedWriteFault {
public:
    // When the write fails: as its temporary is written, or as it is flushed
    // to the disk after every file of the write is complete.
    enum class At { writing, flushing };
    InjectedWriteFault(std::string path_part, int error, At at = At::writing);
    ~InjectedWriteFault();
    InjectedWriteFault(const InjectedWriteFault&) = delete;
    InjectedWriteFault& operator=(const InjectedWriteFault&) = delete;
};

// A write that did not happen: what() is "Cannot write <host path> (<reason>)";
// reason() is the system's reason alone ("No space left on device"), and
// target_existed() tells whether a previous file is still there, unchanged.
class WriteFailure : public Failure {
public:
    WriteFailure(const std::string& path, std::string reason, bool target_existed)
        : Failure("Cannot write " + host_path(path) + " (" + reason + ")"), reason_(std::move(reason)),
          target_existed_(target_existed) {}
    const std::string& reason() const { return reason_; }
    bool target_existed() const { return target_existed_; }

private:
    std::string reason_;
    bool target_existed_;
};

// Writes all bytes to the descriptor, retrying short writes; false (with
// errno set) when the system refuses.
bool write_all(int fd, std::string_view bytes);

// Adds the bytes at the end of the file (created when missing) in one write.
// Throws Failure when the file cannot be opened or written.
void append_to_file(const std::string& path, std::string_view bytes);

}  // namespace support
