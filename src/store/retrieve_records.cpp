// The records of a file and the values in them, from either stream. Each
// record is its identity, its stored type, its full type array, then its
// attribute values or a special's items; what it becomes is made and filled
// by the references stage (make, put) as its values arrive.
//
// The block stream encodes values in big-endian units (text reals and sized
// words in the older kinds) and gives a record's attributes as the type
// header described them. The packed stream relies on the writer's layout
// being ours: kind 6 holds a memory image of each record, kinds 7 and 17
// its values by the canonical attribute order.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "store/reals.hpp"
#include "store/retriever.hpp"

namespace store::retrieval {

static_assert(std::is_standard_layout_v<Linkage> && sizeof(bool) == 1, "linkage members are written as bytes");

namespace {

// The low bytes of v, as wide as T, into memory.
template <class T>
void store_bytes(std::uint8_t* at, std::uint64_t v) {
    const auto narrow = static_cast<T>(v);
    std::memcpy(at, &narrow, sizeof narrow);
}

// A T from memory, as the machine keeps it.
template <class T>
std::uint64_t load_bytes(const std::uint8_t* at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// Where a role's value lies in the linkage, for the roles that put_role
// stores as they come (four bytes, or a flag); -1 for the others.
int link_offset(Role role) {
    switch (role) {
        case Role::area: return offsetof(Linkage, area);
        case Role::active: return offsetof(Linkage, active);
        case Role::first_element: return offsetof(Linkage, first);
        case Role::last_element: return offsetof(Linkage, last);
        case Role::right: return offsetof(Linkage, right);
        case Role::left: return offsetof(Linkage, left);
        case Role::lower: return offsetof(Linkage, lower);
        case Role::upper: return offsetof(Linkage, upper);
        case Role::count: return offsetof(Linkage, count);
        case Role::width: return offsetof(Linkage, width);
        case Role::height: return offsetof(Linkage, height);
        case Role::object_comparison: return offsetof(Linkage, object_comparison);
        case Role::before: return offsetof(Linkage, before);
        case Role::after: return offsetof(Linkage, after);
        default: return -1;
    }
}

// The first n bytes of a and b are the same; n is a multiple of 2 and at
// most a remembered type array's size. A call of the library's comparison
// costs more than these few words.
bool same_words(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    // Eight bytes at a time, then what is left in one word of four and one
    // of two: a remembered array is at most a few such words.
    std::uint64_t x = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) x |= load_bytes<std::uint64_t>(a + i) ^ load_bytes<std::uint64_t>(b + i);
    if (i + 4 <= n) {
        x |= load_bytes<std::uint32_t>(a + i) ^ load_bytes<std::uint32_t>(b + i);
        i += 4;
    }
    if (i < n) x |= load_bytes<std::uint16_t>(a + i) ^ load_bytes<std::uint16_t>(b + i);
    return x == 0;
}

// The same for n a multiple of 4 and at most a remembered type array's
// size (the block stream's type arrays), a word of eight bytes at a time.
bool same_four_byte_words(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    std::uint64_t x = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) x |= load_bytes<std::uint64_t>(a + i) ^ load_bytes<std::uint64_t>(b + i);
    if (i < n) x |= load_bytes<std::uint32_t>(a + i) ^ load_bytes<std::uint32_t>(b + i);
    return x == 0;
}

bool link_flag(Role role) { return role == Role::object_comparison || role == Role::before || role == Role::after; }

std::uint64_t bits_of(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof v);
    return b;
}

}  // namespace

// --- fixed decoders: a record's values in one straight line ----------------

// The steps a fixed decoder knows. `int32_down` is a four-byte value of a
// run that fills the object's memory downwards (see ReadProgram::Run).
// The `link_` steps write a container's or cell's linkage member at their
// offset in the Linkage, the `role_` steps the member of their role.
enum class Unit : std::uint8_t {
    int32, int32_down, byte, boolean, real32, reference,
    link_int32, link_boolean, link_identity, role_int32, role_identity
};

// A plan spelled one letter a step: i int32, d int32_down, y byte,
// b boolean, r real32, R reference, L link_int32, F link_boolean,
// W link_identity, N role_int32, P role_identity.
template <std::size_t N>
struct Spelling {
    char text[N];
    constexpr Spelling(const char (&s)[N]) { std::copy_n(s, N, text); }
};

constexpr Unit unit_of(char c) {
    switch (c) {
        case 'i': return Unit::int32;
        case 'd': return Unit::int32_down;
        case 'y': return Unit::byte;
        case 'b': return Unit::boolean;
        case 'r': return Unit::real32;
        case 'R': return Unit::reference;
        case 'L': return Unit::link_int32;
        case 'F': return Unit::link_boolean;
        case 'W': return Unit::link_identity;
        case 'N': return Unit::role_int32;
        case 'P': return Unit::role_identity;
    }
    throw "not a step";  // at compile time: a misspelled plan does not compile
}

template <Spelling S>
struct Plan {
    static constexpr auto units = [] {
        std::array<Unit, sizeof(S.text) - 1> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = unit_of(S.text[i]);
        return out;
    }();
};

constexpr std::size_t stream_bytes(Unit u) {
    switch (u) {
        case Unit::int32:
        case Unit::int32_down:
        case Unit::link_int32:
        case Unit::role_int32: return 4;
        case Unit::byte:
        case Unit::boolean:
        case Unit::link_boolean: return 1;
        case Unit::real32: return 8;
        case Unit::reference:
        case Unit::link_identity:
        case Unit::role_identity: return 5;  // a four-byte sized word
    }
    return 0;
}

// The values of one plan: every position in the block known when the code
// is compiled, each step a load and a store, no dispatch between them.
template <class P>
struct FixedDecoder {
    static constexpr std::size_t size = P::units.size();
    static constexpr auto positions = [] {
        std::array<std::size_t, size + 1> at{};
        for (std::size_t i = 0; i < size; ++i) at[i + 1] = at[i] + stream_bytes(P::units[i]);
        return at;
    }();
    static constexpr std::size_t bytes = positions[size];

    static constexpr std::size_t run_end(std::size_t i) {
        while (i < size && P::units[i] == Unit::int32_down) ++i;
        return i;
    }

    static constexpr bool sized_word(Unit u) {
        return u == Unit::reference || u == Unit::link_identity || u == Unit::role_identity;
    }

    template <std::size_t I>
    [[gnu::always_inline]] static inline void step(Retriever& r, const ReadProgram& program, Object* o,
                                                   Linkage* link, const std::uint8_t* p, std::uint8_t* base) {
        constexpr Unit u = P::units[I];
        constexpr std::size_t at = positions[I];
        const std::uint32_t* const offsets = program.offsets.data();
        if constexpr (u == Unit::int32) {
            store_bytes<std::uint32_t>(base + offsets[I], get_be32(p + at));
        } else if constexpr (u == Unit::byte) {
            base[offsets[I]] = p[at];
        } else if constexpr (u == Unit::boolean) {
            base[offsets[I]] = p[at] != 0 ? 1 : 0;
        } else if constexpr (u == Unit::real32) {
            store_bytes<std::uint32_t>(base + offsets[I], narrowed_real64(load_bytes<std::uint64_t>(p + at)));
        } else if constexpr (u == Unit::link_int32) {
            store_bytes<std::uint32_t>(reinterpret_cast<std::uint8_t*>(link) + offsets[I], get_be32(p + at));
        } else if constexpr (u == Unit::link_identity) {
            store_bytes<std::uint32_t>(reinterpret_cast<std::uint8_t*>(link) + offsets[I], get_be32(p + at + 1));
        } else if constexpr (u == Unit::link_boolean) {
            reinterpret_cast<std::uint8_t*>(link)[offsets[I]] = p[at] != 0 ? 1 : 0;
        } else if constexpr (u == Unit::role_int32) {
            put_role(*link, program.steps[I].role, get_be32(p + at));
        } else if constexpr (u == Unit::role_identity) {
            put_role(*link, program.steps[I].role, get_be32(p + at + 1));
        } else if constexpr (u == Unit::int32_down) {
            if constexpr (I == 0 || P::units[I == 0 ? 0 : I - 1] != Unit::int32_down) {
                constexpr std::size_t n = run_end(I) - I;
                std::uint8_t* const out = base + offsets[I + n - 1];
                const std::uint8_t* const from = p + at + n * 4;
                [&]<std::size_t... K>(std::index_sequence<K...>) {
                    (store_bytes<std::uint64_t>(out + K * 8, __builtin_bswap64(load_bytes<std::uint64_t>(from - 8 - K * 8))),
                     ...);
                }(std::make_index_sequence<n / 2>{});
                if constexpr (n % 2 != 0) store_bytes<std::uint32_t>(out + (n - 1) * 4, get_be32(p + at));
            }
        } else {
            if (const std::uint32_t v = get_be32(p + at + 1); v != 0) {
                r.block_->stopped_at(p + at + 5);
                r.refer(o, program.steps[I].field, base + offsets[I], v);
            }
        }
    }

