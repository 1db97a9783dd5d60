#include "store/streams.hpp"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "support/share_work.hpp"

namespace store {

namespace {

// Spare buffers of this thread, by size.
std::vector<std::pair<std::size_t, std::unique_ptr<std::uint8_t[]>>>& spares() {
    thread_local std::vector<std::pair<std::size_t, std::unique_ptr<std::uint8_t[]>>> kept;
    return kept;
}

// The next piece of a reader: the one its thread read ahead, or else one read
// now into the reader's own buffer by `fill`. Points `data` at it, adds the
// bytes it took from the source to `taken` and answers its length.
std::size_t next_piece(const std::unique_ptr<ReadAhead>& ahead, ReadAhead::Fill fill, void* reader,
                       std::uint8_t* own, const std::uint8_t*& data, std::size_t& taken) {
    ReadAhead::Piece piece;
    if (ahead) {
        piece = ahead->next();
    } else {
        piece.length = fill(reader, own, piece.source_bytes);
        piece.data = own;
    }
    data = piece.data;
    taken += piece.source_bytes;
    return piece.length;
}

}  // namespace

StreamBuffer::StreamBuffer(std::size_t size, const char* failure) : size_(size) {
    auto& kept = spares();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->first == size) {
            data_ = std::move(it->second);
            kept.erase(it);
            return;
        }
    }
    data_.reset(new (std::nothrow) std::uint8_t[size]);
    if (!data_) fail(failure);
}

StreamBuffer::~StreamBuffer() {
    auto& kept = spares();
    std::size_t same = 0;
    for (const auto& k : kept) same += k.first == size_;
    if (same < 2) kept.emplace_back(size_, std::move(data_));
}

bool write_all(ByteSink& sink, const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        const long done = sink.write(p, n);
        if (done <= 0) return false;
        const auto d = static_cast<std::size_t>(done);
        if (d > n) return false;
        p += d;
        n -= d;
    }
    return true;
}

bool read_all(ByteSource& source, void* data, std::size_t n) {
    auto* p = static_cast<std::uint8_t*>(data);
    while (n > 0) {
        const long done = source.read(p, n);
        if (done <= 0) return false;
        const auto d = static_cast<std::size_t>(done);
        if (d > n) return false;
        p += d;
        n -= d;
    }
    return true;
}

// ---------------------------------------------------------------------------

BlockWriter::BlockWriter(ByteSink& sink) : sink_(sink), buffer_(buffer_size + 4, "cannot allocate idrf") {}

void BlockWriter::flush() {
    const std::size_t payload = position_ - 4;
    if (payload == 0) return;
    put_be32(buffer_.get(), static_cast<std::uint32_t>(payload));
    if (!write_all(sink_, buffer_.get(), position_)) fail_io();
    position_ = 4;
}

namespace {

// The last unit start after `low` and at most at `high` (both byte
// positions), or `low` when there is none.
std::size_t last_start(const std::uint64_t* starts, std::size_t low, std::size_t high) {
    std::size_t word = high >> 6;
    std::uint64_t bits = starts[word] & (~std::uint64_t(0) >> (63 - (high & 63)));
    for (;;) {
        if (bits != 0) {
            const std::size_t at = word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits));
            return at > low ? at : low;
        }
        if (word * 64 <= low) return low;
        bits = starts[--word];
    }
}

}  // namespace

void BlockWriter::put_units(std::uint8_t* data, const std::uint64_t* starts, std::size_t n) {
    std::size_t at = 0;
    while (at < n) {
        const std::size_t room = buffer_size + 4 - position_;
        if (n - at <= room) {
            std::memcpy(buffer_.get() + position_, data + at, n - at);
            position_ += n - at;
            return;
        }
        // The pending block takes every unit that ends within its room.
        const std::size_t cut = last_start(starts, at, at + room);
        if (cut == at) {
            // The next unit does not fit: it starts the next block. No unit
            // is larger than a block.
            if (position_ == 4) fail("Store: a unit larger than a block.");
            flush();
            continue;
        }
        if (position_ == 4) {
            // A block of these units alone: written from where it lies.
            put_be32(data + at - 4, static_cast<std::uint32_t>(cut - at));
            if (!write_all(sink_, data + at - 4, cut - at + 4)) fail_io();
        } else {
            std::memcpy(buffer_.get() + position_, data + at, cut - at);
            position_ += cut - at;
            flush();
        }
        at = cut;
    }
}

