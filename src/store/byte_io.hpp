// The two functions through which the object store reaches an open file:
// write up to n bytes and read up to n bytes, each answering the count done,
// or 0 or less on failure (or, for reading, at the end of the file).
#pragma once

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace store {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual long write(const void* data, std::size_t n) = 0;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual long read(void* data, std::size_t n) = 0;
    // The number of bytes still to come when it is known, else 0. Readers
    // may size their tables by it, never beyond it.
    virtual std::size_t size_hint() const { return 0; }
};

// An open file descriptor; the caller opens and closes it. What it has
// written goes on to the disk while the rest is still being made, so that
// the flush that ends a save finds little left to do.
//
// A large file is handed to the system by a thread of the sink's own while
// the store goes on making the next bytes: the bytes are gathered in blocks
// of a few megabytes, and the thread writes each block given to it (a few
// at most wait). A small file is written by the caller as it comes. Only
// bytes cross to that thread, never objects of the model.
//
// The writes go through the system's cache, and every few megabytes the
// system is asked to start sending what came to the disk, so the disk has
// most of the bytes by the time the save flushes them. Writing past the
// cache, one block in flight at a time, was markedly slower: the disk then
// waits for each write's bytes in turn.
class FileSink : public ByteSink {
public:
    explicit FileSink(int fd);
    // Waits for the thread; bytes not finished are dropped.
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // Takes all n bytes, or answers -1 when a write failed (then or before).
    long write(const void* data, std::size_t n) override;
    // Writes whatever is still held and waits until every byte is with the
    // system; false when a write failed.
    bool finish();
    // The system's error of the write that failed, or 0.
    int error() const;

private:
    struct Writer;
    // Bytes gathered for one write.
    struct Block {
        std::unique_ptr<std::uint8_t[], void (*)(void*)> bytes{nullptr, &std::free};
        std::size_t size = 0;
    };
    // Writes all n bytes: 0, or the system's error.
    int write_all(const void* data, std::size_t n);
    void hand_over();

    int fd_;
    std::atomic<int> error_{0};
    std::uint64_t written_ = 0;
    std::uint64_t sent_ = 0;  // bytes already on their way to the disk
    Block block_;                     // bytes gathered for the next write
    std::unique_ptr<Writer> writer_;  // once the file proves large
};

// An open file descriptor read from its current position to its end; the
// system is asked to read ahead all of it while the reader works.
class FileSource : public ByteSource {
public:
    explicit FileSource(int fd);
    long read(void* data, std::size_t n) override;
    std::size_t size_hint() const override;

private:
    int fd_;
};

// Bytes kept in memory.
class MemorySink : public ByteSink {
public:
    long write(const void* data, std::size_t n) override;
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    long read(void* data, std::size_t n) override;
    std::size_t size_hint() const override { return bytes_.size() - position_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace store