    static bool decode(Retriever& r, const ReadProgram& program, Object* o, Linkage* link) {
        const std::uint8_t* const p = r.block_->here();
        if (static_cast<std::size_t>(r.block_->block_end() - p) < bytes) return false;
        // Another width, or a damaged one, is the general loop's to read
        // or refuse.
        const bool narrow = [&]<std::size_t... I>(std::index_sequence<I...>) {
            return ((!sized_word(P::units[I]) || p[positions[I]] == 4) && ...);
        }(std::make_index_sequence<size>{});
        if (!narrow) return false;
        auto* const base = reinterpret_cast<std::uint8_t*>(o);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (step<I>(r, program, o, link, p, base), ...);
        }(std::make_index_sequence<size>{});
        r.block_->stopped_at(p + bytes);
        return true;
    }
};

// What a plan's step is in the packed stream, which holds each value in
// its memory form: four bytes of an integer, a real or an identity are
// copied alike, whatever order the block stream gives them in.
enum class PackedUnit : std::uint8_t { copy4, byte, boolean, reference, link4, link_flag, role4 };

constexpr PackedUnit packed_unit(Unit u) {
    switch (u) {
        case Unit::int32:
        case Unit::int32_down:
        case Unit::real32: return PackedUnit::copy4;
        case Unit::byte: return PackedUnit::byte;
        case Unit::boolean: return PackedUnit::boolean;
        case Unit::reference: return PackedUnit::reference;
        case Unit::link_int32:
        case Unit::link_identity: return PackedUnit::link4;
        case Unit::link_boolean: return PackedUnit::link_flag;
        case Unit::role_int32:
        case Unit::role_identity: return PackedUnit::role4;
    }
    return PackedUnit::copy4;
}

constexpr std::size_t packed_bytes(PackedUnit u) {
    return u == PackedUnit::byte || u == PackedUnit::boolean || u == PackedUnit::link_flag ? 1 : 4;
}

// The values of one plan from the packed stream: every position in the
// chunk known when the code is compiled, each step a load and a store.
template <class P>
struct PackedFixedDecoder {
    static constexpr std::size_t size = P::units.size();
    static constexpr auto units = [] {
        std::array<PackedUnit, size> out{};
        for (std::size_t i = 0; i < size; ++i) out[i] = packed_unit(P::units[i]);
        return out;
    }();
    static constexpr auto positions = [] {
        std::array<std::size_t, size + 1> at{};
        for (std::size_t i = 0; i < size; ++i) at[i + 1] = at[i] + packed_bytes(units[i]);
        return at;
    }();
    static constexpr std::size_t bytes = positions[size];

    template <std::size_t I>
    [[gnu::always_inline]] static inline void step(Retriever& r, const PackedProgram::Step* steps, Object* o,
                                                   Linkage* link, const std::uint8_t* p, std::uint8_t* base) {
        constexpr PackedUnit u = units[I];
        constexpr std::size_t at = positions[I];
        const std::uint32_t offset = steps[I].offset;
        if constexpr (u == PackedUnit::copy4) {
            std::memcpy(base + offset, p + at, 4);
        } else if constexpr (u == PackedUnit::byte) {
            base[offset] = p[at];
        } else if constexpr (u == PackedUnit::boolean) {
            base[offset] = p[at] != 0 ? 1 : 0;
        } else if constexpr (u == PackedUnit::link4) {
            std::memcpy(reinterpret_cast<std::uint8_t*>(link) + offset, p + at, 4);
        } else if constexpr (u == PackedUnit::link_flag) {
            reinterpret_cast<std::uint8_t*>(link)[offset] = p[at] != 0 ? 1 : 0;
        } else if constexpr (u == PackedUnit::role4) {
            put_role(*link, steps[I].role, load_bytes<std::uint32_t>(p + at));
        } else {
            if (const auto identity = static_cast<std::uint32_t>(load_bytes<std::uint32_t>(p + at)); identity != 0)
                r.refer(o, steps[I].field, base + offset, identity);
        }
    }

    static bool decode(Retriever& r, const PackedProgram& program, Object* o, Linkage* link) {
        const std::uint8_t* const p = r.packed_->take_loaded(bytes);
        if (p == nullptr) return false;
        auto* const base = reinterpret_cast<std::uint8_t*>(o);
        const PackedProgram::Step* const steps = program.steps.data();
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (step<I>(r, steps, o, link, p, base), ...);
        }(std::make_index_sequence<size>{});
        return true;
    }
};

namespace {

struct KnownPlan {
    const Unit* units;
    std::size_t size;
    bool (*decode)(Retriever&, const ReadProgram&, Object*, Linkage*);
    bool (*packed_decode)(Retriever&, const PackedProgram&, Object*, Linkage*);
};

template <class P>
constexpr KnownPlan known_plan() {
    return {P::units.data(), P::units.size(), &FixedDecoder<P>::decode, &PackedFixedDecoder<P>::decode};
}

// The plans of the record classes and containers of a campaign's placed
// objects (most of its records), as the stored types give their values.
constexpr KnownPlan known_plans[] = {
    known_plan<Plan<"rrrrrrrrrrrrrrrrrdddddddddddddd">>(),
    known_plan<Plan<"dddddddddddddddd">>(),
    known_plan<Plan<"rriiiiiiiiiiiiiiiibRRRR">>(),
    known_plan<Plan<"rriiiiiiiiiiiiiiiiibbRRRRR">>(),
    known_plan<Plan<"rriiiiiiiiiiiiiiiiiibbRRRRR">>(),
    known_plan<Plan<"iiiiiR">>(),
    known_plan<Plan<"dd">>(),
    known_plan<Plan<"i">>(),
    known_plan<Plan<"dddddd">>(),
    known_plan<Plan<"iiiiiiiR">>(),
    known_plan<Plan<"iiiiiiibR">>(),
    known_plan<Plan<"ddbbbbRRRR">>(),
    known_plan<Plan<"LLFW">>(),
    known_plan<Plan<"LFFFWW">>(),
    known_plan<Plan<"LLLLFW">>(),
    known_plan<Plan<"LNFW">>(),
    known_plan<Plan<"LFFFWPWW">>(),
    known_plan<Plan<"WP">>(),
    known_plan<Plan<"NW">>(),
    // The same containers as the packed stream gives their values, in the
    // canonical order, where it differs from the order above.
    known_plan<Plan<"NLFW">>(),
    known_plan<Plan<"LFFFPWWW">>(),
};

// The plan of a program's steps, if it has one of the known plans.
const KnownPlan* known_plan_of(const ReadProgram& program) {
    std::vector<Unit> units;
    for (const ReadProgram::Run& run : program.runs) {
        Unit u;
        switch (run.pair) {
            case ReadProgram::Pair::int32_to_memory: u = run.descending ? Unit::int32_down : Unit::int32; break;
            case ReadProgram::Pair::byte_to_memory: u = Unit::byte; break;
            case ReadProgram::Pair::boolean_to_memory: u = Unit::boolean; break;
            case ReadProgram::Pair::real32_to_memory: u = Unit::real32; break;
            case ReadProgram::Pair::identity_to_reference: u = Unit::reference; break;
            case ReadProgram::Pair::int32_to_link: u = Unit::link_int32; break;
            case ReadProgram::Pair::boolean_to_link: u = Unit::link_boolean; break;
            case ReadProgram::Pair::identity_to_link: u = Unit::link_identity; break;
            case ReadProgram::Pair::int32_to_role: u = Unit::role_int32; break;
            case ReadProgram::Pair::identity_to_role: u = Unit::role_identity; break;
            default: return nullptr;
        }
        units.insert(units.end(), run.count, u);
    }
    for (const KnownPlan& plan : known_plans)
        if (plan.size == units.size() && std::equal(units.begin(), units.end(), plan.units)) return &plan;
    return nullptr;
}

// The plan whose steps are, in the packed stream, the program's steps.
const KnownPlan* known_plan_of(const PackedProgram& program) {
    using Into = PackedProgram::Into;
    std::vector<PackedUnit> units;
    for (const PackedProgram::Step& step : program.steps) {
        PackedUnit u;
        if (step.into == Into::memory && step.width == 4 && step.memory_width == 4 && !step.boolean) {
            u = PackedUnit::copy4;
        } else if (step.into == Into::memory && step.width == 1 && step.memory_width == 1) {
            u = step.boolean ? PackedUnit::boolean : PackedUnit::byte;
        } else if (step.into == Into::reference && step.width == 4) {
            u = PackedUnit::reference;
        } else if (step.into == Into::role && link_offset(step.role) >= 0) {
            const bool flag = link_flag(step.role);
            if (!flag && step.width == 4 && !step.boolean)
                u = PackedUnit::link4;
            else if (flag && step.width == 1 && step.boolean)
                u = PackedUnit::link_flag;
            else
                return nullptr;
        } else if (step.into == Into::role && step.width == 4 && !step.boolean) {
            u = PackedUnit::role4;
        } else {
            return nullptr;
        }
        units.push_back(u);
    }
    for (const KnownPlan& plan : known_plans)
        if (plan.size == units.size() &&
            std::equal(units.begin(), units.end(), plan.units, [](PackedUnit a, Unit b) { return a == packed_unit(b); }))
            return &plan;
    return nullptr;
}

}  // namespace

// --- block-stream records (kinds 9 to 16 and 18) ---------------------------

// The full type array of a record (empty for a count of 1 or less), in a
// buffer that the next call reuses.
const std::vector<std::uint16_t>& Retriever::read_type_array_words() {
    return read_type_array_words(block_->get_word());
}