void UnitBytes::wrote(std::size_t n, const std::uint64_t* starts) {
    const std::size_t word = size_ >> 6;
    const unsigned shift = size_ & 63;
    for (std::size_t i = 0; i < (n + 63) / 64; ++i) {
        starts_[word + i] |= starts[i] << shift;
        if (shift != 0) starts_[word + i + 1] |= starts[i] >> (64 - shift);
    }
    size_ += n;
}

void UnitBytes::mark_run(std::size_t at, std::size_t unit_size, std::size_t count) {
    if (unit_size == 1) {
        // Every byte begins a unit.
        const std::size_t end = at + count;
        for (; at < end && (at & 63) != 0; ++at) mark(at);
        for (; at + 64 <= end; at += 64) starts_[at >> 6] = ~std::uint64_t(0);
        for (; at < end; ++at) mark(at);
        return;
    }
    for (std::size_t i = 0; i < count; ++i, at += unit_size) mark(at);
}

void UnitBytes::grow(std::size_t n) {
    std::size_t capacity = capacity_ < buffer_size ? buffer_size : capacity_;
    while (capacity < size_ + n) capacity *= 2;
    auto data = std::make_unique_for_overwrite<std::uint8_t[]>(4 + capacity);
    if (size_ > 0) std::memcpy(data.get() + 4, data_.get() + 4, size_);
    data_ = std::move(data);
    capacity_ = capacity;
    // A word more than the bytes need: marks written a word at a time may
    // spill into it.
    starts_.resize(capacity / 64 + 2, 0);
}

void UnitBytes::clear() {
    std::memset(starts_.data(), 0, std::min(starts_.size(), size_ / 64 + 2) * sizeof(std::uint64_t));
    size_ = 0;
}

void BlockWriter::put_words(const std::uint32_t* words, std::size_t n) {
    put_u8(4);
    constexpr std::size_t run = buffer_size / 4;
    while (n > 0) {
        const std::size_t take = n < run ? n : run;
        std::uint8_t* p = unit(take * 4);
        for (std::size_t i = 0; i < take; ++i) put_be32(p + 4 * i, words[i]);
        words += take;
        n -= take;
    }
}

BlockReader::BlockReader(ByteSource& source, Reading reading)
    : source_(source), buffer_(buffer_size + 4, "cannot allocate idrf"), data_(buffer_.get()), hint_(source.size_hint()) {
    if (reading == Reading::ahead || (reading == Reading::by_size && hint_ >= read_ahead_bytes))
        ahead_ = ReadAhead::start(buffer_size, &BlockReader::read_block, this);
}

BlockReader::~BlockReader() = default;

// One block from the source into `into` (room for buffer_size bytes).
std::size_t BlockReader::read_block(void* reader, std::uint8_t* into, std::size_t& source_bytes) {
    ByteSource& source = static_cast<BlockReader*>(reader)->source_;
    std::uint8_t header[4];
    if (source.read(header, 4) != 4) fail("Independent retrieve: unable to read buffer size.");
    const std::uint32_t length = get_be32(header);
    if (length > buffer_size) fail("Independent retrieve: block length out of range.");
    if (!read_all(source, into, length)) fail_io();
    source_bytes = 4 + std::size_t(length);
    return length;
}

void BlockReader::load(std::size_t wanted) {
    valid_ = next_piece(ahead_, &BlockReader::read_block, this, buffer_.get(), data_, taken_);
    position_ = 0;
    if (wanted > valid_) fail("Independent retrieve: a value does not fit into its block.");
}

void BlockReader::get_bytes(void* data, std::size_t n) {
    auto* p = static_cast<std::uint8_t*>(data);
    do {
        const std::size_t take = n < buffer_size ? n : buffer_size;
        const std::uint8_t* from = unit(take);
        if (p != nullptr && take > 0) {
            std::memcpy(p, from, take);
            p += take;
        }
        n -= take;
    } while (n > 0);
}

void BlockReader::skip_bytes(std::size_t n) { get_bytes(nullptr, n); }

std::uint32_t BlockReader::get_wide_identity(std::size_t width) {
    if (width != 8) fail("Independent retrieve: unsupported word width.");
    return get_be32(unit(8));
}

void BlockReader::get_words(std::uint32_t* out, std::size_t n) {
    const std::size_t width = get_u8();
    if (width != 4 && width != 8) fail("Independent retrieve: unsupported word width.");
    const std::size_t run = buffer_size / width;
    while (n > 0) {
        const std::size_t take = n < run ? n : run;
        const std::uint8_t* p = unit(take * width);
        if (out != nullptr) {
            for (std::size_t i = 0; i < take; ++i) out[i] = get_be32(p + width * i);
            out += take;
        }
        n -= take;
    }
}

// ---------------------------------------------------------------------------

