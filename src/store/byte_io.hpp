// The two functions through which the object store reaches an open file:
// write up to n bytes and read up to n bytes, each answering the count done,
// or 0 or less on failure (or, for reading, at the end of the file).
#pragma once

#include <cstddef>
#include <cstdint>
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
class FileSink : public ByteSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    long write(const void* data, std::size_t n) override;
    // The system's error of the write that failed, or 0.
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t sent_ = 0;  // bytes already on their way to the disk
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