// The same, its count read already.
const std::vector<std::uint16_t>& Retriever::read_type_array_words(std::uint32_t c) {
    array_.clear();
    if (c > 1) {
        if (c > type_array_limit) fail(damaged);
        array_.resize(c);
        for (std::uint32_t i = 0; i < c;) {
            std::size_t got;
            const std::uint8_t* p = block_->units(4, c - i, got);
            for (std::size_t k = 0; k < got; ++k, ++i) array_[i] = static_cast<std::uint16_t>(get_be32(p + 4 * k));
        }
        if (kind_ < 14) convert_old_entries(array_);
    }
    return array_;
}

double Retriever::text_real() {
    const std::size_t n = block_->get_u8();
    char text[256];
    block_->get_bytes(text, n);
    text[n] = '\0';
    return std::strtod(text, nullptr);
}

std::uint64_t Retriever::block_value(std::uint32_t code) {
    switch (static_cast<TypeCode>(code_top(code))) {
        case TypeCode::BOOLEAN: return block_->get_u8() != 0 ? 1 : 0;
        case TypeCode::CHARACTER_8:
        case TypeCode::INTEGER_8:
        case TypeCode::NATURAL_8: return block_->get_u8();
        case TypeCode::INTEGER_16:
        case TypeCode::NATURAL_16: return block_->get_int16();
        case TypeCode::INTEGER_32:
        case TypeCode::NATURAL_32:
        case TypeCode::CHARACTER_32: return kind_ <= 10 ? block_->get_identity() : block_->get_int32();
        case TypeCode::REAL_32:
            return narrowed_real64(kind_ <= 10 ? bits_of(text_real()) : bits_of(block_->get_real64()));
        case TypeCode::REAL_64: return bits_of(kind_ <= 9 ? text_real() : block_->get_real64());
        case TypeCode::INTEGER_64:
        case TypeCode::NATURAL_64: return block_->get_int64();
        case TypeCode::POINTER: return block_->get_identity();
        default:
            if (code_top(code) == reference_code) return block_->get_identity();
            fail("Recoverable retrieve: not a supported object.");
    }
}

// The stored type that opens an embedded object, and its full type array
// (read and not needed: nothing embedded enters the graph).
const StoredType& Retriever::read_embedded_type() {
    const std::uint32_t word = block_->get_word();
    const StoredType* st = stored(word & 0xFFFF);
    if (st == nullptr) fail("Independent retrieve: unknown type.");
    (void)read_type_array_words();
    return *st;
}

// An embedded object inside a record: read and dropped (this program
// has no expanded records).
void Retriever::skip_embedded(int depth) {
    if (depth > nesting_limit) fail(damaged);
    (void)block_->get_identity();
    skip_attributes(read_embedded_type(), depth + 1);
}

void Retriever::skip_value(std::uint32_t code, int depth) {
    if (code_top(code) == embedded_code)
        skip_embedded(depth);
    else
        (void)block_value(code);
}

void Retriever::skip_attributes(const StoredType& st, int depth) {
    for (std::size_t i = st.attributes.size(); i-- > 0;) skip_value(st.attributes[i].code, depth);
}

// Reads a run of count basic values of one code; `sink(i, bits)` gets
// each, in memory form.
template <class Sink>
void Retriever::block_items(std::uint32_t code, std::uint32_t count, Sink&& sink) {
    const std::uint32_t top = code_top(code);
    auto batch = [&](std::size_t unit, auto decode) {
        std::uint32_t i = 0;
        while (i < count) {
            std::size_t got;
            const std::uint8_t* p = block_->units(unit, count - i, got);
            for (std::size_t k = 0; k < got; ++k, ++i) sink(i, decode(p + k * unit));
        }
    };
    switch (static_cast<TypeCode>(top)) {
        case TypeCode::BOOLEAN:
        case TypeCode::CHARACTER_8: {
            // One byte string of count bytes, in units of buffer_size.
            std::uint32_t i = 0;
            do {
                const std::size_t take = std::min<std::size_t>(count - i, buffer_size);
                const std::uint8_t* p = take ? block_->unit(take) : nullptr;
                for (std::size_t k = 0; k < take; ++k, ++i)
                    sink(i, top == code_value(TypeCode::BOOLEAN) ? (p[k] != 0) : p[k]);
            } while (i < count);
            return;
        }
        case TypeCode::INTEGER_8:
        case TypeCode::NATURAL_8: return batch(1, [](const std::uint8_t* p) -> std::uint64_t { return *p; });
        case TypeCode::INTEGER_16:
        case TypeCode::NATURAL_16:
            return batch(2, [](const std::uint8_t* p) -> std::uint64_t { return get_be16(p); });
        case TypeCode::INTEGER_32:
        case TypeCode::NATURAL_32:
        case TypeCode::CHARACTER_32:
            if (kind_ <= 10) return words(count, sink);
            return batch(4, [](const std::uint8_t* p) -> std::uint64_t { return get_be32(p); });
        case TypeCode::REAL_32:
        case TypeCode::REAL_64: {
            const bool single = top == code_value(TypeCode::REAL_32);
            if (kind_ <= 9 || (single && kind_ <= 10)) {
                for (std::uint32_t i = 0; i < count; ++i) sink(i, block_value(code));
                return;
            }
            return batch(8, [single](const std::uint8_t* p) -> std::uint64_t {
                std::uint64_t b = 0;
                for (int k = 0; k < 8; ++k) b |= std::uint64_t(p[k]) << (8 * k);
                return single ? narrowed_real64(b) : b;
            });
        }
        case TypeCode::INTEGER_64:
        case TypeCode::NATURAL_64:
            return batch(8, [](const std::uint8_t* p) -> std::uint64_t {
                return std::uint64_t(get_be32(p)) | (std::uint64_t(get_be32(p + 4)) << 32);
            });
        case TypeCode::POINTER: return words(count, [&](std::uint32_t i, std::uint64_t) { sink(i, 0); });
        default:
            if (top == reference_code) return words(count, sink);
            fail("Recoverable retrieve: unsupported object.");
    }
}

// A sized-words array of count words.
template <class Sink>
void Retriever::words(std::uint32_t count, Sink&& sink) {
    const std::size_t width = block_->get_u8();
    if (width != 4 && width != 8) fail("Independent retrieve: unsupported word width.");
    std::uint32_t i = 0;
    while (i < count) {
        std::size_t got;
        const std::uint8_t* p = block_->units(width, count - i, got);
        for (std::size_t k = 0; k < got; ++k, ++i) sink(i, get_be32(p + k * width));
    }
}

void Retriever::skip_tuple(std::uint32_t count) {
    const std::uint32_t n = kind_ >= 15 ? count : (count > 0 ? count - 1 : 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t element = block_->get_u8();
        if (kind_ < 14) {
            switch (element) {
                case 'b':
                case 'c':
                case 'j': (void)block_->get_u8(); break;
                case 'd': (void)block_value(code_value(TypeCode::REAL_64)); break;
                case 'f': (void)block_value(code_value(TypeCode::REAL_32)); break;
                case 'i':
                case 'u': (void)block_value(code_value(TypeCode::INTEGER_32)); break;
                case 'k': (void)block_->get_int16(); break;
                case 'l': (void)block_->get_int64(); break;
                case 'p':
                case 'r': (void)block_->get_identity(); break;
                default: fail("Recoverable retrieve: unsupported tuple element type.");
            }
            continue;
        }
        if (element > 14) fail("Recoverable retrieve: unsupported tuple element type.");
        (void)block_value(code_of_tuple_element(element));
    }
}

// The item code of a stored special type.
std::uint32_t Retriever::stored_item_code(const StoredType& st, std::uint16_t flags) {
    if (st.codes.size() == 1) return st.codes.front();
    if (flags & reference_items_flag) return (flags & embedded_items_flag) ? embedded_code : reference_code;
    fail("Recoverable retrieve: unsupported object.");
}

void Retriever::skip_special(const StoredType& st, std::uint16_t flags, std::uint32_t count) {
    if (flags & tuple_flag) return skip_tuple(count);
    const std::uint32_t code = stored_item_code(st, flags);
    if (code_top(code) == embedded_code || ((flags & reference_items_flag) && (flags & embedded_items_flag))) {
        const StoredType& item = read_embedded_type();
        if (item.attributes.empty()) return;
        for (std::uint32_t i = 0; i < count; ++i) skip_attributes(item, 1);
        return;
    }
    block_items(code, count, [](std::uint32_t, std::uint64_t) {});
}

// The header of a record whose stored type an earlier record of the file
// has shown to be of a type of this program, named the same way: without a
// type array, or with the one the type's last record gave. That record
// passed every check of the header that depends on the type alone, so this
// one need not repeat them. False (nothing read) for any other record, and
// for a header that the loaded block does not hold whole.
bool Retriever::known_record_header(std::uint32_t& identity, StoredType*& st, Running& r, bool& special,
                                    std::uint32_t& items) {
    const std::uint8_t* const p = block_->here();
    const std::uint8_t* const end = block_->block_end();
    if (end - p < 13 || p[0] != 4) return false;
    const std::uint32_t word = get_be32(p + 5);
    const std::uint32_t id = word & 0xFFFF;
    if (id >= stored_.size() || ((word >> 16) & tuple_flag) != 0) return false;
    StoredType& t = stored_[id];
    const std::uint32_t array_count = get_be32(p + 9);
    std::size_t at = 13;
    if (array_count <= 1) {
        if (!t.plain_fit) return false;
        r = Running{t.plain_type, t.plain_info};
    } else {
        const std::size_t array_bytes = std::size_t(array_count) * 4;
        if (!t.last_fit || t.last_array_count != array_count || static_cast<std::size_t>(end - p) < 13 + array_bytes ||
            !same_four_byte_words(p + 13, t.last_array, array_bytes))
            return false;
        r = t.last_running;
        at += array_bytes;
    }
    special = ((word >> 16) & special_flag) != 0;
    if (special) {
        // The item count, and the second count that must not be smaller.
        if (static_cast<std::size_t>(end - p) < at + 8) return false;
        items = get_be32(p + at);
        if (kind_ == 18 && get_be32(p + at + 4) < items) return false;
        at += 8;
    }
    identity = get_be32(p + 1);
    block_->stopped_at(p + at);
    st = &t;
    return true;
}