namespace {

std::uint64_t load_u64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The 64 bits of the payload from bit `bit` on, the first one the most
// significant; bits past the payload's `length` bytes read as 0.
std::uint64_t bits_at(const std::uint8_t* payload, std::size_t length, std::size_t bit) {
    const std::size_t at = bit >> 3;
    std::uint64_t v = 0;
    if (at + 8 <= length) {
        v = __builtin_bswap64(load_u64(payload + at));
    } else {
        for (std::size_t i = 0; i < 8; ++i) v = (v << 8) | (at + i < length ? payload[at + i] : 0u);
    }
    const unsigned skip = bit & 7;
    if (skip == 0) return v;
    const std::uint64_t next = at + 8 < length ? payload[at + 8] : 0u;
    return (v << skip) | (next >> (8 - skip));
}

// The packed bits of a chunk, MSB first, from `out` on; answers where they
// end and how many bits of the last byte are unused. A zero byte is the bit
// 0; any other byte the bit 1 and its eight bits.
struct PackedBits {
    std::uint8_t* end;
    std::uint8_t unused;
};

// The bytes from i on, one at a time (eight zero bytes in a row at once),
// after the bits already pending, then the last byte's unused bits.
PackedBits pack_rest(const std::uint8_t* chunk, std::size_t i, std::size_t length, std::uint8_t* out,
                     std::uint64_t pending, unsigned bits) {
    while (i < length) {
        if (i + 8 <= length && load_u64(chunk + i) == 0) {
            pending <<= 8;
            bits += 8;
            i += 8;
        } else {
            const std::uint8_t d = chunk[i++];
            if (d == 0) {
                pending <<= 1;
                bits += 1;
            } else {
                pending = (pending << 9) | 0x100u | d;
                bits += 9;
            }
        }
        if (bits >= 32) {
            bits -= 32;
            put_be32(out, static_cast<std::uint32_t>(pending >> bits));
            out += 4;
            pending &= (std::uint64_t{1} << bits) - 1;
        }
    }
    while (bits >= 8) {
        bits -= 8;
        *out++ = static_cast<std::uint8_t>(pending >> bits);
    }
    std::uint8_t unused = 0;
    if (bits > 0) {
        *out++ = static_cast<std::uint8_t>(pending << (8 - bits));
        unused = static_cast<std::uint8_t>(8 - bits);
    }
    return {out, unused};
}

// A byte's packed bits (the low `cost` bits of the answer).
inline std::uint64_t packed_byte(std::uint64_t d, unsigned& cost) {
    const std::uint64_t other = d != 0;
    cost = 1 + 8 * static_cast<unsigned>(other);
    return (0x100u | d) & (0 - other);
}

// Writes the whole bytes of the `bits` bits pending (1 to 64) at `out` with
// one unaligned 8-byte store, which may pass them: the packers keep room for
// it. Fewer than 8 bits stay pending.
inline void leave_whole_bytes(std::uint8_t*& out, std::uint64_t pending, unsigned& bits) {
    const std::uint64_t first = __builtin_bswap64(pending << (64 - bits));
    std::memcpy(out, &first, 8);
    out += bits >> 3;
    bits &= 7;
}

// Six bytes at a time: their bits are joined in pairs, then the pairs, so
// that no byte waits for the one before it, and only the join with the bits
// pending carries from one step to the next. The bits wait in a word that
// leaves whole bytes with one unaligned 8-byte store; fewer than 8 bits stay
// behind, so 54 new ones always fit. Eight zero bytes in a row go in at once.
PackedBits pack_bits_plain(const std::uint8_t* chunk, std::size_t length, std::uint8_t* block) {
    std::uint8_t* out = block + 6;
    std::uint64_t pending = 0;  // the low `bits` bits are not yet written, most significant first
    unsigned bits = 0;
    std::size_t i = 0;
    // Each step stores eight bytes however few are full.
    const std::uint8_t* const last_store = block + 6 + packed_payload_limit - 8;
    while (i + 8 <= length && out <= last_store) {
        const std::uint64_t word = load_u64(chunk + i);
        if (word == 0) {
            pending <<= 8;
            bits += 8;
            i += 8;
        } else {
            unsigned c[6];
            std::uint64_t v[6];
            for (unsigned k = 0; k < 6; ++k) v[k] = packed_byte((word >> (8 * k)) & 0xFF, c[k]);
            const std::uint64_t v01 = (v[0] << c[1]) | v[1];
            const std::uint64_t v23 = (v[2] << c[3]) | v[3];
            const std::uint64_t v45 = (v[4] << c[5]) | v[5];
            const unsigned c23 = c[2] + c[3];
            const unsigned c45 = c[4] + c[5];
            const std::uint64_t six = (((v01 << c23) | v23) << c45) | v45;
            const unsigned cost = c[0] + c[1] + c23 + c45;
            pending = (pending << cost) | six;
            bits += cost;
            i += 6;
        }
        leave_whole_bytes(out, pending, bits);
    }
    return pack_rest(chunk, i, length, out, pending, bits);
}

#if defined(__x86_64__)
constexpr std::uint64_t nine_bit_fields(std::uint64_t field) {
    std::uint64_t all = 0;
    for (int k = 0; k < 6; ++k) all |= field << (9 * k);
    return all;
}

// Six bytes at a time with the processor's bit deposit and extract: each
// byte is spread into a 9-bit field (its 1 bit, then the byte), and the
// fields of zero bytes keep only their leading 0 bit. The bits wait in a
// word that leaves whole bytes with one unaligned 8-byte store; fewer than
// 8 bits stay behind, so 54 new ones always fit.
__attribute__((target("bmi2,popcnt"))) PackedBits pack_bits_bmi2(const std::uint8_t* chunk, std::size_t length,
                                                                  std::uint8_t* block) {
    constexpr std::uint64_t bytes8 = nine_bit_fields(0xFF);  // the low 8 bits of each of six fields
    constexpr std::uint64_t marks = nine_bit_fields(0x100);  // their top bits
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7Full;
    constexpr std::uint64_t tops = 0x808080808080ull;  // the top bit of each of six bytes
    std::uint8_t* out = block + 6;
    std::uint64_t pending = 0;  // the low `bits` bits are not yet written, most significant first
    unsigned bits = 0;
    std::size_t i = 0;
    auto leave = [&] { leave_whole_bytes(out, pending, bits); };
    // Each step stores eight bytes however few are full.
    const std::uint8_t* const last_store = block + 6 + packed_payload_limit - 8;
    while (i + 8 <= length && out <= last_store) {
        const std::uint64_t word = load_u64(chunk + i);
        if (word == 0) {
            pending <<= 8;
            bits += 8;
            i += 8;
        } else {
            const std::uint64_t x = __builtin_bswap64(word) >> 16;  // chunk[i] in bits 40..47
            const std::uint64_t nonzero = (((x & low7) + low7) | x) & tops;
            const std::uint64_t set = _pdep_u64(_pext_u64(nonzero, tops), marks);
            const std::uint64_t keep = set | (set - (set >> 8)) | marks;
            const unsigned cost = static_cast<unsigned>(__builtin_popcountll(keep));
            pending = (pending << cost) | _pext_u64(set | _pdep_u64(x, bytes8), keep);
            bits += cost;
            i += 6;
        }
        leave();
    }
    return pack_rest(chunk, i, length, out, pending, bits);
}
#endif

#if defined(__x86_64__)
// Sixteen bytes at a time with the processor's vector instructions: each
// byte becomes its field (the 1 bit and the byte, or the 0 bit alone) in a
// 16-bit lane, neighbouring fields are joined in pairs and the pairs in
// fours, all lanes at once, and only the four joins with the bits pending
// carry from one step to the next. Sixteen zero bytes in a row go in at
// once.
__attribute__((target("avx2"))) PackedBits pack_bits_avx2(const std::uint8_t* chunk, std::size_t length,
                                                          std::uint8_t* block) {
    std::uint8_t* out = block + 6;
    std::uint64_t pending = 0;  // the low `bits` bits are not yet written, most significant first
    unsigned bits = 0;
    std::size_t i = 0;
    auto leave = [&] { leave_whole_bytes(out, pending, bits); };
    auto join = [&](std::uint64_t field, std::uint64_t cost) {
        pending = (pending << cost) | field;
        bits += static_cast<unsigned>(cost);
        leave();
    };
    // A step stores eight bytes four times, at most five bytes apart.
    const std::uint8_t* const last_step = block + 6 + packed_payload_limit - 8 - 15;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mark = _mm256_set1_epi16(0x100);
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i nine = _mm256_set1_epi16(9);
    const __m256i low16 = _mm256_set1_epi32(0xFFFF);
    const __m256i low32 = _mm256_set1_epi64x(0xFFFFFFFF);
    while (i + 16 <= length && out <= last_step) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + i));
        i += 16;
        if (_mm_testz_si128(bytes, bytes)) {
            pending <<= 16;
            bits += 16;
            leave();
            continue;
        }
        // Byte k in lane k: its field and its cost in bits.
        const __m256i x = _mm256_cvtepu8_epi16(bytes);
        const __m256i zeros = _mm256_cmpeq_epi16(x, zero);
        const __m256i field = _mm256_andnot_si256(zeros, _mm256_or_si256(x, mark));
        const __m256i cost = _mm256_blendv_epi8(nine, one, zeros);
        // Pairs: the earlier byte of each in the low half of a 32-bit lane.
        const __m256i field2 = _mm256_or_si256(
            _mm256_sllv_epi32(_mm256_and_si256(field, low16), _mm256_srli_epi32(cost, 16)), _mm256_srli_epi32(field, 16));
        const __m256i cost2 = _mm256_add_epi32(_mm256_and_si256(cost, low16), _mm256_srli_epi32(cost, 16));
        // Fours, likewise in 64-bit lanes: at most 36 bits each.
        const __m256i field4 = _mm256_or_si256(
            _mm256_sllv_epi64(_mm256_and_si256(field2, low32), _mm256_srli_epi64(cost2, 32)), _mm256_srli_epi64(field2, 32));
        const __m256i cost4 = _mm256_add_epi64(_mm256_and_si256(cost2, low32), _mm256_srli_epi64(cost2, 32));
        const __m128i field_low = _mm256_castsi256_si128(field4);
        const __m128i field_high = _mm256_extracti128_si256(field4, 1);
        const __m128i cost_low = _mm256_castsi256_si128(cost4);
        const __m128i cost_high = _mm256_extracti128_si256(cost4, 1);
        join(static_cast<std::uint64_t>(_mm_cvtsi128_si64(field_low)), static_cast<std::uint64_t>(_mm_cvtsi128_si64(cost_low)));
        join(static_cast<std::uint64_t>(_mm_extract_epi64(field_low, 1)), static_cast<std::uint64_t>(_mm_extract_epi64(cost_low, 1)));
        join(static_cast<std::uint64_t>(_mm_cvtsi128_si64(field_high)), static_cast<std::uint64_t>(_mm_cvtsi128_si64(cost_high)));
        join(static_cast<std::uint64_t>(_mm_extract_epi64(field_high, 1)), static_cast<std::uint64_t>(_mm_extract_epi64(cost_high, 1)));
    }
    return pack_rest(chunk, i, length, out, pending, bits);
}
#endif

