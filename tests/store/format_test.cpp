// The stored form, byte for byte: packing, value encodings, type headers and
// object records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "store/store.hpp"
#include "store/streams.hpp"
#include "support/share_work.hpp"

using namespace store;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The numbering that gives MAP_POSITION and the expanded INTEGER_32 the ids
// 71 and 1118 among 1806 static types.
std::shared_ptr<const TypeTable> example_numbering() {
    (void)model::MAP_POSITION::type_info();
    return TypeTable::with_fixed_ids({{"MAP_POSITION", 71}, {"INTEGER_32", 1118}}, 1806);
}

Bytes pack(const Bytes& chunk) {
    Bytes block(6 + packed_payload_limit);
    block.resize(pack_chunk(chunk.data(), chunk.size(), block.data()));
    return block;
}

// The block of a processor without the bit instructions.
Bytes pack_plain(const Bytes& chunk) {
    Bytes block(6 + packed_payload_limit);
    block.resize(pack_chunk_plain(chunk.data(), chunk.size(), block.data()));
    return block;
}

// The block built sixteen bytes at a time.
Bytes pack_wide(const Bytes& chunk) {
    Bytes block(6 + packed_payload_limit);
    block.resize(pack_chunk_wide(chunk.data(), chunk.size(), block.data()));
    return block;
}

Bytes unpack(const Bytes& block) {
    Bytes chunk(buffer_size);
    chunk.resize(unpack_chunk(block.data(), block.data() + 6, chunk.data()));
    return chunk;
}

}  // namespace