// The header of any record; false when the record was read whole here (a
// special, or a record of a type this program does not have).
bool Retriever::record_header(std::uint32_t& identity_out, StoredType*& st_out, Running& r, bool last) {
    // A record starts with its identity as a four-byte sized word, its
    // type word and its type array's count: read at once when the loaded
    // block holds all three.
    std::uint32_t identity, word, array_count = 0;
    const std::uint8_t* const p = block_->here();
    const bool whole = block_->block_end() - p >= 13 && p[0] == 4;
    if (whole) {
        identity = get_be32(p + 1);
        word = get_be32(p + 5);
        array_count = get_be32(p + 9);
        block_->stopped_at(p + 13);
    } else {
        identity = block_->get_identity();
        word = block_->get_word();
    }
    const std::uint16_t id = static_cast<std::uint16_t>(word & 0xFFFF);
    const auto flags = static_cast<std::uint16_t>(word >> 16);
    StoredType* st = stored(id);
    if (st == nullptr || id > 0xFF00 || (kind_ < 14 && id >= 0x8000)) fail("Independent retrieve: unknown type.");
    // A full type array that the loaded block holds whole and that the
    // last record of this stored type gave too names the same type.
    const std::size_t array_bytes = std::size_t(array_count) * 4;
    const bool remembered = !plain_ && whole && array_count > 1 && !(flags & tuple_flag) &&
                            array_bytes <= StoredType::remembered_array_bytes &&
                            static_cast<std::size_t>(block_->block_end() - block_->here()) >= array_bytes;
    if (!plain_ && whole && array_count <= 1 && !(flags & tuple_flag) && st->plain_known) {
        // No full type array: the stored type alone says what the record
        // is, as it did for the first such record.
        r = Running{st->plain_type, st->plain_info};
    } else if (remembered && st->last_array_count == array_count &&
               same_four_byte_words(block_->here(), st->last_array, array_bytes)) {
        block_->stopped_at(block_->here() + array_bytes);
        r = st->last_running;
    } else if (remembered) {
        std::uint8_t raw[StoredType::remembered_array_bytes];
        std::memcpy(raw, block_->here(), array_bytes);
        r = running_type(st, read_type_array_words(array_count));
        std::memcpy(st->last_array, raw, array_bytes);
        st->last_array_count = array_count;
        st->last_running = r;
        st->last_fit = false;
    } else {
        const std::vector<std::uint16_t>& full = whole ? read_type_array_words(array_count) : read_type_array_words();
        if (!(flags & tuple_flag)) r = running_type(st, full);
    }
    const bool special = flags & special_flag;
    std::uint32_t items = 0;
    if (special) {
        items = block_->get_word();
        const std::uint32_t second = block_->get_word();
        if (kind_ == 18 && second < items) fail(damaged);
    }
    // The attributes were mapped for the record's stored type: its full
    // type must spell that very type.
    if (r.type != nullptr && r.type != st->running) fail(damaged);
    if (r.type == nullptr || r.type->shape == Shape::basic) {
        enter(identity, What::absent, id);
        if (special)
            skip_special(*st, flags, items);
        else
            skip_attributes(*st, 0);
        last_is_object_ = false;
        if (last) fail(st->name);
        return false;
    }
    // The type passed the checks that depend on it alone: the next records
    // of the type that name it the same way go the short way.
    if (remembered) st->last_fit = true;
    if (!plain_ && whole && array_count <= 1 && !(flags & tuple_flag) && st->plain_known) st->plain_fit = true;
    if (special) {
        special_record(identity, r, items);
        return false;
    }
    identity_out = identity;
    st_out = st;
    return true;
}

void Retriever::block_records(std::uint32_t count) {
    for (std::uint32_t n = 0; n < count; ++n) {
        // The header sets `items` only for a special record; zero keeps the
        // compiler from doubting it.
        std::uint32_t identity, items = 0;
        StoredType* st;
        Running r;
        bool special;
        if (known_record_header(identity, st, r, special, items)) {
            if (special) {
                special_record(identity, r, items);
                continue;
            }
        } else if (!record_header(identity, st, r, n + 1 == count)) {
            continue;
        }
        const Target t = make(identity, r, false);
        if (st->mismatch) note_mismatch(*st, r);
        // Most records: a decoder compiled for their program's steps.
        if (const ReadProgram* program = st->program;
            program != nullptr && program->fixed != nullptr && fits(t, program->info, program->maker) &&
            program->fixed(*this, *program, t.object, t.link)) {
            end_record(t);
            continue;
        }
        if (read_values(*st, t)) {
            end_record(t);
            continue;
        }
        for (std::size_t i = st->attributes.size(); i-- > 0;) {
            const StoredAttribute& a = st->attributes[i];
            if (code_top(a.code) == embedded_code) {
                skip_embedded(0);
                continue;
            }
            const std::uint64_t v = block_value(a.code);
            if (a.running >= 0) put(t, t.type->attributes[static_cast<std::size_t>(a.running)], v);
        }
        end_record(t);
    }
}

const ReadProgram& Retriever::make_program(const StoredType& st, const Target& t) {
    if (st.id >= programs_.size()) programs_.resize(st.id + 1);
    if (programs_[st.id]) return *(st.program = programs_[st.id].get());
    auto program = std::make_unique<ReadProgram>();
    using Op = ReadProgram::Op;
    using Into = ReadProgram::Into;
    if (kind_ < 11) program->usable = false;
    for (std::size_t i = st.attributes.size(); i-- > 0;) {
        const StoredAttribute& a = st.attributes[i];
        ReadProgram::Step step{Op::byte, Into::nothing, ReadProgram::Pair::other, Role::field, 0, 0, nullptr};
        switch (static_cast<TypeCode>(code_top(a.code))) {
            case TypeCode::BOOLEAN: step.op = Op::boolean; break;
            case TypeCode::CHARACTER_8:
            case TypeCode::INTEGER_8:
            case TypeCode::NATURAL_8: break;
            case TypeCode::INTEGER_16:
            case TypeCode::NATURAL_16: step.op = Op::be16; break;
            case TypeCode::INTEGER_32:
            case TypeCode::NATURAL_32:
            case TypeCode::CHARACTER_32: step.op = Op::be32; break;
            case TypeCode::REAL_32: step.op = Op::real32; break;
            case TypeCode::REAL_64: step.op = Op::real64; break;
            case TypeCode::INTEGER_64:
            case TypeCode::NATURAL_64: step.op = Op::be64; break;
            case TypeCode::POINTER: step.op = Op::identity; break;
            default:
                if (code_top(a.code) == reference_code)
                    step.op = Op::identity;
                else
                    program->usable = false;  // embedded, or a value the general path refuses
        }
        if (a.running >= 0) {
            const LayoutAttribute& target = t.type->attributes[static_cast<std::size_t>(a.running)];
            step.role = target.role;
            if (target.role != Role::field) {
                step.into = Into::role;
            } else if (target.code == reference_code) {
                step.into = Into::reference;
                step.field = target.field;
                program->info = &t.object->type();
                step.offset = static_cast<std::uint32_t>(static_cast<const char*>(target.field->address_in(*t.object)) -
                                                         reinterpret_cast<const char*>(t.object));
            } else if (target.code != code_value(TypeCode::POINTER)) {
                step.into = Into::memory;
                program->info = &t.object->type();
                step.width = target.memory_width;
                step.offset = static_cast<std::uint32_t>(static_cast<const char*>(target.field->address_in(*t.object)) -
                                                         reinterpret_cast<const char*>(t.object));
            }
        }
        using Pair = ReadProgram::Pair;
        if (step.op == Op::be32 && step.into == Into::memory && step.width == 4) step.pair = Pair::int32_to_memory;
        if (step.op == Op::byte && step.into == Into::memory && step.width == 1) step.pair = Pair::byte_to_memory;
        if (step.op == Op::boolean && step.into == Into::memory && step.width == 1) step.pair = Pair::boolean_to_memory;
        if (step.op == Op::identity && step.into == Into::role) step.pair = Pair::identity_to_role;
        if (step.op == Op::be32 && step.into == Into::role) step.pair = Pair::int32_to_role;
        if (step.op == Op::boolean && step.into == Into::role) step.pair = Pair::boolean_to_role;
        if (step.op == Op::identity && step.into == Into::reference) step.pair = Pair::identity_to_reference;
        if (step.op == Op::real32 && step.into == Into::memory && step.width == 4) step.pair = Pair::real32_to_memory;
        if (step.into == Into::role) {
            const int at = link_offset(step.role);
            const bool flag = link_flag(step.role);
            if (at >= 0) step.offset = static_cast<std::uint32_t>(at);
            if (at >= 0 && !flag && step.op == Op::identity) step.pair = Pair::identity_to_link;
            if (at >= 0 && !flag && step.op == Op::be32) step.pair = Pair::int32_to_link;
            if (at >= 0 && flag && step.op == Op::boolean) step.pair = Pair::boolean_to_link;
        }
        program->steps.push_back(step);
    }
    if (program->info != nullptr && program->info == t.maker) program->maker = t.maker;
    for (std::uint32_t i = 0; i < program->steps.size(); ++i) {
        const ReadProgram::Step& step = program->steps[i];
        if (!program->runs.empty() && program->runs.back().pair == step.pair)
            ++program->runs.back().count;
        else
            program->runs.push_back({step.pair, i, 1});
        // A sized word may be eight bytes wide.
        static constexpr std::uint8_t unit_bytes[] = {1, 1, 2, 4, 8, 8, 8, 9};
        program->most_bytes += unit_bytes[static_cast<std::size_t>(step.op)];
    }
    for (ReadProgram::Run& run : program->runs) {
        if (run.pair != ReadProgram::Pair::int32_to_memory || run.count < 2) continue;
        const ReadProgram::Step* step = program->steps.data() + run.first;
        run.descending = true;
        for (std::uint32_t i = 1; i < run.count; ++i)
            if (step[i].offset + 4 != step[i - 1].offset) run.descending = false;
    }
    if (!plain_ && program->usable && kind_ >= 11) {
        if (const KnownPlan* plan = known_plan_of(*program)) {
            program->fixed = plan->decode;
            for (const ReadProgram::Step& step : program->steps) program->offsets.push_back(step.offset);
        }
    }
    programs_[st.id] = std::move(program);
    st.program = programs_[st.id].get();
    return *st.program;
}