// The block's header after its packed bits, or the chunk unchanged when
// packing would not make it smaller.
std::size_t finish_block(const std::uint8_t* chunk, std::size_t length, std::uint8_t* block, PackedBits packed) {
    std::size_t payload = static_cast<std::size_t>(packed.end - (block + 6));
    std::uint8_t unused = packed.unused;
    if (payload + 6 > length) {
        std::memcpy(block + 6, chunk, length);
        payload = length;
        block[0] = 0;
        unused = 0;
    } else {
        block[0] = 1;
    }
    put_be32(block + 1, static_cast<std::uint32_t>(payload));
    block[5] = unused;
    return 6 + payload;
}

}  // namespace

std::size_t pack_chunk_plain(const std::uint8_t* chunk, std::size_t length, std::uint8_t* block) {
    return finish_block(chunk, length, block, pack_bits_plain(chunk, length, block));
}

std::size_t pack_chunk_wide(const std::uint8_t* chunk, std::size_t length, std::uint8_t* block) {
#if defined(__x86_64__)
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
    }();
    if (avx2) return finish_block(chunk, length, block, pack_bits_avx2(chunk, length, block));
#endif
    return pack_chunk_plain(chunk, length, block);
}

std::size_t pack_chunk(const std::uint8_t* chunk, std::size_t length, std::uint8_t* block) {
#if defined(__x86_64__)
    // Asked once; the detection is run first, as a store may be made
    // while the program's static objects are still being built. Processors
    // of AMD's families 15h and 17h have the bit deposit and extract
    // instructions but run them in microcode, a few hundred cycles each:
    // there the packing took ten times as long as the word loop.
    static const bool bmi2 = [] {
        __builtin_cpu_init();
        const bool slow_bits = __builtin_cpu_is("amdfam15h") || __builtin_cpu_is("amdfam17h");
        return __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") && !slow_bits;
    }();
    if (bmi2) return finish_block(chunk, length, block, pack_bits_bmi2(chunk, length, block));
#endif
    return pack_chunk_wide(chunk, length, block);
}