TEST(Packing, ZeroBytesCostOneBitAndOthersNine) {
    Bytes chunk(20, 0);
    for (std::uint8_t c : {0x61, 0x62, 0x63}) chunk.push_back(c);
    chunk.resize(53, 0);
    const Bytes block = pack(chunk);
    EXPECT_EQ(block, (Bytes{0x01, 0x00, 0x00, 0x00, 0x0A, 0x03, 0x00, 0x00, 0x0B, 0x0D, 0x8A, 0xC6, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(unpack(block), chunk);
}

TEST(Packing, FullChunksAndChunksThatDoNotShrink) {
    const Bytes zeros(buffer_size, 0);
    const Bytes block = pack(zeros);
    EXPECT_EQ(block.size(), 6u + 32768u);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[5], 0);
    EXPECT_EQ(unpack(block), zeros);

    // A full chunk without a zero byte would grow by an eighth: it goes
    // unchanged, and packing it stays within the block's room.
    Bytes others(buffer_size);
    for (std::size_t i = 0; i < others.size(); ++i) others[i] = static_cast<std::uint8_t>(1 + i % 255);
    for (const Bytes& chunk : {Bytes{0x00, 0x41, 0x00}, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}, others}) {
        const Bytes unchanged = pack(chunk);
        EXPECT_EQ(unchanged[0], 0);
        EXPECT_EQ(unchanged.size(), 6 + chunk.size());
        EXPECT_EQ(Bytes(unchanged.begin() + 6, unchanged.end()), chunk);
        EXPECT_EQ(unpack(unchanged), chunk);
    }
}

// The packing rule one bit at a time, as the stored form defines it.
Bytes pack_bit_by_bit(const Bytes& chunk) {
    Bytes payload;
    int bits = 0;
    auto put_bit = [&](unsigned b) {
        if (bits % 8 == 0) payload.push_back(0);
        payload.back() = static_cast<std::uint8_t>(payload.back() | (b << (7 - bits % 8)));
        ++bits;
    };
    for (std::uint8_t d : chunk) {
        put_bit(d != 0);
        if (d != 0)
            for (int i = 7; i >= 0; --i) put_bit((d >> i) & 1u);
    }
    if (payload.size() + 6 > chunk.size()) {
        Bytes header{0, 0, 0, 0, 0, 0};
        put_be32(header.data() + 1, static_cast<std::uint32_t>(chunk.size()));
        return cat({header, chunk});
    }
    Bytes header{1, 0, 0, 0, 0, static_cast<std::uint8_t>((8 - bits % 8) % 8)};
    put_be32(header.data() + 1, static_cast<std::uint32_t>(payload.size()));
    return cat({header, payload});
}

// Chunks whose zero runs have every length up to 70 and end at every bit
// position of a word, with bytes of every value between them.
TEST(Packing, WordAtATimeGivesTheBitByBitRule) {
    std::vector<Bytes> chunks;
    Bytes mixed;
    std::uint32_t x = 1;
    while (mixed.size() < buffer_size) {
        x = x * 1103515245u + 12345u;
        const std::size_t zeros = (x >> 8) % 71;
        mixed.insert(mixed.end(), zeros, 0);
        const std::size_t others = (x >> 20) % 5;
        for (std::size_t k = 0; k < others; ++k) mixed.push_back(static_cast<std::uint8_t>(1 + (x >> (k + 3)) % 255));
    }
    mixed.resize(buffer_size);
    chunks.push_back(mixed);
    for (std::size_t length = 1; length <= 80; ++length) chunks.emplace_back(mixed.begin() + 1000, mixed.begin() + 1000 + length);
    chunks.emplace_back(mixed.begin(), mixed.begin() + 4099);
    Bytes ones(3000);
    for (std::size_t i = 0; i < ones.size(); ++i) ones[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : 0x80 | i);
    chunks.push_back(ones);
    // Every byte's nine bits: the packed bits fill the block's room to its
    // end before the chunk goes unchanged.
    Bytes others(buffer_size);
    for (std::size_t i = 0; i < others.size(); ++i) others[i] = static_cast<std::uint8_t>(1 + i % 255);
    chunks.push_back(others);
    for (const Bytes& chunk : chunks) {
        SCOPED_TRACE("length " + std::to_string(chunk.size()));
        const Bytes block = pack(chunk);
        ASSERT_EQ(block, pack_bit_by_bit(chunk));
        ASSERT_EQ(pack_plain(chunk), block);
        ASSERT_EQ(pack_wide(chunk), block);
        ASSERT_EQ(unpack(block), chunk);
    }
}

// A packed block that ends inside a byte's eight bits, or unpacks beyond a
// chunk, is refused.
TEST(Packing, DamagedBlocksAreRefused) {
    // A 1 bit with fewer than eight bits after it: at once, after a byte of
    // zero bits, and after a whole word of them.
    for (const Bytes& damaged : {Bytes{1, 0, 0, 0, 1, 7, 0x80}, Bytes{1, 0, 0, 0, 2, 7, 0x00, 0x80},
                                 Bytes{1, 0, 0, 0, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0},
                                 Bytes{1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}}) {
        EXPECT_THROW(unpack(damaged), StoreError) << damaged.size();
    }
    EXPECT_EQ(unpack(Bytes{1, 0, 0, 0, 2, 0, 0x80, 0x80}), (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0}));

    // Zero bits for more than a chunk's bytes.
    Bytes zeros{1, 0, 0, 0, 0, 0};
    put_be32(zeros.data() + 1, buffer_size / 8 + 1);
    zeros.resize(6 + buffer_size / 8 + 1, 0);
    EXPECT_THROW(unpack(zeros), StoreError);
    zeros.pop_back();  // exactly a chunk
    put_be32(zeros.data() + 1, buffer_size / 8);
    EXPECT_EQ(unpack(zeros), Bytes(buffer_size, 0));
}

// Blocks long enough to be read many bytes per load that end inside a byte,
// or make one byte more than a chunk, are refused all the same.
TEST(Packing, LongDamagedBlocksAreRefused) {
    auto ones_block = [](std::size_t zero_bytes, std::size_t one_bytes) {
        Bytes block{1, 0, 0, 0, 0, 0};
        put_be32(block.data() + 1, static_cast<std::uint32_t>(zero_bytes + one_bytes));
        block.insert(block.end(), zero_bytes, 0x00);
        block.insert(block.end(), one_bytes, 0xFF);
        return block;
    };
    // Nine 1 bits are a byte 0xFF: 99 bytes of them hold 88 whole, 100
    // bytes end eight bits into the 89th.
    EXPECT_EQ(unpack(ones_block(0, 99)), Bytes(88, 0xFF));
    EXPECT_EQ(unpack(ones_block(40, 99)), cat({Bytes(320, 0), Bytes(88, 0xFF)}));
    EXPECT_THROW(unpack(ones_block(0, 100)), StoreError);
    EXPECT_THROW(unpack(ones_block(40, 100)), StoreError);

    // A full chunk of mixed bytes, then one byte more: zero or not.
    Bytes mixed(buffer_size);
    for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] = i % 3 == 0 ? static_cast<std::uint8_t>(i) : 0;
    ASSERT_EQ(unpack(pack_bit_by_bit(mixed)), mixed);
    for (std::uint8_t extra : {0x00, 0xFF}) {
        Bytes over = mixed;
        over.push_back(extra);
        EXPECT_THROW(unpack(pack_bit_by_bit(over)), StoreError) << int(extra);
    }
}

