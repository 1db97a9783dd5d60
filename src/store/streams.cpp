#include "store/streams.hpp"

#include <new>

namespace store {

namespace {

// Spare buffers of this thread, by size.
std::vector<std::pair<std::size_t, std::unique_ptr<std::uint8_t[]>>>& spares() {
    thread_local std::vector<std::pair<std::size_t, std::unique_ptr<std::uint8_t[]>>> kept;
    return kept;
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

void BlockWriter::put_bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    do {
        const std::size_t take = n < buffer_size ? n : buffer_size;
        if (take > 0) std::memcpy(unit(take), p, take);
        p += take;
        n -= take;
    } while (n > 0);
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

BlockReader::BlockReader(ByteSource& source)
    : source_(source), buffer_(buffer_size + 4, "cannot allocate idrf") {}

void BlockReader::load(std::size_t wanted) {
    std::uint8_t header[4];
    if (source_.read(header, 4) != 4) fail("Independent retrieve: unable to read buffer size.");
    const std::uint32_t length = get_be32(header);
    if (length > buffer_size) fail("Independent retrieve: block length out of range.");
    if (!read_all(source_, buffer_.get(), length)) fail_io();
    valid_ = length;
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

std::size_t pack_chunk(const std::uint8_t* chunk, std::size_t length, std::uint8_t* block) {
    std::uint8_t* out = block + 6;
    std::uint32_t pending = 0;  // the low `bits` bits are not yet written, most significant first
    int bits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t d = chunk[i];
        if (d == 0) {
            pending <<= 1;
            bits += 1;
        } else {
            pending = (pending << 9) | 0x100u | d;
            bits += 9;
        }
        while (bits >= 8) {
            bits -= 8;
            *out++ = static_cast<std::uint8_t>(pending >> bits);
        }
        pending &= (1u << bits) - 1;
    }
    std::uint8_t unused = 0;
    if (bits > 0) {
        *out++ = static_cast<std::uint8_t>(pending << (8 - bits));
        unused = static_cast<std::uint8_t>(8 - bits);
    }
    std::size_t payload = static_cast<std::size_t>(out - (block + 6));
    if (payload + 6 > length) {
        // Packing would not make it smaller: the chunk goes unchanged.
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
    auto next_bit = [&]() -> unsigned {
        const unsigned b = (payload[bit >> 3] >> (7 - (bit & 7))) & 1u;
        ++bit;
        return b;
    };
    while (bit < total_bits) {
        if (produced == buffer_size) fail("Retrieve: packed block unpacks beyond its chunk.");
        if (next_bit() == 0) {
            chunk[produced++] = 0;
            continue;
        }
        if (total_bits - bit < 8) fail("Retrieve: damaged packed block.");
        unsigned d = 0;
        for (int i = 0; i < 8; ++i) d = (d << 1) | next_bit();
        chunk[produced++] = static_cast<std::uint8_t>(d);
    }
    return produced;
}

PackedWriter::PackedWriter(ByteSink& sink)
    : sink_(sink),
      chunk_(buffer_size, "Out of memory for general_buffer creation"),
      block_(6 + packed_payload_limit, "out of memory for cmps_general_buffer creation") {}

void PackedWriter::flush() {
    if (fill_ == 0) return;
    const std::size_t n = pack_chunk(chunk_.get(), fill_, block_.get());
    std::size_t written = 0;
    while (written < n) {
        const long done = sink_.write(block_.get() + written, n - written);
        if (done <= 0) fail("Store: Unable to write data.");
        written += static_cast<std::size_t>(done);
    }
    if (written != n) fail("Store: incorrect compression size.");
    fill_ = 0;
}

PackedReader::PackedReader(ByteSource& source)
    : source_(source),
      chunk_(buffer_size, "Out of memory for general_buffer creation"),
      payload_(packed_payload_limit, "out of memory for cmps_general_buffer creation") {}

void PackedReader::refill() {
    std::uint8_t header[6];
    if (source_.read(header, 6) != 6) fail("Retrieve: compression header mismatch.");
    const std::size_t length = get_be32(header + 1);
    if (length > (header[0] == 1 ? packed_payload_limit : buffer_size)) fail("Retrieve: packed block too large.");
    if (!read_all(source_, payload_.get(), length)) fail_io();
    valid_ = unpack_chunk(header, payload_.get(), chunk_.get());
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

}  // namespace store