// Reads the bits a word at a time: a run of 0 bits becomes a run of zero
// bytes at once, a 1 bit takes the eight bits after it as one byte.
std::size_t unpack_chunk(const std::uint8_t* header, const std::uint8_t* payload, std::uint8_t* chunk) {
    const std::size_t length = get_be32(header + 1);
    if (header[0] != 1) {
        if (length > buffer_size) fail("Retrieve: packed block too large.");
        std::memcpy(chunk, payload, length);
        return length;
    }
    const unsigned unused = header[5];
    if (length > packed_payload_limit || unused > 7 || (length == 0 && unused > 0))
        fail("Retrieve: damaged packed block.");
    const std::size_t total_bits = length * 8 - unused;
    std::size_t bit = 0, produced = 0;
    // The bulk of the payload: one load gives at least 57 bits, which make
    // at most 57 bytes. The 64 bytes ahead are cleared first, so a run of
    // zeros costs nothing, and each other byte is found past the count of
    // leading 0 bits. It stops where a load could pass the payload, its bits
    // the end of the block or its bytes the end of the chunk; the loop below
    // takes the rest, where a byte may be cut short or the chunk overflow.
    constexpr unsigned window = 57;
    while ((bit >> 3) + 8 <= length && bit + window <= total_bits && produced + 64 <= buffer_size) {
        std::uint64_t word = __builtin_bswap64(load_u64(payload + (bit >> 3))) << (bit & 7);
        std::uint8_t* const out = chunk + produced;
        std::memset(out, 0, 64);
        unsigned left = window;  // bits of the window not yet used
        unsigned made = 0;       // bytes made from them
        for (;;) {
            const unsigned zeros = word == 0 ? 64u : static_cast<unsigned>(__builtin_clzll(word));
            if (zeros + 9 > left) {
                // The next byte lies partly past the window: the zero bytes
                // before it stay made, and the next load starts at it.
                const unsigned n = zeros < left ? zeros : left;
                made += n;
                left -= n;
                break;
            }
            out[made + zeros] = static_cast<std::uint8_t>((word << (zeros + 1)) >> 56);
            made += zeros + 1;
            left -= zeros + 9;
            word <<= zeros + 9;
        }
        produced += made;
        bit += window - left;
    }
    while (bit < total_bits) {
        std::uint64_t word = bits_at(payload, length, bit);
        // The bits of this word that belong to the payload.
        const std::size_t left = total_bits - bit;
        const std::size_t usable = left < 64 ? left : 64;
        std::size_t used = 0;
        while (used < usable) {
            if ((word >> 63) == 0) {
                const std::size_t zeros = word == 0 ? 64 : static_cast<std::size_t>(__builtin_clzll(word));
                const std::size_t n = zeros < usable - used ? zeros : usable - used;
                if (produced + n > buffer_size) fail("Retrieve: packed block unpacks beyond its chunk.");
                std::memset(chunk + produced, 0, n);
                produced += n;
                used += n;
                word = n < 64 ? word << n : 0;
                continue;
            }
            if (usable - used < 9) {
                if (usable == left) {
                    if (produced == buffer_size) fail("Retrieve: packed block unpacks beyond its chunk.");
                    fail("Retrieve: damaged packed block.");
                }
                break;  // the byte lies across the next word
            }
            if (produced == buffer_size) fail("Retrieve: packed block unpacks beyond its chunk.");
            chunk[produced++] = static_cast<std::uint8_t>(word >> 55);
            word <<= 9;
            used += 9;
        }
        bit += used;
    }
    return produced;
}