TEST(Streams, PackedStreamCutsChunksAtTheBufferSize) {
    for (std::size_t length : {buffer_size, buffer_size + 1}) {
        MemorySink sink;
        {
            PackedWriter w(sink);
            Bytes data(length, 7);
            w.write(data.data(), data.size());
            w.finish();
        }
        // Unchanged chunks: a header of 6 bytes each.
        const std::size_t chunks = length > buffer_size ? 2 : 1;
        EXPECT_EQ(sink.bytes().size(), length + 6 * chunks) << length;
        MemorySource source(sink.bytes());
        PackedReader r(source);
        Bytes back(length);
        r.read(back.data(), back.size());
        EXPECT_EQ(back, Bytes(length, 7));
    }
}

namespace {

// Six chunks' worth of bytes (more pieces than a reader keeps ahead), runs
// of zeros between other bytes, so that chunks pack to different lengths.
Bytes varied_bytes() {
    Bytes data(6 * buffer_size - 1000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = (i / 7) % 23 == 0 ? static_cast<std::uint8_t>(i * 31) : 0;
    return data;
}

Bytes packed_stream(const Bytes& data) {
    MemorySink sink;
    PackedWriter w(sink);
    w.write(data.data(), data.size());
    w.finish();
    return sink.take();
}

Bytes block_stream(const Bytes& data) {
    MemorySink sink;
    BlockWriter w(sink);
    for (std::size_t at = 0; at < data.size(); at += 4000)
        w.put_bytes(data.data() + at, std::min<std::size_t>(4000, data.size() - at));
    w.end_write();
    return sink.take();
}

// What a reader made of a stream: the bytes it gave in steps of 4000 (the
// units the block stream was written in) until the end or a failure, its
// size hints along the way, and the failure.
struct ReadOut {
    Bytes bytes;
    std::vector<std::size_t> hints;
    std::string failure;
};

template <class Reader>
ReadOut read_out(const Bytes& stream, std::size_t wanted, Reading reading) {
    ReadOut out;
    out.bytes.reserve(wanted);
    MemorySource source(stream);
    Reader r(source, reading);
    try {
        while (out.bytes.size() < wanted) {
            const std::size_t n = std::min<std::size_t>(4000, wanted - out.bytes.size());
            Bytes step(n);
            if constexpr (std::is_same_v<Reader, PackedReader>)
                r.read(step.data(), n);
            else
                r.get_bytes(step.data(), n);
            out.bytes.insert(out.bytes.end(), step.begin(), step.end());
            out.hints.push_back(r.size_hint());
        }
    } catch (const StoreError& e) {
        out.failure = e.what();
    }
    return out;
}

}  // namespace

// A reader that reads ahead on its own thread gives the same bytes, the
// same size hints (the source's own, which only it may ask then) and fails
// at the same byte with the same message as one that reads as it goes; a
// damaged piece past the last one read is never raised.
TEST(Streams, ReadingAheadReadsAndFailsAsReadingAsNeeded) {
    const Bytes data = varied_bytes();
    struct Damage {
        const char* what;
        Bytes (*apply)(Bytes stream, bool packed);
        bool fails;
    };
    // The offset of the 6th piece's header in a stream.
    static constexpr auto sixth = [](const Bytes& stream, bool packed) {
        std::size_t at = 0;
        for (int k = 0; k < 5; ++k) at += (packed ? 6 : 4) + get_be32(stream.data() + at + (packed ? 1 : 0));
        return at;
    };
    const Damage damages[] = {
        {"whole", [](Bytes s, bool) { return s; }, false},
        {"bytes past the end", [](Bytes s, bool) { s.insert(s.end(), 5000, 0xEE); return s; }, false},
        {"cut inside the 6th piece", [](Bytes s, bool packed) { s.resize(sixth(s, packed) + 100); return s; }, true},
        {"cut inside the 6th header", [](Bytes s, bool packed) { s.resize(sixth(s, packed) + 2); return s; }, true},
        {"6th piece too long",
         [](Bytes s, bool packed) {
             put_be32(s.data() + sixth(s, packed) + (packed ? 1 : 0), 0x7FFFFFFF);
             return s;
         },
         true},
    };
    for (const bool packed : {true, false}) {
        const Bytes whole = packed ? packed_stream(data) : block_stream(data);
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(packed ? "packed, " : "blocks, ") + d.what);
            const Bytes stream = d.apply(whole, packed);
            auto read = [&](Reading reading) {
                return packed ? read_out<PackedReader>(stream, data.size(), reading)
                              : read_out<BlockReader>(stream, data.size(), reading);
            };
            const ReadOut as_needed = read(Reading::as_needed);
            const ReadOut ahead = read(Reading::ahead);
            EXPECT_EQ(as_needed.failure.empty(), !d.fails) << as_needed.failure;
            EXPECT_EQ(ahead.failure, as_needed.failure);
            EXPECT_EQ(ahead.bytes.size(), as_needed.bytes.size());
            EXPECT_TRUE(ahead.bytes == as_needed.bytes);
            EXPECT_TRUE(std::equal(as_needed.bytes.begin(), as_needed.bytes.end(), data.begin()));
            EXPECT_EQ(ahead.hints, as_needed.hints);
        }
    }
    // The hints are the source's own.
    const Bytes stream = packed_stream(data);
    MemorySource source(stream);
    PackedReader r(source, Reading::as_needed);
    Bytes step(buffer_size / 2);
    for (int k = 0; k < 6; ++k) {
        r.read(step.data(), step.size());
        EXPECT_EQ(r.size_hint(), source.size_hint()) << k;
    }
}