// The values of a record of a stored type, read with the type's program;
// false (nothing read) when the program cannot read them. When the loaded
// block holds the most the values can take, every unit lies in it and the
// runs of the program are read without a bounds check per value.
bool Retriever::read_values(const StoredType& st, const Target& t) {
    if (plain_) return false;
    const ReadProgram& program = program_of(st, t);
    if (!program.usable || !fits(t, program.info, program.maker)) return false;
    if (program.fixed != nullptr && program.fixed(*this, program, t.object, t.link)) return true;
    const std::uint8_t* p = block_->here();
    const std::uint8_t* end = block_->block_end();
    // The next unit of n bytes, from the loaded block or, when it does not
    // hold them, as the block reader cuts the stream.
    auto take = [&](std::size_t n) -> const std::uint8_t* {
        if (static_cast<std::size_t>(end - p) >= n) {
            const std::uint8_t* u = p;
            p += n;
            return u;
        }
        block_->stopped_at(p);
        const std::uint8_t* u = block_->unit(n);
        p = block_->here();
        end = block_->block_end();
        return u;
    };
    // The same, when the block is known to hold it.
    auto take_held = [&](std::size_t n) -> const std::uint8_t* {
        const std::uint8_t* u = p;
        p += n;
        return u;
    };
    auto* base = reinterpret_cast<std::uint8_t*>(t.object);
    auto* link = reinterpret_cast<std::uint8_t*>(t.link);
    using Op = ReadProgram::Op;
    using Into = ReadProgram::Into;
    // A sized word: its width, then the word.
    auto identity = [&](auto& next) -> std::uint32_t {
        const std::uint8_t width = *next(1);
        if (width != 4 && width != 8) {
            block_->stopped_at(p);
            fail("Independent retrieve: unsupported word width.");
        }
        return get_be32(next(width));
    };
    using Pair = ReadProgram::Pair;
    // One step, its units taken by `next`.
    auto read_step = [&](const ReadProgram::Step& step, auto& next) {
        switch (step.pair) {
            case Pair::int32_to_memory: store_bytes<std::uint32_t>(base + step.offset, get_be32(next(4))); return;
            case Pair::byte_to_memory: base[step.offset] = *next(1); return;
            case Pair::boolean_to_memory: base[step.offset] = *next(1) != 0 ? 1 : 0; return;
            case Pair::identity_to_role: put_role(*t.link, step.role, identity(next)); return;
            case Pair::int32_to_role: put_role(*t.link, step.role, get_be32(next(4))); return;
            case Pair::boolean_to_role: put_role(*t.link, step.role, *next(1) != 0 ? 1 : 0); return;
            case Pair::identity_to_reference:
                if (const std::uint32_t v = identity(next); v != 0) {
                    block_->stopped_at(p);
                    refer(t.object, step.field, base + step.offset, v);
                }
                return;
            case Pair::identity_to_link: store_bytes<std::uint32_t>(link + step.offset, identity(next)); return;
            case Pair::int32_to_link: store_bytes<std::uint32_t>(link + step.offset, get_be32(next(4))); return;
            case Pair::boolean_to_link: link[step.offset] = *next(1) != 0 ? 1 : 0; return;
            case Pair::real32_to_memory:
                store_bytes<std::uint32_t>(base + step.offset, narrowed_real64(load_bytes<std::uint64_t>(next(8))));
                return;
            case Pair::other: break;
        }
        std::uint64_t v = 0;
        switch (step.op) {
            case Op::byte: v = *next(1); break;
            case Op::boolean: v = *next(1) != 0 ? 1 : 0; break;
            case Op::be16: v = get_be16(next(2)); break;
            case Op::be32: v = get_be32(next(4)); break;
            case Op::be64: {
                const std::uint8_t* u = next(8);
                v = std::uint64_t(get_be32(u)) | (std::uint64_t(get_be32(u + 4)) << 32);
                break;
            }
            case Op::real32:
            case Op::real64: {
                const std::uint8_t* u = next(8);
                std::memcpy(&v, u, 8);
                if (step.op == Op::real32) v = narrowed_real64(v);
                break;
            }
            case Op::identity: v = identity(next); break;
        }
        switch (step.into) {
            case Into::nothing: break;
            case Into::memory:
                switch (step.width) {
                    case 1: base[step.offset] = static_cast<std::uint8_t>(v); break;
                    case 2: store_bytes<std::uint16_t>(base + step.offset, v); break;
                    case 4: store_bytes<std::uint32_t>(base + step.offset, v); break;
                    case 8: store_bytes<std::uint64_t>(base + step.offset, v); break;
                    default: std::memcpy(base + step.offset, &v, step.width); break;
                }
                break;
            case Into::reference:
                if (v != 0) {
                    block_->stopped_at(p);
                    refer(t.object, step.field, base + step.offset, static_cast<std::uint32_t>(v));
                }
                break;
            case Into::role: put_role(*t.link, step.role, v); break;
        }
    };
    if (static_cast<std::size_t>(end - p) < program.most_bytes) {
        for (const ReadProgram::Step& step : program.steps) read_step(step, take);
        block_->stopped_at(p);
        return true;
    }
    const ReadProgram::Step* const steps = program.steps.data();
    for (const ReadProgram::Run& run : program.runs) {
        const ReadProgram::Step* step = steps + run.first;
        const ReadProgram::Step* const last = step + run.count;
        switch (run.pair) {
            case Pair::int32_to_memory:
                if (run.descending) {
                    // Eight bytes at a time from the run's end: one swap
                    // turns two big-endian values into the two in memory.
                    std::uint8_t* const out = base + last[-1].offset;
                    const std::size_t bytes = std::size_t(run.count) * 4;
                    const std::uint8_t* const from = p + bytes;
                    std::size_t k = 0;
                    for (; k + 8 <= bytes; k += 8)
                        store_bytes<std::uint64_t>(out + k, __builtin_bswap64(load_bytes<std::uint64_t>(from - 8 - k)));
                    if (k < bytes) store_bytes<std::uint32_t>(out + k, get_be32(from - 4 - k));
                    p = from;
                    break;
                }
                for (; step != last; ++step, p += 4) store_bytes<std::uint32_t>(base + step->offset, get_be32(p));
                break;
            case Pair::byte_to_memory:
                for (; step != last; ++step, ++p) base[step->offset] = *p;
                break;
            case Pair::boolean_to_memory:
                for (; step != last; ++step, ++p) base[step->offset] = *p != 0 ? 1 : 0;
                break;
            case Pair::real32_to_memory:
                for (; step != last; ++step, p += 8)
                    store_bytes<std::uint32_t>(base + step->offset, narrowed_real64(load_bytes<std::uint64_t>(p)));
                break;
            case Pair::int32_to_link:
                for (; step != last; ++step, p += 4) store_bytes<std::uint32_t>(link + step->offset, get_be32(p));
                break;
            case Pair::boolean_to_link:
                for (; step != last; ++step, ++p) link[step->offset] = *p != 0 ? 1 : 0;
                break;
            case Pair::identity_to_link:
                for (; step != last; ++step) {
                    const std::uint8_t width = *p++;
                    if (width != 4 && width != 8) [[unlikely]] {
                        block_->stopped_at(p);
                        fail("Independent retrieve: unsupported word width.");
                    }
                    store_bytes<std::uint32_t>(link + step->offset, get_be32(p));
                    p += width;
                }
                break;
            case Pair::identity_to_reference:
                for (; step != last; ++step) {
                    const std::uint8_t width = *p++;
                    if (width != 4 && width != 8) [[unlikely]] {
                        block_->stopped_at(p);
                        fail("Independent retrieve: unsupported word width.");
                    }
                    const std::uint32_t v = get_be32(p);
                    p += width;
                    if (v != 0) {
                        block_->stopped_at(p);
                        refer(t.object, step->field, base + step->offset, v);
                    }
                }
                break;
            default:
                for (; step != last; ++step) read_step(*step, take_held);
                break;
        }
    }
    block_->stopped_at(p);
    return true;
}