PackedWriter::PackedWriter(ByteSink& sink)
    : sink_(sink),
      chunk_(buffer_size, "Out of memory for general_buffer creation"),
      block_(6 + packed_payload_limit, "out of memory for cmps_general_buffer creation") {}

void write_packed_block(ByteSink& sink, const std::uint8_t* block, std::size_t n) {
    std::size_t written = 0;
    while (written < n) {
        const long done = sink.write(block + written, n - written);
        if (done <= 0) fail("Store: Unable to write data.");
        written += static_cast<std::size_t>(done);
    }
    if (written != n) fail("Store: incorrect compression size.");
}

void PackedWriter::flush() {
    if (fill_ == 0) return;
    const std::size_t n = pack_chunk(chunk_.get(), fill_, block_.get());
    write_packed_block(sink_, block_.get(), n);
    fill_ = 0;
}

void FlatBytes::grow(std::size_t n) {
    std::size_t capacity = capacity_ < buffer_size ? buffer_size : capacity_;
    while (capacity < size_ + n) capacity *= 2;
    auto data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

PackedReader::PackedReader(ByteSource& source, Reading reading)
    : source_(source),
      chunk_(buffer_size, "Out of memory for general_buffer creation"),
      payload_(6 + packed_payload_limit, "out of memory for cmps_general_buffer creation"),
      data_(chunk_.get()),
      hint_(source.size_hint()) {
    if (reading == Reading::ahead || (reading == Reading::by_size && hint_ >= read_ahead_bytes))
        ahead_ = ReadAhead::start(buffer_size, &PackedReader::read_block, this, 6 + packed_payload_limit,
                                  &PackedReader::unpack_block);
}

PackedReader::~PackedReader() = default;

// One packed block, header and payload, from the source into `into` (room
// for 6 + packed_payload_limit bytes); answers its length.
std::size_t PackedReader::read_block(void* reader, std::uint8_t* into, std::size_t& source_bytes) {
    auto& self = *static_cast<PackedReader*>(reader);
    if (self.source_.read(into, 6) != 6) fail("Retrieve: compression header mismatch.");
    const std::size_t length = get_be32(into + 1);
    if (length > (into[0] == 1 ? packed_payload_limit : buffer_size)) fail("Retrieve: packed block too large.");
    if (!read_all(self.source_, into + 6, length)) fail_io();
    source_bytes = 6 + length;
    return 6 + length;
}

std::size_t PackedReader::unpack_block(const std::uint8_t* block, std::size_t /*length*/, std::uint8_t* into) {
    return unpack_chunk(block, block + 6, into);
}

// One packed block from the source, unpacked into `into` (room for
// buffer_size bytes).
std::size_t PackedReader::read_chunk(void* reader, std::uint8_t* into, std::size_t& source_bytes) {
    auto& self = *static_cast<PackedReader*>(reader);
    const std::size_t length = read_block(reader, self.payload_.get(), source_bytes);
    return unpack_block(self.payload_.get(), length, into);
}

void PackedReader::refill() {
    valid_ = next_piece(ahead_, &PackedReader::read_chunk, this, chunk_.get(), data_, taken_);
    position_ = 0;
    if (valid_ == 0) fail("incomplete file");
}

bool PackedReader::read_line(std::string& line, std::size_t limit) {
    line.clear();
    for (;;) {
        char c;
        read(&c, 1);
        if (c == '\n') return true;
        if (line.size() == limit) return false;
        line.push_back(c);
    }
}

// ---------------------------------------------------------------------------

namespace {
// Pieces read ahead of the one being read: enough to cover the time one
// piece's records take to make, while the thread reads the next.
constexpr std::size_t pieces_ahead = 4;
// Threads that read and unpack a packed input, at most, and never so many
// that the one making the records has no processor of its own. One alone
// unpacks about 300 MB of file a second, which would hold up a reader that
// makes its records faster; two unpack about twice that. More bought
// nothing: each thread woken took the reader off its processor now and
// then, and its records were made more slowly.
constexpr unsigned most_unpacking_threads = 2;
}  // namespace

struct ReadAhead::Impl {
    struct Slot {
        Slot(std::size_t piece_bytes, std::size_t block_bytes)
            : buffer(piece_bytes, "Retrieve: out of memory for reading ahead.") {
            if (block_bytes > 0) block.emplace(block_bytes, "Retrieve: out of memory for reading ahead.");
        }
        StreamBuffer buffer;
        std::optional<StreamBuffer> block;  // reading in two steps: the block taken from the source
        std::size_t piece = 0;              // the piece it holds, or is being made
        std::size_t block_length = 0;
        std::size_t length = 0;
        std::size_t source_bytes = 0;
        std::exception_ptr failure;
        bool ready = false;
    };

    Impl(std::size_t piece_bytes, Fill f, void* r, std::size_t block_bytes, Unpack u)
        : fill(f), unpack(u), reader(r) {
        if (unpack != nullptr) {
            const unsigned usable = support::usable_processors();
            threads = std::clamp(usable > 1 ? usable - 1 : 1u, 1u, most_unpacking_threads);
        }
        // Room for every thread to work on a piece while as many wait to be
        // taken, so that a piece slow to unpack holds none of them up.
        const std::size_t count = unpack != nullptr ? 2 * std::size_t(threads) + 2 : pieces_ahead;
        slots.reserve(count);
        for (std::size_t i = 0; i < count; ++i) slots.push_back(std::make_unique<Slot>(piece_bytes, block_bytes));
    }

    Slot& slot_of(std::size_t piece) { return *slots[piece % slots.size()]; }

    void run() {
        try {
            if (threads > 1)
                support::share_work(threads, threads, [&](std::size_t, unsigned) { work(); });
            else
                work();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex);
            broken = std::current_exception();
            stopped = true;
        }
        ready.notify_all();
    }

    // One of the reader's threads. It takes the next block from the source
    // when no other thread does and a slot is free, or else unpacks the
    // oldest block taken; it leaves when the reader closes, or when the
    // reading stopped at a failure and no block is left to unpack. The
    // source is read in order, one block at a time, up to its first
    // failure.
    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (closing) return;
            if (!reading && !stopped && next_read < given_back + slots.size())
                read_next(lock);
            else if (next_unpack < read_count)
                unpack_next(lock);
            else if (stopped)
                return;
            else
                work_to_do.wait(lock);
        }
    }

    void read_next(std::unique_lock<std::mutex>& lock) {
        const std::size_t i = next_read++;
        Slot& slot = slot_of(i);
        slot.piece = i;
        slot.ready = false;
        slot.failure = nullptr;
        reading = true;
        lock.unlock();
        std::exception_ptr failure;
        std::size_t length = 0;
        try {
            length = fill(reader, slot.block ? slot.block->get() : slot.buffer.get(), slot.source_bytes);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        reading = false;
        if (failure) {
            slot.failure = failure;
            slot.ready = true;
            stopped = true;
        } else if (slot.block) {
            slot.block_length = length;
            read_count = i + 1;
        } else {
            slot.length = length;
            slot.ready = true;
        }
        // This thread goes on with one thing to do; another may take the
        // other: the block to unpack, or the next block to read. Every
        // thread leaves once the reading failed.
        if (stopped)
            work_to_do.notify_all();
        else if (slot.block)
            work_to_do.notify_one();
        if (slot.ready) ready.notify_one();
    }

    void unpack_next(std::unique_lock<std::mutex>& lock) {
        Slot& slot = slot_of(next_unpack++);
        lock.unlock();
        try {
            slot.length = unpack(slot.block->get(), slot.block_length, slot.buffer.get());
        } catch (...) {
            slot.failure = std::current_exception();
        }
        lock.lock();
        slot.ready = true;
        ready.notify_one();
    }

    Fill fill;
    Unpack unpack;
    void* reader;
    unsigned threads = 1;
    std::vector<std::unique_ptr<Slot>> slots;
    std::mutex mutex;
    // Each wakes only those that can act on what changed: a thread woken
    // for nothing costs the reader a switch, and it may move the reader to
    // another processor and away from its caches.
    std::condition_variable work_to_do;  // the threads wait here
    std::condition_variable ready;       // the reader waits here for its piece
    std::size_t next_read = 0;    // pieces the threads have started to read
    std::size_t read_count = 0;   // of them, blocks read whole (two steps)
    std::size_t next_unpack = 0;  // blocks the threads have started to unpack
    std::size_t taken = 0;        // pieces answered to the reader
    std::size_t given_back = 0;   // of them, those the reader is done with
    bool reading = false;         // a thread is reading the source
    bool stopped = false;         // the source failed: nothing more is read
    bool closing = false;
    std::exception_ptr met;     // the failure the reader met, raised again when asked again
    std::exception_ptr broken;  // the threads could not go on
    std::thread thread;
};