namespace {

// The offsets of the packed blocks of a stream.
std::vector<std::size_t> block_offsets(const Bytes& stream) {
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k + 6 <= stream.size(); k += 6 + get_be32(stream.data() + k + 1)) at.push_back(k);
    return at;
}

// Bytes of which every chunk but the third packs smaller; the third's bytes
// are none of them zero, so it is stored as it is.
Bytes mostly_packing_bytes(std::size_t chunks) {
    Bytes data(chunks * buffer_size - 333);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const bool plain = i / buffer_size == 2;
        data[i] = plain ? static_cast<std::uint8_t>(1 + i % 251) : (i / 5) % 17 == 0 ? static_cast<std::uint8_t>(i * 13) : 0;
    }
    return data;
}

}  // namespace

// The blocks of a packed stream read ahead are unpacked by several threads
// at once, or by the reader's one thread when no helper starts, and still
// come in order: the bytes, the size hints and the failure are those of a
// reader that reads and unpacks each block as it needs it, over more blocks
// than the reader keeps ahead.
TEST(ReadingAhead, BlocksUnpackedOnSeveralThreadsComeInOrder) {
    constexpr std::size_t chunks = 14;
    const Bytes many = mostly_packing_bytes(chunks);
    const Bytes few(1000, 0x5A);
    const Bytes many_stream = packed_stream(many);
    const std::vector<std::size_t> blocks = block_offsets(many_stream);
    ASSERT_EQ(blocks.size(), chunks);
    ASSERT_EQ(many_stream[blocks[2]], 0) << "the third chunk is stored unpacked";
    ASSERT_EQ(many_stream[blocks[3]], 1);

    struct Case {
        const char* what;
        const Bytes* data;
        Bytes stream;
        std::size_t wanted;   // bytes asked for
        const char* failure;  // the failure met, or null
    };
    const auto damaged = [&](std::size_t block) {
        Bytes s = many_stream;
        s[blocks[block] + 5] = 8;  // more unused bits than a byte has
        return s;
    };
    const auto cut = [&](Bytes s, std::size_t block) {
        s.resize(blocks[block] + 100);
        return s;
    };
    // The 8th block replaced by one of eight zero bytes more than a chunk
    // holds.
    Bytes beyond(many_stream.begin(), many_stream.begin() + static_cast<std::ptrdiff_t>(blocks[7]));
    const std::size_t zero_bits = buffer_size / 8 + 1;
    beyond.insert(beyond.end(), {1, 0, 0, 0, 0, 0});
    put_be32(beyond.data() + blocks[7] + 1, static_cast<std::uint32_t>(zero_bits));
    beyond.insert(beyond.end(), zero_bits, 0);
    beyond.insert(beyond.end(), many_stream.begin() + static_cast<std::ptrdiff_t>(blocks[8]), many_stream.end());
    const Case cases[] = {
        {"many blocks, some unpacked", &many, many_stream, many.size(), nullptr},
        {"one block", &few, packed_stream(few), few.size(), nullptr},
        {"a damaged block in the middle", &many, damaged(7), many.size(), "Retrieve: damaged packed block."},
        {"a block that unpacks beyond its chunk", &many, beyond, many.size(),
         "Retrieve: packed block unpacks beyond its chunk."},
        {"a damaged block, then the file cut", &many, cut(damaged(5), 9), many.size(),
         "Retrieve: damaged packed block."},
        {"cut in the middle", &many, cut(many_stream, 9), many.size(), "input/output failure"},
        {"a damaged block past those read", &many, damaged(9), 6 * buffer_size, nullptr},
        {"the damaged first block", &many, damaged(0), many.size(), "Retrieve: damaged packed block."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadOut as_needed = read_out<PackedReader>(c.stream, c.wanted, Reading::as_needed);
        EXPECT_EQ(as_needed.failure, c.failure ? c.failure : "");
        EXPECT_TRUE(std::equal(as_needed.bytes.begin(), as_needed.bytes.end(), c.data->begin()));
        if (!c.failure) {
            EXPECT_EQ(as_needed.bytes.size(), c.wanted);
        }
        for (const bool helpers : {true, false}) {
            SCOPED_TRACE(helpers ? "with helpers" : "no helper started");
            std::optional<support::RefusedHelpers> refused;
            if (!helpers) refused.emplace();
            const ReadOut ahead = read_out<PackedReader>(c.stream, c.wanted, Reading::ahead);
            EXPECT_EQ(ahead.failure, as_needed.failure);
            EXPECT_EQ(ahead.bytes.size(), as_needed.bytes.size());
            EXPECT_TRUE(ahead.bytes == as_needed.bytes);
            EXPECT_EQ(ahead.hints, as_needed.hints);
        }
    }
}

// A reader asked again after the failure it met meets the same failure,
// however far its threads had read and unpacked past it.
TEST(ReadingAhead, AskedAgainPastAFailureFailsAlike) {
    const Bytes data = mostly_packing_bytes(12);
    Bytes stream = packed_stream(data);
    stream[block_offsets(stream)[4] + 5] = 8;
    MemorySource source(stream);
    PackedReader r(source, Reading::ahead);
    Bytes step(buffer_size);
    for (int k = 0; k < 4; ++k) r.read(step.data(), step.size());
    for (int k = 0; k < 3; ++k) {
        try {
            r.read(step.data(), step.size());
            ADD_FAILURE() << "read past a damaged block";
        } catch (const StoreError& e) {
            EXPECT_STREQ(e.what(), "Retrieve: damaged packed block.") << k;
        }
    }
}

TEST(Streams, BlockStreamMovesAUnitWholeIntoTheNextBlock) {
    MemorySink sink;
    {
        BlockWriter w(sink);
        Bytes big(buffer_size - 2, 1);
        w.put_bytes(big.data(), big.size());
        w.put_int32(0x01020304);  // does not fit: starts the second block
        w.put_int16(0x0506);
        w.end_write();
    }
    const Bytes& b = sink.bytes();
    ASSERT_EQ(b.size(), 4 + (buffer_size - 2) + 4 + 6);
    EXPECT_EQ(get_be32(b.data()), buffer_size - 2);
    EXPECT_EQ(get_be32(b.data() + 4 + buffer_size - 2), 6u);

    // Units adding up to exactly one buffer are one block; no empty block
    // follows.
    MemorySink exact;
    {
        BlockWriter w(exact);
        for (std::size_t i = 0; i < buffer_size / 4; ++i) w.put_int32(static_cast<std::uint32_t>(i));
        w.end_write();
    }
    EXPECT_EQ(exact.bytes().size(), 4 + buffer_size);

    MemorySource source(b);
    BlockReader r(source);
    Bytes big(buffer_size - 2);
    r.get_bytes(big.data(), big.size());
    EXPECT_EQ(r.get_int32(), 0x01020304u);
    EXPECT_EQ(r.get_int16(), 0x0506);
}

TEST(Encodings, BlockStreamValues) {
    struct Case {
        const char* what;
        void (*write)(BlockWriter&);
        Bytes expected;
    };
    const Case cases[] = {
        {"INTEGER_32 -1", [](BlockWriter& w) { w.put_int32(static_cast<std::uint32_t>(-1)); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"INTEGER_16 -2", [](BlockWriter& w) { w.put_int16(static_cast<std::uint16_t>(-2)); }, {0xFF, 0xFE}},
        {"NATURAL_16 65535", [](BlockWriter& w) { w.put_int16(65535); }, {0xFF, 0xFF}},
        {"INTEGER_64 1", [](BlockWriter& w) { w.put_int64(1); }, {0, 0, 0, 1, 0, 0, 0, 0}},
        {"INTEGER_64 2^32", [](BlockWriter& w) { w.put_int64(0x100000000ull); }, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"REAL_64 1.0", [](BlockWriter& w) { w.put_real64(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"REAL_32 0.5", [](BlockWriter& w) { w.put_real64(static_cast<double>(0.5f)); }, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        {"reference 300", [](BlockWriter& w) { w.put_identity(300); }, {0x04, 0x00, 0x00, 0x01, 0x2C}},
        {"null reference", [](BlockWriter& w) { w.put_identity(0); }, {0x04, 0, 0, 0, 0}},
        {"three references",
         [](BlockWriter& w) {
             const std::uint32_t ids[] = {1, 2, 3};
             w.put_words(ids, 3);
         },
         {0x04, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        MemorySink sink;
        {
            BlockWriter w(sink);
            c.write(w);
            w.end_write();
        }
        const Bytes& b = sink.bytes();
        ASSERT_EQ(b.size(), c.expected.size() + 4) << c.what;
        EXPECT_EQ(Bytes(b.begin() + 4, b.end()), c.expected) << c.what;
    }
}

TEST(StoredForm, OnePositionOfKind16ByteForByte) {
    const auto numbering = example_numbering();
    auto p = model::MAP_POSITION::make(3, 5);
    MemorySink sink;
    independent_store(sink, *p, {numbering.get(), 1000});
    const Bytes expected = cat({
        {0x10},
        {0x00, 0x00, 0x00, 0x68},
        {0x00, 0x0C, 0x07, 0x0E, 0x00, 0x02},
        {0x00, 0x0C}, text_bytes("MAP_POSITION"),
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x47, 0x00, 0x00, 0x00, 0x02},
        {0x00, 0x01, 0x78, 0x10, 0x00, 0x01, 0x04, 0x5E},
        {0x00, 0x01, 0x79, 0x10, 0x00, 0x01, 0x04, 0x5E},
        {0x00, 0x0A}, text_bytes("INTEGER_32"),
        {0x00, 0x00, 0x03, 0x08, 0x04, 0x5E, 0x00, 0x00, 0x00, 0x01},
        {0x00, 0x04, 0x69, 0x74, 0x65, 0x6D, 0x10, 0x00, 0x01, 0x04, 0x5E},
        {0x00, 0x00, 0x00, 0x01},
        {0x04, 0x00, 0x00, 0x03, 0xE8},
        {0x00, 0x00, 0x00, 0x47},
        {0x00, 0x00, 0x00, 0x01},
        {0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03},
    });
    EXPECT_EQ(expected.size(), 109u);
    EXPECT_EQ(sink.bytes(), expected);
}

TEST(StoredForm, OnePositionOfKind7ByteForByte) {
    const auto numbering = example_numbering();
    auto p = model::MAP_POSITION::make(3, 5);
    MemorySink sink;
    general_store(sink, *p, {numbering.get(), 1000});
    const Bytes content = cat({
        text_bytes("1806\n1\n71 MAP_POSITION 8 0\n"),
        {0x01, 0x00, 0x00, 0x00},
        {0xE8, 0x03, 0x00, 0x00},
        {0x47, 0x00, 0x00, 0x00},
        {0x01, 0x00},
        {0x05, 0x00, 0x00, 0x00},
        {0x03, 0x00, 0x00, 0x00},
    });
    ASSERT_EQ(content.size(), 49u);
    const Bytes& b = sink.bytes();
    ASSERT_GE(b.size(), 7u);
    EXPECT_EQ(b[0], 7);
    EXPECT_EQ(Bytes(b.begin() + 1, b.begin() + 7), (Bytes{0x01, 0x00, 0x00, 0x00, 0x29, 0x07}));
    EXPECT_EQ(b.size(), 1u + 6u + 0x29u);
    EXPECT_EQ(unpack(Bytes(b.begin() + 1, b.end())), content);
}

namespace {

// The records of a kind-7 graph whose classes are all given with the byte
// size of their bodies: (class name, identity) in file order.
std::vector<std::pair<std::string, std::uint32_t>> record_classes(const Bytes& file,
                                                                  const std::map<std::string, std::size_t>& body,
                                                                  std::vector<std::string>* header = nullptr) {
    MemorySource source(std::span<const std::uint8_t>(file).subspan(1));
    PackedReader r(source);
    std::string line;
    r.read_line(line, 1023);
    r.read_line(line, 1023);
    const int lines = std::stoi(line);
    std::map<int, std::string> names;
    for (int i = 0; i < lines; ++i) {
        r.read_line(line, 1023);
        if (header) header->push_back(line.substr(line.find(' ') + 1));
        std::istringstream in(line);
        int id;
        std::string name;
        in >> id >> name;
        names[id] = name;
    }
    std::vector<std::pair<std::string, std::uint32_t>> records;
    const auto count = r.get_le<std::uint32_t>();
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto identity = r.get_le<std::uint32_t>();
        const auto word = r.get_le<std::uint32_t>();
        const auto entries = r.get_le<std::uint16_t>();
        if (entries > 1) r.skip(2 * entries);
        const std::string& name = names.at(static_cast<int>(word & 0xFFFF));
        r.skip(body.at(name));
        records.emplace_back(name, identity);
    }
    return records;
}

}  // namespace

TEST(StoredForm, AListIsStoredAsCellsDeepestFirst) {
    auto list = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>::make();
    list->extend(model::MAP_POSITION::make(1, 2));
    list->extend(model::MAP_POSITION::make(3, 4));
    list->start();
    MemorySink sink;
    general_store(sink, *list);
    // Bodies: LINKED_LIST 2 references, 3 booleans and a count; LINKABLE two
    // references; MAP_POSITION two integers.
    std::vector<std::string> header;
    const auto records =
        record_classes(sink.bytes(), {{"LINKED_LIST", 15}, {"LINKABLE", 8}, {"MAP_POSITION", 8}}, &header);
    // A derivation over references is written with the reference code.
    std::sort(header.begin(), header.end());
    EXPECT_EQ(header, (std::vector<std::string>{"LINKABLE 8 1 -134217728", "LINKED_LIST 16 1 -134217728",
                                                "MAP_POSITION 8 0"}));
    std::vector<std::string> classes;
    for (const auto& [name, identity] : records) classes.push_back(name);
    EXPECT_EQ(classes, (std::vector<std::string>{"MAP_POSITION", "MAP_POSITION", "LINKABLE", "LINKABLE", "LINKED_LIST"}));
    // The cells come second cell first.
    EXPECT_GT(records[2].second, records[3].second);

    // An empty list still names its item type, through its full type.
    MemorySink empty;
    general_store(empty, *model::LINKED_LIST<model::Ref<model::MAP_POSITION>>::make());
    header.clear();
    record_classes(empty.bytes(), {{"LINKED_LIST", 15}}, &header);
    std::sort(header.begin(), header.end());
    EXPECT_EQ(header, (std::vector<std::string>{"LINKED_LIST 16 1 -134217728", "MAP_POSITION 8 0"}));
}