// --- a special's items, from either stream ----------------------------------

// A special whose type is in this program: its items go to the item arenas,
// where its container takes them when the graph is assembled.
void Retriever::special_record(std::uint32_t identity, const Running& r, std::uint32_t count) {
    if (r.type->shape != Shape::special) fail(damaged);
    SpecialData sd;
    sd.code = r.type->generic_code;
    sd.count = count;
    const bool references = sd.code == reference_code;
    sd.first = references ? item_identities_.size() : item_bytes_.size();
    if (!plain_ && sd.code == code_value(TypeCode::CHARACTER_8) && count <= (block_ ? buffer_size : item_batch)) {
        // A string's bytes, most specials of a campaign: kept as they come,
        // in one unit of the block stream or one read of the packed one.
        if (count > 0) {
            item_bytes_.resize(sd.first + count);
            if (block_)
                std::memcpy(item_bytes_.data() + sd.first, block_->unit(count), count);
            else
                packed_->read(item_bytes_.data() + sd.first, count);
        }
    } else if (block_) {
        if (plain_ || !block_special_items(sd, count)) block_special_items_one_by_one(sd, count);
    } else {
        packed_special_items(sd, count);
    }
    if (references) {
        constexpr std::size_t ahead = 16;
        const std::size_t end = item_identities_.size();
        for (std::size_t i = sd.first; i < end; ++i) {
            if (i + ahead < end) identities_.prefetch(item_identities_[i + ahead]);
            mark_referenced(item_identities_[i], What::object);
        }
    }
    specials_.push_back(sd);
    enter(identity, What::special, static_cast<std::uint32_t>(specials_.size() - 1));
    newest_special_ = identity;
    last_is_object_ = false;
}

// A special's items from the block stream, one value after another, in any
// encoding the block stream has had.
void Retriever::block_special_items_one_by_one(const SpecialData& sd, std::uint32_t count) {
    const bool references = sd.code == reference_code;
    const std::size_t width = references ? 0 : model::memory_width(static_cast<TypeCode>(sd.code));
    const bool pointers = sd.code == code_value(TypeCode::POINTER);
    // The items' room grows a batch at a time: a count read from the file
    // is not trusted with one allocation.
    std::size_t room = 0;
    auto keep = [&](std::uint32_t i, std::uint64_t v) {
        if (references) {
            item_identities_.push_back(static_cast<std::uint32_t>(v));
            return;
        }
        if (i == room) {
            room = std::min<std::size_t>(count, room + item_batch);
            item_bytes_.resize(sd.first + room * width);
        }
        std::uint8_t* at = item_bytes_.data() + sd.first + std::size_t(i) * width;
        if (pointers) v = 0;  // never meaningful across a store
        switch (width) {
            case 1: *at = static_cast<std::uint8_t>(v); break;
            case 2: store_bytes<std::uint16_t>(at, v); break;
            case 4: store_bytes<std::uint32_t>(at, v); break;
            default: std::memcpy(at, &v, width); break;
        }
    };
    block_items(sd.code, count, keep);
}

// A special's items from the block stream, decoded a run of units at a time
// straight into the item arenas; false (nothing read) for the encodings of
// older kinds, which the reader takes item by item. The room grows with the
// units actually read: a count from the file is not trusted with one
// allocation.
bool Retriever::block_special_items(const SpecialData& sd, std::uint32_t count) {
    const std::uint32_t top = code_top(sd.code);
    if (top != sd.code) return false;
    if (top == reference_code || top == code_value(TypeCode::POINTER)) {
        const bool references = top == reference_code;
        const std::size_t unit = block_->get_u8();
        if (unit != 4 && unit != 8) fail("Independent retrieve: unsupported word width.");
        for (std::uint32_t i = 0; i < count;) {
            std::size_t got;
            const std::uint8_t* p = block_->units(unit, count - i, got);
            if (references) {
                const std::size_t at = item_identities_.size();
                item_identities_.resize(at + got);
                std::uint32_t* out = item_identities_.data() + at;
                for (std::size_t k = 0; k < got; ++k) out[k] = get_be32(p + k * unit);
            } else {
                // Never meaningful across a store.
                item_bytes_.resize(item_bytes_.size() + got * model::memory_width(TypeCode::POINTER), 0);
            }
            i += static_cast<std::uint32_t>(got);
        }
        return true;
    }
    const auto code = static_cast<TypeCode>(top);
    const std::size_t width = model::memory_width(code);
    // Runs of fixed-size units, each decoded into `width` bytes.
    auto runs = [&](std::size_t unit, auto decode) {
        for (std::uint32_t i = 0; i < count;) {
            std::size_t got;
            const std::uint8_t* p = block_->units(unit, count - i, got);
            const std::size_t at = item_bytes_.size();
            item_bytes_.resize(at + got * width);
            std::uint8_t* out = item_bytes_.data() + at;
            for (std::size_t k = 0; k < got; ++k) decode(out + k * width, p + k * unit);
            i += static_cast<std::uint32_t>(got);
        }
        return true;
    };
    switch (code) {
        case TypeCode::BOOLEAN:
        case TypeCode::CHARACTER_8: {
            if (width != 1) return false;
            // One byte string of count bytes, in units of buffer_size.
            std::uint32_t i = 0;
            do {
                const std::size_t take = std::min<std::size_t>(count - i, buffer_size);
                if (take == 0) break;
                const std::uint8_t* p = block_->unit(take);
                const std::size_t at = item_bytes_.size();
                item_bytes_.resize(at + take);
                std::uint8_t* out = item_bytes_.data() + at;
                if (code == TypeCode::BOOLEAN)
                    for (std::size_t k = 0; k < take; ++k) out[k] = p[k] != 0;
                else
                    std::memcpy(out, p, take);
                i += static_cast<std::uint32_t>(take);
            } while (i < count);
            return true;
        }
        case TypeCode::INTEGER_8:
        case TypeCode::NATURAL_8:
            if (width != 1) return false;
            return runs(1, [](std::uint8_t* out, const std::uint8_t* p) { *out = *p; });
        case TypeCode::INTEGER_16:
        case TypeCode::NATURAL_16:
            if (width != 2) return false;
            return runs(2, [](std::uint8_t* out, const std::uint8_t* p) { store_bytes<std::uint16_t>(out, get_be16(p)); });
        case TypeCode::INTEGER_32:
        case TypeCode::NATURAL_32:
        case TypeCode::CHARACTER_32:
            if (width != 4 || kind_ <= 10) return false;
            return runs(4, [](std::uint8_t* out, const std::uint8_t* p) { store_bytes<std::uint32_t>(out, get_be32(p)); });
        case TypeCode::REAL_32:
            if (width != 4 || kind_ <= 10) return false;
            return runs(8, [](std::uint8_t* out, const std::uint8_t* p) {
                std::uint64_t b;
                std::memcpy(&b, p, 8);
                store_bytes<std::uint32_t>(out, narrowed_real64(b));
            });
        case TypeCode::REAL_64:
            if (width != 8 || kind_ <= 9) return false;
            return runs(8, [](std::uint8_t* out, const std::uint8_t* p) { std::memcpy(out, p, 8); });
        case TypeCode::INTEGER_64:
        case TypeCode::NATURAL_64:
            if (width != 8) return false;
            return runs(8, [](std::uint8_t* out, const std::uint8_t* p) {
                store_bytes<std::uint64_t>(out, std::uint64_t(get_be32(p)) | (std::uint64_t(get_be32(p + 4)) << 32));
            });
        default: return false;
    }
}

// --- packed-stream records (kinds 6, 7 and 17) ------------------------------

std::uint64_t Retriever::packed_value(std::uint32_t code) {
    const std::size_t width = stored_width(code);
    if (width == 0) fail("General retrieve: not an Quenor object.");
    std::uint64_t v = 0;
    switch (width) {
        case 1: packed_->read_fixed<1>(&v); break;
        case 2: packed_->read_fixed<2>(&v); break;
        case 4: packed_->read_fixed<4>(&v); break;
        case 8: packed_->read_fixed<8>(&v); break;
        default: packed_->read(&v, width); break;
    }
    if (code_top(code) == code_value(TypeCode::BOOLEAN)) v = v != 0;
    return v;
}

