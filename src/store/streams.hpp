// The two framings of a stored graph, after its kind byte.
//
// Block stream (kinds 9 to 16 and 18): blocks of a 4-byte big-endian payload
// length and the payload. Values are written in units; a unit never lies
// across two blocks, because writer and reader cut the stream at the same
// unit boundaries.
//
// Packed stream (kinds 6, 7 and 17): the value stream cut into chunks of
// `buffer_size` bytes, each written as one packed block in which a zero byte
// costs one bit and any other byte nine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include <string>

#include "store/byte_io.hpp"
#include "store/store_error.hpp"

namespace store {

inline constexpr std::size_t buffer_size = 262144;
// The largest packed block payload: every byte of a chunk costs at most nine
// bits.
inline constexpr std::size_t packed_payload_limit = buffer_size * 9 / 8 + 1;

inline void put_be16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}
inline void put_be32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}
inline std::uint16_t get_be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
inline std::uint32_t get_be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A buffer of one of the stream sizes, taken from a per-thread spare when
// there is one and given back at the end: stores and retrieves follow each
// other often (start-up reads two dozen tables) and need not allocate and
// clear their buffers each time.
class StreamBuffer {
public:
    StreamBuffer(std::size_t size, const char* failure);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    std::uint8_t* get() const { return data_.get(); }

private:
    std::size_t size_;
    std::unique_ptr<std::uint8_t[]> data_;
};

// Writes all n bytes, repeating after partial writes; false when a call
// answers 0 or less.
bool write_all(ByteSink& sink, const void* data, std::size_t n);
// Reads all n bytes, repeating after partial reads; false when a call answers
// 0 or less first.
bool read_all(ByteSource& source, void* data, std::size_t n);

// ---------------------------------------------------------------------------
// Reading ahead.

// A large input is read (and, packed, unpacked) by a thread of the reader's
// own, a few pieces ahead of the records being made from it: the copy out
// of the system's cache and the unpacking then cost the reader no time of
// its own. Pieces come in the order of the input, each with the failure its
// reading met, which is raised when that piece is reached, so a file fails
// at the same place with the same message either way. A failure in a piece
// beyond the last one needed is never raised. Once a reader reads ahead,
// its threads are the only ones that read the source, one at a time and in
// order.
//
// Unpacking costs several times what reading does, so a packed input is
// read in two steps: its blocks are taken from the source in order, and
// each block is then unpacked by whichever thread of the reader is free,
// several at once; the pieces still come in the order of the input.
class ReadAhead {
public:
    struct Piece {
        const std::uint8_t* data = nullptr;
        std::size_t length = 0;
        std::size_t source_bytes = 0;  // taken from the source for it
    };
    // Fills a buffer of the piece size with the next piece: answers its
    // length and sets the bytes it took from the source, or throws.
    using Fill = std::size_t (*)(void* reader, std::uint8_t* into, std::size_t& source_bytes);

    // Makes a piece of the block that `fill` put into a buffer of `block_bytes`
    // (and answered the length of): answers the piece's length, or throws.
    // Runs on any of the reader's threads, several at once.
    using Unpack = std::size_t (*)(const std::uint8_t* block, std::size_t length, std::uint8_t* into);