ReadAhead::ReadAhead(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<ReadAhead> ReadAhead::start(std::size_t piece_bytes, Fill fill, void* reader) {
    return start(piece_bytes, fill, reader, 0, nullptr);
}

std::unique_ptr<ReadAhead> ReadAhead::start(std::size_t piece_bytes, Fill fill, void* reader, std::size_t block_bytes,
                                            Unpack unpack) {
    // Without memory or a thread for it, the input is read as it is needed.
    try {
        auto impl = std::make_unique<Impl>(piece_bytes, fill, reader, unpack != nullptr ? block_bytes : 0, unpack);
        Impl* const at = impl.get();
        at->thread = std::thread([at] { at->run(); });
        return std::unique_ptr<ReadAhead>(new ReadAhead(std::move(impl)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->closing = true;
    }
    impl_->work_to_do.notify_all();
    impl_->thread.join();
}

ReadAhead::Piece ReadAhead::next() {
    Impl& s = *impl_;
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.met) std::rethrow_exception(s.met);  // asked again past a failure
    // A slot given back may be read into again.
    if (s.given_back != s.taken) {
        s.given_back = s.taken;
        s.work_to_do.notify_one();
    }
    const Impl::Slot& slot = s.slot_of(s.taken);
    const auto here = [&] { return slot.piece == s.taken && slot.ready; };
    s.ready.wait(lock, [&] { return here() || s.broken; });
    if (!here()) std::rethrow_exception(s.broken);
    ++s.taken;
    if (slot.failure) {
        s.met = slot.failure;
        std::rethrow_exception(slot.failure);
    }
    return {slot.buffer.get(), slot.length, slot.source_bytes};
}

}  // namespace store