// A special's items from the packed stream, read a batch at a time straight
// into the item arenas where the stored width is the width in memory.
void Retriever::packed_special_items(const SpecialData& sd, std::uint32_t count) {
    if (count == 0) return;
    const std::size_t stored = stored_width(sd.code);
    if (stored == 0) fail("General retrieve: not an Quenor object.");
    const bool references = sd.code == reference_code;
    const std::uint32_t top = code_top(sd.code);
    const std::size_t width = references ? sizeof(std::uint32_t) : model::memory_width(static_cast<TypeCode>(sd.code));
    const bool pointers = top == code_value(TypeCode::POINTER);
    if (stored != width && !pointers) {
        packed_items(sd.code, count, [&](std::uint32_t, std::uint64_t v) {
            const std::size_t at = item_bytes_.size();
            item_bytes_.resize(at + width);
            std::memcpy(item_bytes_.data() + at, &v, width);
        });
        return;
    }
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min<std::size_t>(count - done, item_batch);
        if (references) {
            const std::size_t at = item_identities_.size();
            item_identities_.resize(at + n);
            packed_->read(item_identities_.data() + at, n * stored);
        } else if (pointers) {
            packed_->skip(n * stored);  // never meaningful across a store
            item_bytes_.resize(item_bytes_.size() + n * width, 0);
        } else {
            const std::size_t at = item_bytes_.size();
            item_bytes_.resize(at + n * width);
            std::uint8_t* items = item_bytes_.data() + at;
            packed_->read(items, n * width);
            if (top == code_value(TypeCode::BOOLEAN))
                for (std::size_t i = 0; i < n; ++i) items[i] = items[i] != 0;
        }
        done += n;
    }
}

template <class Sink>
void Retriever::packed_items(std::uint32_t code, std::uint32_t count, Sink&& sink) {
    for (std::uint32_t i = 0; i < count; ++i) sink(i, packed_value(code));
}

// The full type array of a record (empty for a count of 1 or less), in a
// buffer that the next call reuses.
const std::vector<std::uint16_t>& Retriever::read_packed_type_array() {
    return read_packed_type_array(packed_->get_le<std::uint16_t>());
}

// The same, its count read already.
const std::vector<std::uint16_t>& Retriever::read_packed_type_array(std::uint16_t c) {
    array_.clear();
    if (c > 1) {
        if (c > type_array_limit) fail(damaged);
        array_.resize(c);
        packed_->read(array_.data(), std::size_t(c) * 2);
    }
    return array_;
}

// The header of a record of the general kind whose stored type an earlier
// record named the same way (no type array, or the one the type's last
// record gave) and with the same flags: that record passed every check of
// the header that depends on the type alone, so this one need not repeat
// them. False (nothing read) for any other record, and for a header that
// the loaded chunk does not hold whole.
[[gnu::always_inline]] inline bool Retriever::known_packed_header(std::uint32_t& identity, StoredType*& st, Running& r,
                                                                  bool& special) {
    const std::uint8_t* const p = packed_->loaded(10);
    if (p == nullptr) return false;
    std::uint32_t word;
    std::memcpy(&word, p + 4, 4);
    const std::uint32_t id = word & 0xFFFF;
    if (id >= stored_.size()) return false;
    StoredType& t = stored_[id];
    const auto flags = static_cast<std::uint16_t>(word >> 16);
    if ((flags & (special_flag | tuple_flag)) != (t.fit_special ? special_flag : 0)) return false;
    std::uint16_t array_count;
    std::memcpy(&array_count, p + 8, 2);
    std::size_t at = 10;
    if (array_count <= 1) {
        if (!t.plain_fit) return false;
        r = Running{t.plain_type, t.plain_info};
    } else {
        const std::size_t array_bytes = std::size_t(array_count) * 2;
        if (!t.last_fit || t.last_array_count != array_count) return false;
        const std::uint8_t* const raw = packed_->loaded(10 + array_bytes);
        if (raw == nullptr || !same_words(raw + 10, t.last_array, array_bytes)) return false;
        r = t.last_running;
        at += array_bytes;
    }
    std::memcpy(&identity, p, 4);
    packed_->take_loaded(at);  // loaded whole, as asked above
    special = t.fit_special;
    st = &t;
    return true;
}

void Retriever::general_records(std::uint32_t count) {
    for (std::uint32_t n = 0; n < count; ++n) {
        if (!plain_) {
            std::uint32_t identity;
            StoredType* st;
            Running r;
            bool special;
            if (known_packed_header(identity, st, r, special)) [[likely]] {
                if (!special) [[likely]] {
                    const Target t = make(identity, r, false);
                    if (!packed_values(*r.type, t)) packed_values_one_by_one(*r.type, t);
                    end_record(t);
                    continue;
                }
                const auto items = packed_->get_le<std::uint32_t>();
                const auto second = packed_->get_le<std::uint32_t>();
                if (kind_ == 17 && second < items) fail(damaged);
                special_record(identity, r, items);
                continue;
            }
        }
        // A record starts with its identity, its type word and its type
        // array's count: taken at once when the loaded chunk holds all three.
        std::uint32_t identity, word;
        std::uint16_t array_count = 0;
        const std::uint8_t* const head = plain_ ? nullptr : packed_->take_loaded(10);
        if (head != nullptr) {
            std::memcpy(&identity, head, 4);
            std::memcpy(&word, head + 4, 4);
            std::memcpy(&array_count, head + 8, 2);
        } else {
            identity = packed_->get_le<std::uint32_t>();
            word = packed_->get_le<std::uint32_t>();
        }
        const auto id = static_cast<std::uint16_t>(word & 0xFFFF);
        const auto flags = static_cast<std::uint16_t>(word >> 16);
        StoredType* st = stored(id);
        if (st == nullptr) fail("General retrieve: not an Quenor object.");
        // A full type array that the loaded chunk holds whole and that the
        // last record of this stored type gave too names the same type.
        if (head == nullptr) array_count = packed_->get_le<std::uint16_t>();
        const std::size_t array_bytes = std::size_t(array_count) * 2;
        const std::uint8_t* const raw = !plain_ && array_count > 1 && array_bytes <= StoredType::remembered_array_bytes
                                            ? packed_->loaded(array_bytes)
                                            : nullptr;
        Running r;
        const bool by_plain = !plain_ && array_count <= 1 && st->plain_known;
        if (by_plain) {
            r = Running{st->plain_type, st->plain_info};
        } else if (raw != nullptr && st->last_array_count == array_count &&
                   same_words(raw, st->last_array, array_bytes)) {
            packed_->take_loaded(array_bytes);  // loaded whole, as `raw` says
            r = st->last_running;
        } else if (raw != nullptr) {
            std::memcpy(st->last_array, raw, array_bytes);
            r = running_type(st, read_packed_type_array(array_count));
            st->last_array_count = array_count;
            st->last_running = r;
            st->last_fit = false;
        } else {
            r = running_type(st, read_packed_type_array(array_count));
        }
        // The type passed the checks that depend on it alone, for an object
        // or a special as packed_record makes them: the next records of the
        // type that name it the same way, with the same flags, go the short
        // way.
        const auto fit = [&](bool as_special) {
            st->fit_special = as_special;
            if (by_plain) st->plain_fit = true;
            if (raw != nullptr) st->last_fit = true;
        };
        // Most records are objects of a type of this program: made and
        // filled here, as packed_record would.
        if (!plain_ && !(flags & (special_flag | tuple_flag)) && r.type != nullptr && r.type == st->running &&
            r.type->shape != Shape::special && r.type->shape != Shape::basic) [[likely]] {
            fit(false);
            const Target t = make(identity, r, false);
            if (!packed_values(*r.type, t)) packed_values_one_by_one(*r.type, t);
            end_record(t);
            continue;
        }
        const bool special = flags & special_flag;
        std::uint32_t items = 0;
        if (special) {
            items = packed_->get_le<std::uint32_t>();
            const auto second = packed_->get_le<std::uint32_t>();
            if (kind_ == 17 && second < items) fail(damaged);
        }
        if (!plain_ && (flags & (special_flag | tuple_flag)) == special_flag && r.type != nullptr &&
            r.type == st->running && r.type->shape == Shape::special && code_top(r.type->generic_code) != embedded_code)
            fit(true);
        packed_record(identity, r, st->running, flags, items, n + 1 == count, st->name, id);
    }
}

void Retriever::basic_records(std::uint32_t count) {
    for (std::uint32_t n = 0; n < count; ++n) {
        const auto identity = packed_->get_le<std::uint32_t>();
        const auto flags = packed_->get_le<std::uint16_t>();
        const auto id = packed_->get_le<std::uint16_t>();
        const StaticType* st = types_.by_id(id);
        if (st == nullptr) fail("Independent retrieve: unknown type.");
        const std::vector<std::uint16_t>& entries = read_packed_type_array();
        std::uint32_t items = 0;
        if (flags & special_flag) {
            items = packed_->get_le<std::uint32_t>();
            const auto size = packed_->get_le<std::uint32_t>();
            const auto capacity = packed_->get_le<std::uint32_t>();
            if (capacity < items || st->shape != Shape::special || size != stored_width(st->generic_code))
                fail(damaged);
        }
        Running r;
        if (!entries.empty()) {
            std::size_t pos = 0;
            if (!running_of_array(entries.data(), entries.size(), pos, r, 0, true)) r = Running{};
        } else {
            StoredType fake;
            fake.running = st;
            r = running_type(&fake, {});
        }
        packed_record(identity, r, st, flags, items, n + 1 == count, st->class_name, 0xFFFF);
    }
}