    // Null when no thread could be started: the reader then reads as it goes.
    static std::unique_ptr<ReadAhead> start(std::size_t piece_bytes, Fill fill, void* reader);
    // Reading in two steps: `fill` takes the next block from the source into
    // a buffer of `block_bytes`, `unpack` makes the piece of it.
    static std::unique_ptr<ReadAhead> start(std::size_t piece_bytes, Fill fill, void* reader, std::size_t block_bytes,
                                            Unpack unpack);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next piece; the one answered before is given back to the thread.
    Piece next();

private:
    struct Impl;
    explicit ReadAhead(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Inputs of at least this many bytes are read ahead; smaller ones (the
// tables read at start-up) are not worth a thread.
inline constexpr std::size_t read_ahead_bytes = 16 * buffer_size;
enum class Reading : std::uint8_t { by_size, as_needed, ahead };

// ---------------------------------------------------------------------------
// Block stream.

// The values of the block stream as units, for any writer of units that
// gives `unit (n)`.
template <class Out>
class UnitPuts {
public:
    void put_u8(std::uint8_t v) { *out().unit(1) = v; }
    void put_int16(std::uint16_t v) { put_be16(out().unit(2), v); }
    void put_int32(std::uint32_t v) { put_be32(out().unit(4), v); }
    void put_word(std::uint32_t v) { put_be32(out().unit(4), v); }
    // The low 32 bits, then the high 32 bits, each big-endian.
    void put_int64(std::uint64_t v) {
        std::uint8_t* p = out().unit(8);
        put_be32(p, static_cast<std::uint32_t>(v));
        put_be32(p + 4, static_cast<std::uint32_t>(v >> 32));
    }
    // The IEEE 754 binary64 bytes, least significant first.
    void put_real64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        std::uint8_t* p = out().unit(8);
        for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    // A byte string: one unit, or units of buffer_size bytes and the rest.
    void put_bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        do {
            const std::size_t take = n < buffer_size ? n : buffer_size;
            if (take > 0) std::memcpy(out().unit(take), p, take);
            p += take;
            n -= take;
        } while (n > 0);
    }
    void put_identity(std::uint32_t identity) {
        put_u8(4);
        put_be32(out().unit(4), identity);
    }

private:
    Out& out() { return static_cast<Out&>(*this); }
};

class BlockWriter : public UnitPuts<BlockWriter> {
public:
    explicit BlockWriter(ByteSink& sink);

    // Room for one unit of n bytes (n <= buffer_size): the pending block is
    // written first when the unit would not fit into it.
    std::uint8_t* unit(std::size_t n) {
        if (position_ - 4 + n > buffer_size) flush();
        std::uint8_t* p = buffer_.get() + position_;
        position_ += n;
        return p;
    }
    // Room for up to `wanted` units of `unit_size` bytes each: as many as fit
    // into the pending block, at least one (the same cut as one call of
    // `unit` per value).
    std::uint8_t* units(std::size_t unit_size, std::size_t wanted, std::size_t& got) {
        std::size_t room = (buffer_size + 4 - position_) / unit_size;
        if (room == 0) {
            flush();
            room = buffer_size / unit_size;
        }
        got = wanted < room ? wanted : room;
        std::uint8_t* p = buffer_.get() + position_;
        position_ += got * unit_size;
        return p;
    }
    // Room for n bytes of units in the pending block, or null when they
    // might not all fit. Units written there one after another are cut
    // exactly as one call of `unit` per unit would cut them; `wrote` then
    // says how many bytes they took.
    std::uint8_t* room(std::size_t n) { return position_ - 4 + n <= buffer_size ? buffer_.get() + position_ : nullptr; }
    void wrote(std::size_t n) { position_ += n; }
    // Writes the pending block if it holds at least one byte.
    void end_write() { flush(); }

    // Sized words: the width byte 4, then the words in runs of at most
    // buffer_size / 4 words, each run one unit.
    void put_words(const std::uint32_t* words, std::size_t n);
    // The same as `wrote (n)`: the units there are cut as they come.
    void wrote(std::size_t n, const std::uint64_t* /*starts*/) { position_ += n; }
    // Units laid end to end (see UnitBytes), cut into blocks exactly where
    // one call of `unit` per unit would have cut them. A whole block among
    // them is written from where it lies, its length in the four bytes
    // before it: those from four before `data` on may be overwritten.
    void put_units(std::uint8_t* data, const std::uint64_t* starts, std::size_t n);

private:
    void flush();

    ByteSink& sink_;
    StreamBuffer buffer_;
    std::size_t position_ = 4;
};

// Units of the block stream laid end to end, as a thread makes them for a
// stretch of records before anyone knows where in a block they will start:
// the bytes, and one bit per byte that is set where a unit begins. Which
// units a value is written as does not depend on where they land; only the
// cuts between blocks do, and `BlockWriter::put_units` makes those.
class UnitBytes : public UnitPuts<UnitBytes> {
public:
    UnitBytes() = default;
    UnitBytes(UnitBytes&&) noexcept = default;
    UnitBytes& operator=(UnitBytes&&) noexcept = default;

    std::uint8_t* unit(std::size_t n) {
        reserve(n);
        mark(size_);
        std::uint8_t* p = data() + size_;
        size_ += n;
        return p;
    }
    // `wanted` units of `unit_size` bytes each (at most a block's worth, as
    // a block writer gives them).
    std::uint8_t* units(std::size_t unit_size, std::size_t wanted, std::size_t& got) {
        const std::size_t most = buffer_size / unit_size;
        got = wanted < most ? wanted : most;
        reserve(got * unit_size);
        mark_run(size_, unit_size, got);
        std::uint8_t* p = data() + size_;
        size_ += got * unit_size;
        return p;
    }
    // Room for n bytes; `wrote` then says how many were put there and, one
    // bit per byte from the first, where their units begin.
    std::uint8_t* room(std::size_t n) {
        reserve(n);
        return data() + size_;
    }
    void wrote(std::size_t n, const std::uint64_t* starts);
    void end_write() {}

    // The bytes, with four bytes of room before them (see
    // BlockWriter::put_units).
    std::uint8_t* data() { return data_ ? data_.get() + 4 : nullptr; }
    const std::uint8_t* data() const { return data_ ? data_.get() + 4 : nullptr; }
    const std::uint64_t* starts() const { return starts_.data(); }
    std::size_t size() const { return size_; }
    // Empty again, keeping its memory.
    void clear();

private:
    void reserve(std::size_t n) {
        if (size_ + n > capacity_) grow(n);
    }
    void grow(std::size_t n);
    void mark(std::size_t at) { starts_[at >> 6] |= std::uint64_t(1) << (at & 63); }
    void mark_run(std::size_t at, std::size_t unit_size, std::size_t count);

    std::unique_ptr<std::uint8_t[]> data_;
    std::vector<std::uint64_t> starts_;  // one word past the bytes' bits
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class BlockReader {
public:
    explicit BlockReader(ByteSource& source, Reading reading = Reading::by_size);
    ~BlockReader();

    // The bytes of the source not yet taken by the blocks read, as the
    // source's own hint would say (which only the reader may ask).
    std::size_t size_hint() const { return hint_ > taken_ ? hint_ - taken_ : 0; }

    // The next unit of n bytes (n <= buffer_size). When fewer than n unread
    // bytes remain in the loaded block, the rest is dropped and the next
    // block is read.
    const std::uint8_t* unit(std::size_t n) {
        if (valid_ - position_ < n) load(n);
        const std::uint8_t* p = data_ + position_;
        position_ += n;
        return p;
    }

    // Up to `wanted` units of `unit_size` bytes each from the loaded block,
    // at least one (the same as one call of `unit` per value).
    const std::uint8_t* units(std::size_t unit_size, std::size_t wanted, std::size_t& got) {
        std::size_t left = (valid_ - position_) / unit_size;
        if (left == 0) {
            load(unit_size);
            left = valid_ / unit_size;
        }
        got = wanted < left ? wanted : left;
        const std::uint8_t* p = data_ + position_;
        position_ += got * unit_size;
        return p;
    }

    // The unread bytes of the loaded block, for a reader that takes its
    // units itself (and calls `unit` for one that does not fit), then says
    // where it stopped.
    const std::uint8_t* here() const { return data_ + position_; }
    const std::uint8_t* block_end() const { return data_ + valid_; }
    void stopped_at(const std::uint8_t* p) { position_ = static_cast<std::size_t>(p - data_); }

    std::uint8_t get_u8() { return *unit(1); }
    std::uint16_t get_int16() { return get_be16(unit(2)); }
    std::uint32_t get_int32() { return get_be32(unit(4)); }
    std::uint32_t get_word() { return get_be32(unit(4)); }
    std::uint64_t get_int64() {
        const std::uint8_t* p = unit(8);
        return std::uint64_t(get_be32(p)) | (std::uint64_t(get_be32(p + 4)) << 32);
    }
    double get_real64() {
        const std::uint8_t* p = unit(8);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= std::uint64_t(p[i]) << (8 * i);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    void get_bytes(void* data, std::size_t n);
    void skip_bytes(std::size_t n);
    // Sized words: the width byte (4, or 8 for words of which the first four
    // bytes count), then the words in runs. `out` receives n words, or
    // nothing when null.
    void get_words(std::uint32_t* out, std::size_t n);
    std::uint32_t get_identity() {
        const std::uint8_t width = *unit(1);
        if (width == 4) return get_be32(unit(4));
        return get_wide_identity(width);
    }

private:
    void load(std::size_t wanted);
    std::uint32_t get_wide_identity(std::size_t width);
    static std::size_t read_block(void* reader, std::uint8_t* into, std::size_t& source_bytes);

    ByteSource& source_;
    StreamBuffer buffer_;
    const std::uint8_t* data_;  // the loaded block: the buffer, or a piece read ahead
    std::unique_ptr<ReadAhead> ahead_;
    std::size_t hint_ = 0;
    std::size_t taken_ = 0;
    std::size_t valid_ = 0;
    std::size_t position_ = 0;
};

// ---------------------------------------------------------------------------
// Packed stream.

// Builds one packed block of the chunk into `block` (room for 6 +
// packed_payload_limit bytes) and answers its length (6 + payload).
std::size_t pack_chunk(const std::uint8_t* chunk, std::size_t length, std::uint8_t* block);
// The same block, built without the processor's bit deposit and extract
// instructions: what `pack_chunk` does on a processor that lacks them.
std::size_t pack_chunk_plain(const std::uint8_t* chunk, std::size_t length, std::uint8_t* block);
// The same block, built sixteen bytes at a time with the processor's vector
// instructions (as `pack_chunk_plain` where it has none): what `pack_chunk`
// does where the bit instructions are missing or slow.
std::size_t pack_chunk_wide(const std::uint8_t* chunk, std::size_t length, std::uint8_t* block);
// Unpacks the payload of a block with the given header into `chunk` (room for
// buffer_size bytes) and answers the chunk length; a damaged block fails.
std::size_t unpack_chunk(const std::uint8_t* header, const std::uint8_t* payload, std::uint8_t* chunk);

class PackedWriter {
public:
    explicit PackedWriter(ByteSink& sink);

    void write(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        if (fill_ + n <= buffer_size) {
            std::memcpy(chunk_.get() + fill_, p, n);
            fill_ += n;
            return;
        }
        while (n > 0) {
            if (fill_ == buffer_size) flush();
            const std::size_t take = n < buffer_size - fill_ ? n : buffer_size - fill_;
            std::memcpy(chunk_.get() + fill_, p, take);
            fill_ += take;
            p += take;
            n -= take;
        }
    }
    // n bytes, n known when compiled.
    template <std::size_t N>
    void write_fixed(const void* data) {
        if (fill_ + N <= buffer_size) {
            std::memcpy(chunk_.get() + fill_, data, N);
            fill_ += N;
            return;
        }
        write(data, N);
    }
    // Little-endian values, as the writing machine keeps them in memory.
    template <class T>
    void put_le(T v) {
        if constexpr (std::endian::native == std::endian::little) {
            if (fill_ + sizeof(T) <= buffer_size) {
                std::memcpy(chunk_.get() + fill_, &v, sizeof(T));
                fill_ += sizeof(T);
                return;
            }
        }
        std::uint8_t bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(std::uint64_t(v) >> (8 * i));
        write(bytes, sizeof(T));
    }
    void put_text(const std::string& text) { write(text.data(), text.size()); }
    // Room for n bytes in the pending chunk, or null when they would not all
    // fit (the caller then writes them through `write`, which cuts the chunk
    // at the same byte); `wrote` says how many were put there.
    std::uint8_t* room(std::size_t n) { return fill_ + n <= buffer_size ? chunk_.get() + fill_ : nullptr; }
    void wrote(std::size_t n) { fill_ += n; }
    // Packs and writes the chunk if it holds at least one byte.
    void finish() { flush(); }
    ByteSink& sink() { return sink_; }

private:
    void flush();

    ByteSink& sink_;
    StreamBuffer chunk_;
    StreamBuffer block_;
    std::size_t fill_ = 0;
};

// Writes one packed block (as `pack_chunk` builds it) to the sink, or fails.
void write_packed_block(ByteSink& sink, const std::uint8_t* block, std::size_t n);

// The value stream of the packed kind kept whole, as a thread makes it for a
// stretch of records before anyone knows where the chunks will cut it (only
// the bytes count: chunks are cut every buffer_size bytes).
class FlatBytes {
public:
    FlatBytes() = default;
    FlatBytes(FlatBytes&&) noexcept = default;
    FlatBytes& operator=(FlatBytes&&) noexcept = default;

    void write(const void* data, std::size_t n) {
        if (n == 0) return;
        std::memcpy(room(n), data, n);
        size_ += n;
    }
    template <std::size_t N>
    void write_fixed(const void* data) {
        std::memcpy(room(N), data, N);
        size_ += N;
    }
    template <class T>
    void put_le(T v) {
        static_assert(std::endian::native == std::endian::little);
        write_fixed<sizeof(T)>(&v);
    }
    void put_text(const std::string& text) { write(text.data(), text.size()); }
    // Room for n bytes; never null.
    std::uint8_t* room(std::size_t n) {
        if (size_ + n > capacity_) grow(n);
        return data_.get() + size_;
    }
    void wrote(std::size_t n) { size_ += n; }
    void finish() {}

    const std::uint8_t* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    // Empty again, keeping its memory.
    void clear() { size_ = 0; }

private:
    void grow(std::size_t n);

    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class PackedReader {
public:
    explicit PackedReader(ByteSource& source, Reading reading = Reading::by_size);
    ~PackedReader();

    // The bytes of the source not yet taken by the chunks read, as the
    // source's own hint would say (which only the reader may ask).
    std::size_t size_hint() const { return hint_ > taken_ ? hint_ - taken_ : 0; }

    void read(void* data, std::size_t n) {
        auto* p = static_cast<std::uint8_t*>(data);
        if (n <= valid_ - position_ && p != nullptr) {
            std::memcpy(p, data_ + position_, n);
            position_ += n;
            return;
        }
        while (n > 0) {
            if (position_ == valid_) refill();
            const std::size_t take = n < valid_ - position_ ? n : valid_ - position_;
            if (p != nullptr) {
                std::memcpy(p, data_ + position_, take);
                p += take;
            }
            position_ += take;
            n -= take;
        }
    }
    // n bytes, n known when compiled.
    template <std::size_t N>
    void read_fixed(void* data) {
        if (N <= valid_ - position_) {
            std::memcpy(data, data_ + position_, N);
            position_ += N;
            return;
        }
        read(data, N);
    }
    void skip(std::size_t n) { read(nullptr, n); }
    // The next n bytes, left unread, when the loaded chunk holds all of
    // them; otherwise null.
    const std::uint8_t* loaded(std::size_t n) const { return n <= valid_ - position_ ? data_ + position_ : nullptr; }
    // The next n bytes when the loaded chunk holds all of them; otherwise
    // null, and nothing is read.
    const std::uint8_t* take_loaded(std::size_t n) {
        if (n > valid_ - position_) return nullptr;
        const std::uint8_t* p = data_ + position_;
        position_ += n;
        return p;
    }
    template <class T>
    T get_le() {
        if constexpr (std::endian::native == std::endian::little) {
            if (sizeof(T) <= valid_ - position_) {
                T v;
                std::memcpy(&v, data_ + position_, sizeof(T));
                position_ += sizeof(T);
                return v;
            }
        }
        std::uint8_t bytes[sizeof(T)];
        read(bytes, sizeof(T));
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t(bytes[i]) << (8 * i);
        return static_cast<T>(v);
    }
    // One line ended by a line feed (not included); a line longer than
    // `limit` characters answers false.
    bool read_line(std::string& line, std::size_t limit);

private:
    void refill();
    static std::size_t read_chunk(void* reader, std::uint8_t* into, std::size_t& source_bytes);
    // The two steps of read_chunk: the block (header and payload) from the
    // source, then its chunk.
    static std::size_t read_block(void* reader, std::uint8_t* into, std::size_t& source_bytes);
    static std::size_t unpack_block(const std::uint8_t* block, std::size_t length, std::uint8_t* into);

    ByteSource& source_;
    StreamBuffer chunk_;
    StreamBuffer payload_;
    const std::uint8_t* data_;  // the loaded chunk: the buffer, or a piece read ahead
    std::unique_ptr<ReadAhead> ahead_;
    std::size_t hint_ = 0;
    std::size_t taken_ = 0;
    std::size_t valid_ = 0;
    std::size_t position_ = 0;
};

}  // namespace store
