// The type header that opens a file, read into the table of stored types:
// for each type the file describes, its name, its generic codes and its
// attributes. It comes in three forms: binary (kinds 12, 14 to 16 and 18),
// whitespace-separated text (the independent kinds 9 to 11), and a line of
// text per type (the general kinds 7 and 17). Kind 6 has no header; its
// records name our own types. Each form hands the types it read to the
// mapping stage, which finds what they are in this program.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "store/retriever.hpp"
#include "store/type_names.hpp"

namespace store::retrieval {

// Both tables take the larger of the file's type count and one past this program's static type
// count, e.g. n = 5 with 40 static types gives 41 entries; assign clears every entry, so a new
// header starts with nothing described.
void Retriever::size_tables(std::uint32_t n) {
    const std::uint32_t size = std::max<std::uint32_t>(n, types_.static_type_count() + 1u);
    stored_.assign(size, StoredType{});
    type_map_.assign(size, nullptr);
}

// An id past the table or one already described fails as damaged, so each stored type is described
// at most once per header; callers pass ids that fit in 16 bits before the narrowing here.
StoredType& Retriever::describe(std::uint32_t id) {
    if (id >= stored_.size() || stored_[id].described) fail(damaged);
    StoredType& st = stored_[id];
    st.described = true;
    st.id = static_cast<std::uint16_t>(id);
    return st;
}

// A 16-bit length, then that many bytes as they stand; a length of 0 gives an empty name.
std::string Retriever::block_name() {
    const std::uint16_t length = block_->get_int16();
    std::string name(length, '\0');
    block_->get_bytes(name.data(), length);
    return name;
}

// Older type-array entries become the current numbering.
void Retriever::convert_old_entries(std::vector<std::uint16_t>& array) {
    // The result is built apart because entries change count: -7 turns two entries into one, and
    // -15 turns four into three.
    std::vector<std::uint16_t> out;
    auto basic_id = [&](TypeCode c) { return types_.entry(model::basic_type(c))->self->id; };
    for (std::size_t i = 0; i < array.size(); ++i) {
        // Entries are read as signed 16-bit values: 0xFFFC is -4, which becomes the id of this
        // program's INTEGER_32.
        const auto v = static_cast<std::int16_t>(array[i]);
        switch (v) {
            case -2: out.push_back(basic_id(TypeCode::CHARACTER_8)); continue;
            case -3: out.push_back(basic_id(TypeCode::BOOLEAN)); continue;
            case -4: out.push_back(basic_id(TypeCode::INTEGER_32)); continue;
            case -5: out.push_back(basic_id(TypeCode::REAL_32)); continue;
            case -6: out.push_back(basic_id(TypeCode::REAL_64)); continue;
            case -8: out.push_back(basic_id(TypeCode::POINTER)); continue;
            case -16: out.push_back(basic_id(TypeCode::INTEGER_8)); continue;
            case -17: out.push_back(basic_id(TypeCode::INTEGER_16)); continue;
            case -18: out.push_back(basic_id(TypeCode::INTEGER_64)); continue;
            case -19: out.push_back(basic_id(TypeCode::CHARACTER_32)); continue;
            case -7:
                // BIT types do not exist here.
                out.push_back(none_entry);
                // The entry after -7 is dropped with it.
                ++i;
                continue;
            case -15:
                // A tuple needs three more entries: entry i+1 is dropped, i+2 and i+3 follow
                // tuple_entry; fewer left fails as damaged.
                if (i + 3 >= array.size()) fail(damaged);
                out.push_back(tuple_entry);
                out.push_back(array[i + 2]);
                out.push_back(array[i + 3]);
                i += 3;
                continue;
            default: break;
        }
        // -32 to -255 become a formal entry and its index -32 - v, e.g. -35 gives formal_entry, 3.
        if (v <= -32 && v >= -255) {
            out.push_back(formal_entry);
            out.push_back(static_cast<std::uint16_t>(-32 - v));
        } else if (v < -255) {
            // Below -255 the entry is an id again, -256 - v, e.g. -300 gives 44.
            out.push_back(static_cast<std::uint16_t>(-256 - v));
        } else {
            // Ids of zero and up, and negatives not listed (such as -1), pass unchanged.
            out.push_back(array[i]);
        }
    }
    array.swap(out);
}

void Retriever::read_binary_header() {
    (void)block_->get_int16();  // overhead size
    // n sizes the tables; d is how many type descriptions follow.
    const std::uint16_t n = block_->get_int16();
    const std::uint16_t d = block_->get_int16();
    size_tables(n);
    for (std::uint32_t k = 0; k < d; ++k) {
        std::string name = block_name();
        // Kinds 14 and up put a 32-bit flag word before the id; only its low 16 bits are kept, and
        // older kinds get 0.
        const std::uint32_t flags = kind_ >= 14 ? block_->get_int32() : 0;
        StoredType& st = describe(block_->get_int16());
        st.name = std::move(name);
        st.flags = static_cast<std::uint16_t>(flags);
        const std::uint16_t g = block_->get_int16();
        for (std::uint32_t i = 0; i < g; ++i) {
            std::uint32_t code = block_->get_int32();
            // In older kinds 0xFFFF as a generic code becomes reference_code.
            if (kind_ < 14 && code == 0xFFFF) code = reference_code;
            st.codes.push_back(code);
        }
        const std::uint16_t p = block_->get_int16();
        for (std::uint32_t i = 0; i < p; ++i) {
            StoredAttribute a;
            a.name = block_name();
            // The binary form gives only the top byte of an attribute's code.
            a.code = std::uint32_t(block_->get_u8()) << 24;
            if (a.code == bit_code) fail("BIT type unsupported");
            const std::uint16_t t = block_->get_int16();
            for (std::uint32_t j = 0; j < t; ++j) a.type_array.push_back(block_->get_int16());
            // Older kinds' attribute arrays are converted as they are read.
            if (kind_ < 14) convert_old_entries(a.type_array);
            a.has_array = true;
            st.attributes.push_back(std::move(a));
        }
    }
    if (kind_ < 14) {
        // Converted entries name the basic types by their own ids.
        for (TypeCode c : {TypeCode::CHARACTER_8, TypeCode::BOOLEAN, TypeCode::INTEGER_32, TypeCode::REAL_32,
                           TypeCode::REAL_64, TypeCode::POINTER, TypeCode::INTEGER_8, TypeCode::INTEGER_16,
                           TypeCode::INTEGER_64, TypeCode::CHARACTER_32})
            basic_self_map_.push_back(types_.entry(model::basic_type(c))->self);
    }
    // Mapping runs once every description is read, so it sees all stored types together.
    map_stored_types();
}

// One whitespace-separated token of the independent text header.
std::string Retriever::header_token(const char* message) {
    // Leading whitespace is skipped and one whitespace byte ends the token and is consumed; a
    // token over line_limit bytes, or data ending before any whitespace follows the token, fails
    // with the caller's message.
    std::string token;
    char c;
    try {
        do {
            c = static_cast<char>(block_->get_u8());
        } while (c == ' ' || c == '\n' || c == '\r' || c == '\t');
        while (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            if (token.size() == line_limit) fail(message);
            token.push_back(c);
            c = static_cast<char>(block_->get_u8());
        }
    } catch (const StoreError&) {
        fail(message);
    }
    return token;
}

// Decimal only, and the whole text must be consumed: "12x" and the empty string give false, and
// overflow sets errno, which also gives false.
bool Retriever::parse_long(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

long long Retriever::header_number(const char* message) {
    long long v;
    if (!parse_long(header_token(message), v)) fail(message);
    return v;
}

void Retriever::read_independent_header() {
    // Three numbers open the header: the type count, an overhead size that is read and dropped,
    // and the number of descriptions.
    const long long n = header_number("Independent retrieve: unable to read number of different Quenor types.");
    (void)header_number("Independent retrieve: unable to read OVERHEAD size.");
    const long long d = header_number("Independent retrieve: unable to read number of header lines.");
    // Each count must fit 16 bits, as the binary form's counts do.
    if (n < 0 || n > 0xFFFF || d < 0 || d > 0xFFFF) fail(damaged);
    size_tables(static_cast<std::uint32_t>(n));
    // Unlike the binary form, each type is resolved and its attributes mapped as soon as it is
    // read.
    for (long long k = 0; k < d; ++k) {
        const long long id = header_number("Independent retrieve: unable to read current header line.");
        if (id < 0 || id > 0xFFFF) fail(damaged);
        StoredType& st = describe(static_cast<std::uint32_t>(id));
        st.name = header_token("Independent retrieve: unable to read type description.");
        const long long g = header_number("Independent retrieve: unable to read type description.");
        if (g < 0 || g > 0xFFFF) fail(damaged);
        for (long long i = 0; i < g; ++i)
            st.codes.push_back(static_cast<std::uint32_t>(
                header_number("Independent retrieve: unable to read generic information.")));
        const long long p = header_number("Independent retrieve: unable to read number of attributes.");
        if (p < 0 || p > 0xFFFF) fail(damaged);
        for (long long i = 0; i < p; ++i) {
            StoredAttribute a;
            const long long code = header_number("Independent retrieve: unable to read attribute description.");
            // Only the top byte of the code is kept, e.g. 0x12345678 gives 0x12000000.
            a.code = static_cast<std::uint32_t>(code) & 0xFF000000u;
            // In this form the code comes before the name; the binary form gives the name first.
            a.name = header_token("Independent retrieve: unable to read attribute description.");
            if (a.code == bit_code) fail("BIT type unsupported");
            st.attributes.push_back(std::move(a));
        }
        // Given from the last attribute to the first.
        std::reverse(st.attributes.begin(), st.attributes.end());
        resolve_type(st, true);
        // Attributes are mapped only when resolve_type found a running type for st.
        if (st.running) map_attributes(st);
    }
}

void Retriever::read_general_header() {
    std::string line;
    long long n, d;
    // Each count has a line of its own, at most line_limit long.
    if (!packed_->read_line(line, line_limit) || !parse_long(line, n) || n < 0 || n > 0xFFFF)
        fail("General retrieve: unable to read number of different Quenor types.");
    if (!packed_->read_line(line, line_limit) || !parse_long(line, d) || d < 0 || d > 0xFFFF)
        fail("General retrieve: unable to read number of header lines.");
    size_tables(static_cast<std::uint32_t>(n));
    for (long long k = 0; k < d; ++k) {
        if (!packed_->read_line(line, line_limit)) fail("General retrieve: unable to read type description.");
        std::vector<std::string> fields;
        // Fields are split on spaces only; runs of spaces collapse, so "12  A 48 1 7" gives five
        // fields.
        for (std::size_t i = 0; i < line.size();) {
            while (i < line.size() && line[i] == ' ') ++i;
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ') ++j;
            if (j > i) fields.emplace_back(line.substr(i, j - i));
            i = j;
        }
        long long id, size, g;
        // A line holds the id, the name, the object size, the generic count and then that many
        // codes.
        if (fields.size() < 4 || !parse_long(fields[0], id) || !parse_long(fields[2], size) ||
            !parse_long(fields[3], g) || id < 0 || id > 0xFFFF || g < 0)
            fail("General retrieve: unable to read type description.");
        // Exactly 4 + g fields are needed: g = 1 needs 5, and extra fields fail too.
        if (fields.size() != 4 + static_cast<std::size_t>(g))
            fail("General retrieve: unable to read generic information.");
        StoredType& st = describe(static_cast<std::uint32_t>(id));
        st.name = fields[1];
        st.object_size = static_cast<std::uint32_t>(size);
        for (long long i = 0; i < g; ++i) {
            long long code;
            if (!parse_long(fields[4 + i], code)) fail("General retrieve: unable to read generic information.");
            st.codes.push_back(static_cast<std::uint32_t>(code));
        }
        // The general format relies on identical layouts: any difference
        // fails with the class name.
        const auto* classes = find_class(types_, translated_class_name(st.name),
                                         kind_ == 17 ? ClassTable::either : ClassTable::either);
        // With no class of that name, no derivation for the codes, or a different object size,
        // retrieval fails with the stored name.
        if (classes == nullptr) fail(st.name);
        st.running = derivation_for(*classes, st.codes);
        if (st.running == nullptr || st.running->object_size != st.object_size) fail(st.name);
        // The mapping is set here directly; this form does not use map_stored_types.
        type_map_[st.id] = st.running;
    }
}

}  // namespace store::retrieval