const PackedProgram& Retriever::make_packed_program(const StaticType& layout, const Target& t) {
    if (layout.id >= packed_programs_.size()) packed_programs_.resize(layout.id + 1);
    if (packed_programs_[layout.id]) return *packed_programs_[layout.id];
    auto program = std::make_unique<PackedProgram>();
    using Into = PackedProgram::Into;
    for (std::size_t i = layout.canonical.size(); i-- > 0;) {
        const LayoutAttribute& a = layout.attributes[layout.canonical[i]];
        PackedProgram::Step step{};
        step.width = static_cast<std::uint8_t>(stored_width(a.code));
        if (step.width == 0 || step.width > 8) program->usable = false;
        step.boolean = code_top(a.code) == code_value(TypeCode::BOOLEAN);
        step.role = a.role;
        if (a.role != Role::field) {
            step.into = Into::role;
            if (const int at = link_offset(a.role); at >= 0) step.offset = static_cast<std::uint32_t>(at);
        } else if (a.code == reference_code) {
            step.into = Into::reference;
            step.field = a.field;
            if (t.object != nullptr) {
                program->info = &t.object->type();
                step.offset = static_cast<std::uint32_t>(static_cast<const char*>(a.field->address_in(*t.object)) -
                                                         reinterpret_cast<const char*>(t.object));
            }
        } else if (a.code == code_value(TypeCode::POINTER)) {
            step.into = Into::nothing;  // never meaningful across a store
        } else {
            if (t.object == nullptr || a.memory_width > 8) program->usable = false;
            step.into = Into::memory;
            step.memory_width = a.memory_width;
            if (t.object != nullptr) {
                program->info = &t.object->type();
                step.offset = static_cast<std::uint32_t>(static_cast<const char*>(a.field->address_in(*t.object)) -
                                                         reinterpret_cast<const char*>(t.object));
            }
        }
        program->bytes += step.width;
        program->steps.push_back(step);
    }
    if (program->info != nullptr && program->info == t.maker) program->maker = t.maker;
    using Kind = PackedProgram::Kind;
    for (std::uint32_t i = 0; i < program->steps.size(); ++i) {
        const PackedProgram::Step& step = program->steps[i];
        Kind kind = Kind::other;
        if (step.into == Into::memory && step.width == 4 && step.memory_width == 4 && !step.boolean) kind = Kind::copy4;
        if (step.into == Into::memory && step.width == 1 && step.memory_width == 1 && step.boolean)
            kind = Kind::boolean_byte;
        if (step.into == Into::reference && step.width == 4) kind = Kind::reference;
        if (step.into == Into::role && link_offset(step.role) >= 0) {
            const bool flag = link_flag(step.role);
            if (!flag && step.width == 4 && !step.boolean) kind = Kind::link4;
            if (flag && step.width == 1 && step.boolean) kind = Kind::link_flag;
        }
        if (step.into == Into::role && step.role == Role::item && step.width == 4 && !step.boolean) kind = Kind::item4;
        const bool ignored_role =
            step.into == Into::role && (step.role == Role::sublist || step.role == Role::internal_hash_code);
        if ((step.into == Into::nothing || ignored_role) && step.width >= 1 && step.width <= 8) kind = Kind::skip;
        if (!program->runs.empty() && program->runs.back().kind == kind)
            ++program->runs.back().count;
        else
            program->runs.push_back({kind, i, 1});
    }
    if (program->usable)
        if (const KnownPlan* plan = known_plan_of(*program)) program->fixed = plan->packed_decode;
    packed_programs_[layout.id] = std::move(program);
    return *packed_programs_[layout.id];
}

// The values of a record of the general kind, read with its type's program
// when the loaded chunk holds all of them; false (nothing read) otherwise,
// and the caller reads them one by one. Made part of the loop over the
// records: a call per record costs more than most records' values.
[[gnu::always_inline]] inline bool Retriever::packed_values(const StaticType& layout, const Target& t) {
    if (plain_) return false;
    const PackedProgram& program = packed_program_of(layout, t);
    if (!program.usable || !fits(t, program.info, program.maker)) return false;
    if (program.fixed != nullptr) return program.fixed(*this, program, t.object, t.link);
    const std::uint8_t* p = packed_->take_loaded(program.bytes);
    if (p == nullptr) return false;
    auto* base = reinterpret_cast<std::uint8_t*>(t.object);
    auto* link = reinterpret_cast<std::uint8_t*>(t.link);
    using Into = PackedProgram::Into;
    using Kind = PackedProgram::Kind;
    const PackedProgram::Step* const steps = program.steps.data();
    for (const PackedProgram::Run& run : program.runs) {
        const PackedProgram::Step* step = steps + run.first;
        const PackedProgram::Step* const last = step + run.count;
        switch (run.kind) {
            case Kind::copy4:
                for (; step != last; ++step, p += 4) std::memcpy(base + step->offset, p, 4);
                continue;
            case Kind::boolean_byte:
                for (; step != last; ++step, ++p) base[step->offset] = *p != 0 ? 1 : 0;
                continue;
            case Kind::reference:
                for (; step != last; ++step, p += 4)
                    if (const auto identity = static_cast<std::uint32_t>(load_bytes<std::uint32_t>(p)); identity != 0)
                        refer(t.object, step->field, base + step->offset, identity);
                continue;
            case Kind::link4:
                for (; step != last; ++step, p += 4) std::memcpy(link + step->offset, p, 4);
                continue;
            case Kind::link_flag:
                for (; step != last; ++step, ++p) link[step->offset] = *p != 0 ? 1 : 0;
                continue;
            case Kind::item4:
                for (; step != last; ++step, p += 4) {
                    std::uint32_t item;
                    std::memcpy(&item, p, 4);
                    t.link->item = item;
                    t.link->item_bits = item;
                }
                continue;
            case Kind::skip:
                for (; step != last; ++step) p += step->width;
                continue;
            case Kind::other: break;
        }
        for (; step != last; ++step) {
            std::uint64_t v = 0;
            switch (step->width) {
                case 1: v = *p; break;
                case 2: v = load_bytes<std::uint16_t>(p); break;
                case 4: v = load_bytes<std::uint32_t>(p); break;
                case 8: v = load_bytes<std::uint64_t>(p); break;
                default: std::memcpy(&v, p, step->width); break;
            }
            p += step->width;
            if (step->boolean) v = v != 0;
            switch (step->into) {
                case Into::nothing: break;
                case Into::role: put_role(*t.link, step->role, v); break;
                case Into::reference:
                    if (const auto identity = static_cast<std::uint32_t>(v); identity != 0)
                        refer(t.object, step->field, base + step->offset, identity);
                    break;
                case Into::memory:
                    switch (step->memory_width) {
                        case 1: base[step->offset] = static_cast<std::uint8_t>(v); break;
                        case 2: store_bytes<std::uint16_t>(base + step->offset, v); break;
                        case 4: store_bytes<std::uint32_t>(base + step->offset, v); break;
                        case 8: store_bytes<std::uint64_t>(base + step->offset, v); break;
                        default: std::memcpy(base + step->offset, &v, step->memory_width); break;
                    }
                    break;
            }
        }
    }
    return true;
}

// The values of a record of the general kind one by one, each from the
// stream as it comes.
void Retriever::packed_values_one_by_one(const StaticType& layout, const Target& t) {
    for (std::size_t i = layout.canonical.size(); i-- > 0;) {
        const LayoutAttribute& a = layout.attributes[layout.canonical[i]];
        put(t, a, packed_value(a.code));
    }
}

// The body of a packed record; `layout` is the running static type
// whose layout the writer used (the same as ours, as the header checked).
void Retriever::packed_record(std::uint32_t identity, const Running& r, const StaticType* layout,
                              std::uint16_t flags, std::uint32_t items, bool last, const std::string& name,
                              std::uint32_t stored_id) {
    const bool special = flags & special_flag;
    if (flags & tuple_flag) {
        packed_->skip(std::uint64_t(items) * 16 > SIZE_MAX ? SIZE_MAX : std::size_t(items) * 16);
        enter(identity, What::absent, stored_id);
        if (last) fail(name);
        last_is_object_ = false;
        return;
    }
    if (layout == nullptr) fail(name);
    if (special != (layout->shape == Shape::special)) fail(damaged);
    if (r.type != nullptr && r.type != layout) fail(damaged);
    const bool known = r.type != nullptr && r.type->shape != Shape::basic;
    if (special) {
        if (code_top(layout->generic_code) == embedded_code) fail("General retrieve: not an Quenor object.");
        if (known) return special_record(identity, r, items);
        packed_items(layout->generic_code, items, [](std::uint32_t, std::uint64_t) {});
    } else if (known) {
        const Target t = make(identity, r, false);
        if (kind_ == 6) {
            std::vector<std::uint8_t> image(layout->object_size);
            packed_->read(image.data(), image.size());
            for (const LayoutAttribute& a : layout->attributes) {
                std::uint64_t v = 0;
                std::memcpy(&v, image.data() + a.offset, stored_width(a.code));
                if (code_top(a.code) == code_value(TypeCode::BOOLEAN)) v = v != 0;
                put(t, a, v);
            }
        } else if (!packed_values(*layout, t)) {
            packed_values_one_by_one(*layout, t);
        }
        end_record(t);
        return;
    } else if (kind_ == 6) {
        packed_->skip(layout->object_size);
    } else {
        for (const LayoutAttribute& a : layout->attributes) (void)packed_value(a.code);
    }
    enter(identity, What::absent, stored_id);
    last_is_object_ = false;
    if (last) fail(name);
}

}  // namespace store::retrieval
