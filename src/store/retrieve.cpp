#include "store/retrieve.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <deque>
#include <limits>
#include <unordered_set>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "model/all_types.hpp"
#include "model/deep.hpp"
#include "store/streams.hpp"
#include "store/type_names.hpp"

static_assert(std::endian::native == std::endian::little, "raw values are read as the memory holds them");

namespace store {

namespace {

using model::Object;
using model::Ref;
using model::TypeCode;
using model::TypeInfo;
using model::TypeKind;

constexpr std::size_t line_limit = 1023;
// Longest full type array of one record, and deepest nesting of embedded
// objects, that a file may hold; real files stay far below.
constexpr std::uint32_t type_array_limit = 1024;
constexpr int nesting_limit = 32;
// Memory is reserved ahead for at most this many items of a count read from
// the file; beyond it, it grows with the data actually read.
constexpr std::size_t reserve_limit = 1 << 16;

const char* const damaged = "Retrieve: the file is damaged.";
const char* const undefined_identity = "Retrieve: reference to an object that the file does not hold.";
const char* const wrong_type = "Retrieve: reference to an object of the wrong type.";

std::uint32_t code_value(TypeCode c) { return static_cast<std::uint32_t>(c); }

// Narrows a stored REAL_64 to REAL_32 without undefined behaviour for values
// beyond the REAL_32 range.
float narrow(double d) {
    if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
    if (d > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (d < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

template <class T>
std::uint64_t bits_of(T v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof v);
    return b;
}

struct StoredAttribute {
    std::string name;
    std::uint32_t code = 0;
    std::vector<std::uint16_t> type_array;
    bool has_array = false;
    int running = -1;  // index of the running layout attribute that receives it
};

struct StoredType {
    bool described = false;
    std::string name;
    std::uint16_t id = 0;
    std::uint16_t flags = 0;
    std::vector<std::uint32_t> codes;
    std::vector<StoredAttribute> attributes;  // layout order
    std::uint32_t object_size = 0;
    const StaticType* running = nullptr;  // null: not in this program
    const TypeInfo* full = nullptr;       // when the class name was a full type name
    bool mismatch = false;
};

// Identity to what the file made of it.
enum class What : std::uint8_t { object = 1, special, cell, absent };

// Identities of the file to what the retrieve made of them. Writers number
// objects densely from 1, so identities up to a limit that grows with the
// number of records read go into a plain array; others (or a hostile file's
// scattered numbers) into a hash table. Memory stays proportional to the
// records actually read.
class IdentityTable {
public:
    // False when the identity is there already.
    bool insert(std::uint32_t key, What what, std::uint32_t index) {
        const std::uint64_t value = (std::uint64_t(what) << 32) | index;
        if (key < dense_limit()) {
            if (key >= dense_.size())
                dense_.resize(std::min<std::size_t>(dense_limit(), std::max<std::size_t>(key + 1, dense_.size() * 2)),
                              0);
            if (dense_[key] != 0 || (hashed_ > 0 && hashed_find(key) != nullptr)) return false;
            dense_[key] = value;
            ++used_;
            return true;
        }
        if (find(key) != nullptr) return false;
        if ((hashed_ + 1) * 2 > keys_.size()) rehash(std::max<std::size_t>(64, keys_.size() * 2));
        std::size_t i = slot(key);
        while (keys_[i] != 0) i = (i + 1) & mask_;
        keys_[i] = key;
        values_[i] = value;
        ++hashed_;
        ++used_;
        return true;
    }
    bool find(std::uint32_t key, What& what, std::uint32_t& index) const {
        const std::uint64_t* v = find(key);
        if (v == nullptr) return false;
        what = static_cast<What>(*v >> 32);
        index = static_cast<std::uint32_t>(*v);
        return true;
    }

    // Room for identities up to n in the array part.
    void reserve(std::size_t n) {
        reserved_ = std::max(reserved_, n);
        if (n > dense_.size()) dense_.resize(n, 0);
    }

private:
    std::size_t dense_limit() const { return std::max((std::size_t(1) << 20) + 8 * used_, reserved_); }
    const std::uint64_t* find(std::uint32_t key) const {
        if (key < dense_.size() && dense_[key] != 0) return &dense_[key];
        return hashed_ > 0 ? hashed_find(key) : nullptr;
    }
    const std::uint64_t* hashed_find(std::uint32_t key) const {
        for (std::size_t i = slot(key); keys_[i] != 0; i = (i + 1) & mask_)
            if (keys_[i] == key) return &values_[i];
        return nullptr;
    }
    std::size_t slot(std::uint32_t key) const {
        return static_cast<std::size_t>((std::uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
    }
    void rehash(std::size_t capacity) {
        std::vector<std::uint32_t> keys(capacity, 0);
        std::vector<std::uint64_t> values(capacity, 0);
        keys.swap(keys_);
        values.swap(values_);
        mask_ = capacity - 1;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == 0) continue;
            std::size_t j = slot(keys[i]);
            while (keys_[j] != 0) j = (j + 1) & mask_;
            keys_[j] = keys[i];
            values_[j] = values[i];
        }
    }

    std::vector<std::uint64_t> dense_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint64_t> values_;
    std::size_t used_ = 0;
    std::size_t reserved_ = 0;
    std::size_t hashed_ = 0;
    std::size_t mask_ = 0;
};

// The values of a container's or a cell's stored attributes.
struct Linkage {
    std::uint32_t area = 0, active = 0, first = 0, last = 0, right = 0, left = 0, item = 0;
    std::int32_t lower = 0, upper = 0, count = 0, width = 0, height = 0;
    bool object_comparison = false, before = false, after = false;
    std::uint64_t item_bits = 0;  // a basic item, in memory form
};

struct ContainerData {
    Object* object;
    Linkage link;
};

// A special's items live in the retrieve's item arenas, from `first` on.
struct SpecialData {
    std::uint32_t code = 0;
    std::uint32_t count = 0;
    std::size_t first = 0;  // in identities (references) or bytes (basic items, in memory form)
    bool referenced = false;
};

struct CellData {
    Shape shape;
    std::uint32_t code;
    Linkage link;
    std::int64_t visited_by = -1;  // the container whose chain reached it
    std::uint32_t position = 0;
    bool referenced = false;
};

void put_role(Linkage& l, Role role, std::uint64_t v) {
    const auto i = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    const auto id = static_cast<std::uint32_t>(v);
    switch (role) {
        case Role::area: l.area = id; break;
        case Role::active: l.active = id; break;
        case Role::first_element: l.first = id; break;
        case Role::last_element: l.last = id; break;
        case Role::right: l.right = id; break;
        case Role::left: l.left = id; break;
        case Role::lower: l.lower = i; break;
        case Role::upper: l.upper = i; break;
        case Role::count: l.count = i; break;
        case Role::width: l.width = i; break;
        case Role::height: l.height = i; break;
        case Role::object_comparison: l.object_comparison = v != 0; break;
        case Role::before: l.before = v != 0; break;
        case Role::after: l.after = v != 0; break;
        case Role::item:
            l.item = id;
            l.item_bits = v;
            break;
        case Role::sublist:
        case Role::internal_hash_code:
        case Role::field: break;
    }
}

// What a record's type is in this program.
struct Running {
    const StaticType* type = nullptr;  // null: not in this program
    const TypeInfo* info = nullptr;    // records and containers: the type; cells and specials: the item type
};

class Retriever {
public:
    Retriever(ByteSource& in, const TypeTable& types) : source_(in), types_(types) {}
    Retriever(const Retriever&) = delete;
    Retriever& operator=(const Retriever&) = delete;

    // A failed retrieve leaves nothing behind: the objects made so far may
    // refer to each other in cycles, which are broken here.
    ~Retriever() {
        if (!done_)
            for (const Ref<Object>& o : objects_) release_references(*o);
    }

    Ref<Object> run() {
        std::uint8_t kind = 0;
        if (source_.read(&kind, 1) <= 0) fail("Retrieve: unable to read type of storable.");
        kind_ = kind;
        switch (kind_) {
            case 6: {
                PackedReader in(source_);
                packed_ = &in;
                basic_records(in.get_le<std::uint32_t>());
                break;
            }
            case 7:
            case 17: {
                PackedReader in(source_);
                packed_ = &in;
                read_general_header();
                const auto count = in.get_le<std::uint32_t>();
                // A record takes at least 10 bytes of the value stream, which
                // packs to as little as an eighth of it.
                reserve_for(count, source_.size_hint() * 8 / 10);
                general_records(count);
                break;
            }
            case 9:
            case 10:
            case 11:
            case 12:
            case 14:
            case 15:
            case 16:
            case 18: {
                BlockReader in(source_);
                block_ = &in;
                if (kind_ <= 11)
                    read_independent_header();
                else
                    read_binary_header();
                const std::uint32_t count = kind_ <= 10 ? in.get_identity() : in.get_int32();
                // A record takes at least 13 bytes of the value stream.
                reserve_for(count, source_.size_hint() / 13);
                block_records(count);
                correct_mismatches();
                break;
            }
            default: fail("invalid retrieve type");
        }
        resolve_pending();
        assemble();
        if (!root_) fail(damaged);
        drop_unreachable();
        done_ = true;
        return root_;
    }

private:
    // Room for the records that the file says it holds, as far as the rest
    // of the input can hold them.
    void reserve_for(std::uint32_t count, std::size_t possible) {
        const std::size_t n = std::min<std::size_t>(count, possible);
        objects_.reserve(n);
        object_referenced_.reserve(n);
        identities_.reserve(n + 1);
    }

    static void release_references(Object& o) {
        const TypeInfo& t = o.type();
        for (const model::Attribute& a : t.attributes)
            if (a.slot.is_reference()) a.slot.put_ref(a.address_in(o), nullptr);
        if (t.is_container() && t.element.is_reference()) t.resize(o, 0);
    }

    // Records that the root does not reach are dropped; those among them
    // that refer to each other in a cycle would otherwise never be freed.
    void drop_unreachable() {
        if (all_referenced()) return;
        std::size_t reached = 0;
        model::for_each_reachable(root_.get(), [&](const Object&) { ++reached; });
        if (reached == objects_.size()) return;
        std::unordered_set<const Object*> reachable;
        model::for_each_reachable(root_.get(), [&](const Object& o) { reachable.insert(&o); });
        for (const Ref<Object>& o : objects_)
            if (!reachable.count(o.get())) release_references(*o);
    }

    // --- type headers ------------------------------------------------------

    StoredType* stored(std::uint32_t id) {
        if (id >= stored_.size() || !stored_[id].described) return nullptr;
        return &stored_[id];
    }
    const StoredType* stored(std::uint32_t id) const {
        if (id >= stored_.size() || !stored_[id].described) return nullptr;
        return &stored_[id];
    }

    void size_tables(std::uint32_t n) {
        const std::uint32_t size = std::max<std::uint32_t>(n, types_.static_type_count() + 1u);
        stored_.assign(size, StoredType{});
        type_map_.assign(size, nullptr);
    }

    StoredType& describe(std::uint32_t id) {
        if (id >= stored_.size() || stored_[id].described) fail(damaged);
        StoredType& st = stored_[id];
        st.described = true;
        st.id = static_cast<std::uint16_t>(id);
        return st;
    }

    std::string block_name() {
        const std::uint16_t length = block_->get_int16();
        std::string name(length, '\0');
        block_->get_bytes(name.data(), length);
        return name;
    }

    // Older type-array entries become the current numbering.
    void convert_old_entries(std::vector<std::uint16_t>& array) {
        std::vector<std::uint16_t> out;
        auto basic_id = [&](TypeCode c) { return types_.entry(model::basic_type(c))->self->id; };
        for (std::size_t i = 0; i < array.size(); ++i) {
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
                    ++i;
                    continue;
                case -15:
                    if (i + 3 >= array.size()) fail(damaged);
                    out.push_back(tuple_entry);
                    out.push_back(array[i + 2]);
                    out.push_back(array[i + 3]);
                    i += 3;
                    continue;
                default: break;
            }
            if (v <= -32 && v >= -255) {
                out.push_back(formal_entry);
                out.push_back(static_cast<std::uint16_t>(-32 - v));
            } else if (v < -255) {
                out.push_back(static_cast<std::uint16_t>(-256 - v));
            } else {
                out.push_back(array[i]);
            }
        }
        array.swap(out);
    }

    void read_binary_header() {
        (void)block_->get_int16();  // overhead size
        const std::uint16_t n = block_->get_int16();
        const std::uint16_t d = block_->get_int16();
        size_tables(n);
        for (std::uint32_t k = 0; k < d; ++k) {
            std::string name = block_name();
            const std::uint32_t flags = kind_ >= 14 ? block_->get_int32() : 0;
            StoredType& st = describe(block_->get_int16());
            st.name = std::move(name);
            st.flags = static_cast<std::uint16_t>(flags);
            const std::uint16_t g = block_->get_int16();
            for (std::uint32_t i = 0; i < g; ++i) {
                std::uint32_t code = block_->get_int32();
                if (kind_ < 14 && code == 0xFFFF) code = reference_code;
                st.codes.push_back(code);
            }
            const std::uint16_t p = block_->get_int16();
            for (std::uint32_t i = 0; i < p; ++i) {
                StoredAttribute a;
                a.name = block_name();
                a.code = std::uint32_t(block_->get_u8()) << 24;
                if (a.code == bit_code) fail("BIT type unsupported");
                const std::uint16_t t = block_->get_int16();
                for (std::uint32_t j = 0; j < t; ++j) a.type_array.push_back(block_->get_int16());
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
        map_stored_types();
    }

    // One whitespace-separated token of the independent text header.
    std::string header_token(const char* message) {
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

    static bool parse_long(const std::string& text, long long& out) {
        if (text.empty()) return false;
        char* end = nullptr;
        errno = 0;
        out = std::strtoll(text.c_str(), &end, 10);
        return errno == 0 && end == text.c_str() + text.size();
    }
    long long header_number(const char* message) {
        long long v;
        if (!parse_long(header_token(message), v)) fail(message);
        return v;
    }

    void read_independent_header() {
        const long long n = header_number("Independent retrieve: unable to read number of different Quenor types.");
        (void)header_number("Independent retrieve: unable to read OVERHEAD size.");
        const long long d = header_number("Independent retrieve: unable to read number of header lines.");
        if (n < 0 || n > 0xFFFF || d < 0 || d > 0xFFFF) fail(damaged);
        size_tables(static_cast<std::uint32_t>(n));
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
                a.code = static_cast<std::uint32_t>(code) & 0xFF000000u;
                a.name = header_token("Independent retrieve: unable to read attribute description.");
                if (a.code == bit_code) fail("BIT type unsupported");
                st.attributes.push_back(std::move(a));
            }
            // Given from the last attribute to the first.
            std::reverse(st.attributes.begin(), st.attributes.end());
            resolve_type(st, true);
            if (st.running) map_attributes(st);
        }
    }

    void read_general_header() {
        std::string line;
        long long n, d;
        if (!packed_->read_line(line, line_limit) || !parse_long(line, n) || n < 0 || n > 0xFFFF)
            fail("General retrieve: unable to read number of different Quenor types.");
        if (!packed_->read_line(line, line_limit) || !parse_long(line, d) || d < 0 || d > 0xFFFF)
            fail("General retrieve: unable to read number of header lines.");
        size_tables(static_cast<std::uint32_t>(n));
        for (long long k = 0; k < d; ++k) {
            if (!packed_->read_line(line, line_limit)) fail("General retrieve: unable to read type description.");
            std::vector<std::string> fields;
            for (std::size_t i = 0; i < line.size();) {
                while (i < line.size() && line[i] == ' ') ++i;
                std::size_t j = i;
                while (j < line.size() && line[j] != ' ') ++j;
                if (j > i) fields.emplace_back(line.substr(i, j - i));
                i = j;
            }
            long long id, size, g;
            if (fields.size() < 4 || !parse_long(fields[0], id) || !parse_long(fields[2], size) ||
                !parse_long(fields[3], g) || id < 0 || id > 0xFFFF || g < 0)
                fail("General retrieve: unable to read type description.");
            if (fields.size() != 4 + static_cast<std::size_t>(g)) fail("General retrieve: unable to read generic information.");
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
            if (classes == nullptr) fail(st.name);
            st.running = derivation_for(*classes, st.codes);
            if (st.running == nullptr || st.running->object_size != st.object_size) fail(st.name);
            type_map_[st.id] = st.running;
        }
    }

    // The derivation of a class whose generic codes equal the stored ones.
    static const StaticType* derivation_for(const std::vector<const StaticType*>& classes,
                                            const std::vector<std::uint32_t>& codes) {
        const StaticType* first = classes.front();
        if ((first->generic ? 1u : 0u) != codes.size()) return nullptr;
        if (!first->generic) return first;
        for (const StaticType* d : classes)
            if (d->generic_code == codes.front()) return d;
        return nullptr;
    }

    // The running type of a stored type, by its class name (or as a full
    // type name); not in this program when none fits.
    void resolve_type(StoredType& st, bool fail_without_derivation) {
        const std::string name = translated_class_name(st.name);
        ClassTable table = ClassTable::either;
        if (kind_ >= 14 && kind_ != 17)
            table = (st.flags & expanded_form_flag) ? ClassTable::expanded : ClassTable::reference;
        const auto* classes = find_class(types_, name, table);
        if (classes != nullptr) {
            const bool generic = classes->front()->generic;
            if ((generic ? 1u : 0u) != st.codes.size()) return;
            st.running = derivation_for(*classes, st.codes);
            if (st.running == nullptr && fail_without_derivation) fail(st.name);
        } else if (name.find('[') != std::string::npos) {
            const NamedType named = type_of_name(name, types_);
            if (named.static_type && !is_part(named.static_type->shape)) {
                st.running = named.static_type;
                st.full = named.type;
            }
        }
        if (st.running) type_map_[st.id] = st.running;
    }

    // Which running attribute receives each stored attribute, and whether
    // the running type has attributes that the file does not give.
    void map_attributes(StoredType& st) {
        const StaticType& running = *st.running;
        std::vector<bool> matched(running.attributes.size(), false);
        for (StoredAttribute& a : st.attributes) {
            for (std::size_t i = 0; i < running.attributes.size(); ++i) {
                const LayoutAttribute& r = running.attributes[i];
                if (code_top(r.code) != code_top(a.code) || r.name != a.name) continue;
                if (a.has_array && !static_type_matches(st, running, r.type_array, a.type_array)) continue;
                a.running = static_cast<int>(i);
                matched[i] = true;
                break;
            }
        }
        for (bool m : matched)
            if (!m) st.mismatch = true;
    }

    void map_stored_types() {
        for (StoredType& st : stored_)
            if (st.described) resolve_type(st, false);
        for (std::size_t k = 0; k < basic_self_map_.size(); ++k) {
            const StaticType* b = basic_self_map_[k];
            if (b->id < type_map_.size()) type_map_[b->id] = b;
        }
        for (StoredType& st : stored_)
            if (st.described && st.running) map_attributes(st);
    }

    const StaticType* mapped(std::uint16_t stored_id) const {
        return stored_id < type_map_.size() ? type_map_[stored_id] : nullptr;
    }

    // Does a stored generic code name the running static type?
    bool code_names(std::uint32_t code, const StaticType* t) const {
        if (t == nullptr) return false;
        if (code == reference_code) return t->shape != Shape::basic;
        if ((code & 0xFF000000u) == embedded_code) return mapped(static_cast<std::uint16_t>(code & 0xFFFF)) == t;
        return t->shape == Shape::basic && code_value(t->info->basic_code) == code;
    }

    bool static_type_matches(const StoredType& st, const StaticType& running, const std::vector<std::uint16_t>& r,
                             const std::vector<std::uint16_t>& s) const {
        auto is_mark = [](std::uint16_t e) { return e >= 0xFF10 && e <= 0xFF1F; };
        std::size_t j = 0;
        while (j < s.size() && is_mark(s[j])) ++j;
        // A stored type known by its full name compares as a whole.
        if (j < s.size() && s[j] < 0xFF00) {
            if (const StoredType* named = stored(s[j]); named && named->full) {
                std::size_t pos = 0;
                Running whole;
                return running_of_array(r.data(), r.size(), pos, whole, 0, true) && whole.info == named->full;
            }
        }
        for (std::size_t i = 0; i < r.size(); ++i) {
            while (j < s.size() && is_mark(s[j])) ++j;
            if (j >= s.size()) return false;
            const std::uint16_t re = r[i], se = s[j];
            if (re == formal_entry) {
                if (i + 1 >= r.size()) return false;
                const std::uint16_t k = r[++i];
                if (se == formal_entry) {
                    if (j + 1 >= s.size() || s[j + 1] != k) return false;
                    j += 2;
                    continue;
                }
                if (k < 1 || k > st.codes.size() || !code_names(st.codes[k - 1], mapped(se))) return false;
                ++j;
                continue;
            }
            if (se == formal_entry) {
                if (j + 1 >= s.size()) return false;
                const std::uint16_t k = s[j + 1];
                if (k != 1 || !running.generic || !code_names(running.generic_code, types_.by_id(re))) return false;
                j += 2;
                continue;
            }
            if (re == tuple_entry) {
                if (se != tuple_entry || i + 1 >= r.size() || j + 1 >= s.size()) return false;
                ++i;
                j += 2;
                continue;
            }
            if (re < 0xFF00 && se < 0xFF00) {
                const StaticType* m = mapped(se);
                if (m == nullptr || m->id != re) return false;
            } else if (re != se) {
                return false;
            }
            ++j;
        }
        return true;
    }

    // The running type spelled by a type array in prefix order, its ids
    // either stored ids (mapped) or running ids.
    bool running_of_array(const std::uint16_t* a, std::size_t n, std::size_t& pos, Running& out, int depth,
                          bool running_ids) const {
        if (depth > nesting_limit) return false;
        while (pos < n && a[pos] >= 0xFF10 && a[pos] <= 0xFF1F) ++pos;
        if (pos >= n) return false;
        const std::uint16_t e = a[pos++];
        if (e >= 0xFF00) return false;  // tuples, formals, NONE: no such running object types
        const StaticType* st = running_ids ? types_.by_id(e) : mapped(e);
        if (st == nullptr) return false;
        out.type = st;
        if (!st->generic) {
            out.info = st->info;
            return out.info != nullptr;
        }
        Running parameter;
        if (!running_of_array(a, n, pos, parameter, depth + 1, running_ids)) return false;
        if (is_part(parameter.type->shape)) return false;
        out.info = types_.compose(*st, *parameter.info);
        return out.info != nullptr;
    }

    // The running type of a record from its stored type and full type array.
    Running running_type(const StoredType* st, const std::vector<std::uint16_t>& full) {
        Running r;
        if (!full.empty()) {
            if (full == last_array_) return last_running_;
            std::size_t pos = 0;
            if (!running_of_array(full.data(), full.size(), pos, r, 0, false)) r = Running{};
            last_array_ = full;
            last_running_ = r;
            return r;
        }
        const StaticType* t = st ? st->running : nullptr;
        if (t == nullptr) return r;
        if (st->full) {
            r.type = t;
            r.info = st->full;
            return r;
        }
        r.type = t;
        if (!t->generic) {
            r.info = t->info;
        } else if (t->generic_code != reference_code) {
            // A derivation over a basic type names its full type.
            const TypeInfo& item = model::basic_type(static_cast<TypeCode>(t->generic_code));
            r.info = types_.compose(*t, item);
        } else if (is_part(t->shape)) {
            r.info = nullptr;  // items of any reference type
            return r;
        } else if (const TypeInfo* any = model::find_type("ANY")) {
            r.info = types_.compose(*t, *any);
        }
        if (r.info == nullptr) r.type = nullptr;
        return r;
    }

    // --- objects -----------------------------------------------------------

    void enter(std::uint32_t identity, What what, std::uint32_t index) {
        if (identity == 0 || !identities_.insert(identity, what, index)) fail(damaged);
    }

    // The record of identity `identity` with running type `r` is about to
    // be read: makes what it becomes and answers where its values go.
    struct Target {
        Object* object = nullptr;   // records
        Linkage* link = nullptr;    // containers and cells
        const StaticType* type = nullptr;
    };

    Target make(std::uint32_t identity, const Running& r, bool special) {
        const Shape shape = r.type->shape;
        if (special != (shape == Shape::special)) fail(damaged);
        Target t;
        t.type = r.type;
        switch (shape) {
            case Shape::record:
            case Shape::array:
            case Shape::map:
            case Shape::string:
            case Shape::linked_list:
            case Shape::game_list:
            case Shape::sorted_list: {
                if (r.info->create == nullptr || r.info->deferred) fail(damaged);
                objects_.emplace_back(r.info->create());
                object_referenced_.push_back(0);
                t.object = objects_.back().get();
                enter(identity, What::object, static_cast<std::uint32_t>(objects_.size() - 1));
                root_ = objects_.back();
                if (shape != Shape::record) {
                    containers_.push_back({t.object, {}});
                    t.link = &containers_.back().link;
                }
                return t;
            }
            case Shape::linkable:
            case Shape::bi_linkable:
                cells_.push_back({shape, r.type->generic_code, {}});
                t.link = &cells_.back().link;
                enter(identity, What::cell, static_cast<std::uint32_t>(cells_.size() - 1));
                root_ = nullptr;
                return t;
            case Shape::special:
            case Shape::basic: break;
        }
        fail(damaged);
    }

    // A value for a record's field, a container's or a cell's attribute.
    void put(const Target& t, const LayoutAttribute& a, std::uint64_t v) {
        if (a.role != Role::field) {
            put_role(*t.link, a.role, v);
            return;
        }
        void* slot = a.field->address_in(*t.object);
        if (a.code == reference_code) {
            const auto identity = static_cast<std::uint32_t>(v);
            if (identity != 0) refer(t.object, a.field, identity);
            return;
        }
        if (a.code == code_value(TypeCode::POINTER)) return;  // never meaningful across a store
        std::memcpy(slot, &v, a.memory_width);
    }

    // A record's reference field: resolved now when its object has been
    // read, at the end otherwise.
    void refer(Object* holder, const model::Attribute* field, std::uint32_t identity) {
        What what;
        std::uint32_t index;
        if (!identities_.find(identity, what, index)) {
            pending_.push_back({holder, field, identity});
            return;
        }
        set_field(holder, field, what, index);
        object_referenced_[index] = 1;
    }

    void set_field(Object* holder, const model::Attribute* field, What what, std::uint32_t index) {
        if (what == What::absent) fail(absent_name(index));
        if (what != What::object) fail(wrong_type);
        put_object(field->slot, field->address_in(*holder), objects_[index].get());
    }

    // Puts an object into a reference slot, failing when its class does not
    // conform to the slot's. An object of the class last found to conform to
    // the slot's static type conforms too.
    void put_object(const model::Slot& slot, void* address, Object* o) {
        if (o == nullptr) {
            slot.put_ref(address, nullptr);
            return;
        }
        const TypeInfo* target = &slot.static_type();
        const TypeInfo* actual = &o->type();
        if (target == conforming_target_ && actual == conforming_actual_) {
            slot.put_ref(address, o);
            return;
        }
        if (!slot.set_ref(address, o)) fail(wrong_type);
        conforming_target_ = target;
        conforming_actual_ = actual;
    }

    // Notes that a record read before the current one is referred to by it.
    // When every record but the root is, every record is reachable from the
    // root (each is reached from a later one, and the root is the last).
    void mark_referenced(std::uint32_t identity) {
        What what;
        std::uint32_t index;
        if (identity == 0 || !identities_.find(identity, what, index)) return;
        if (what == What::object) object_referenced_[index] = 1;
        if (what == What::special) specials_[index].referenced = true;
        if (what == What::cell) cells_[index].referenced = true;
    }

    // The references of a container's or a cell's record.
    void mark_links(const Target& t) {
        if (t.link == nullptr) return;
        const Linkage& l = *t.link;
        for (std::uint32_t id : {l.area, l.active, l.first, l.last, l.right, l.left}) mark_referenced(id);
        if (is_part(t.type->shape) && t.type->generic_code == reference_code) mark_referenced(l.item);
    }

    // True when the marks show every record reachable. Items of a special
    // beyond its container's bounds, and cells outside every chain, are
    // marked but do not enter the graph: then the marks prove nothing.
    bool all_referenced() const {
        if (unplaced_items_) return false;
        for (std::size_t i = 0; i < object_referenced_.size(); ++i)
            if (!object_referenced_[i] && objects_[i] != root_) return false;
        for (const SpecialData& sd : specials_)
            if (!sd.referenced) return false;
        for (const CellData& c : cells_)
            if (!c.referenced || c.visited_by < 0) return false;
        return true;
    }

    std::string absent_name(std::uint32_t stored_id) const {
        const StoredType* st = stored(stored_id);
        return st ? st->name : std::string("unknown type");
    }

    Object* object_of(std::uint32_t identity) {
        if (identity == 0) return nullptr;
        What what;
        std::uint32_t index;
        if (!identities_.find(identity, what, index)) fail(undefined_identity);
        if (what == What::absent) fail(absent_name(index));
        if (what != What::object) fail(wrong_type);
        return objects_[index].get();
    }

    void resolve_pending() {
        for (const Pending& p : pending_) {
            What what;
            std::uint32_t index;
            if (!identities_.find(p.identity, what, index)) fail(undefined_identity);
            set_field(p.holder, p.field, what, index);
        }
        pending_.clear();
    }

    void note_mismatch(const StoredType& st, const Running& r) {
        if (!st.mismatch || !first_mismatch_.empty()) return;
        // STRING_8 accepts what it gets; every other type fails.
        if (r.type->shape == Shape::string) return;
        first_mismatch_ = r.info && !is_part(r.type->shape) ? r.info->full_name : r.type->class_name;
    }

    void correct_mismatches() {
        if (!first_mismatch_.empty()) fail("Mismatch: " + first_mismatch_);
    }

    // --- block-stream records (kinds 9 to 16 and 18) -----------------------

    // The full type array of a record (empty for a count of 1 or less), in a
    // buffer that the next call reuses.
    const std::vector<std::uint16_t>& read_type_array_words() {
        const std::uint32_t c = block_->get_word();
        array_.clear();
        if (c > 1) {
            if (c > type_array_limit) fail(damaged);
            for (std::uint32_t i = 0; i < c; ++i) array_.push_back(static_cast<std::uint16_t>(block_->get_word()));
            if (kind_ < 14) convert_old_entries(array_);
        }
        return array_;
    }

    double text_real() {
        const std::size_t n = block_->get_u8();
        char text[256];
        block_->get_bytes(text, n);
        text[n] = '\0';
        return std::strtod(text, nullptr);
    }

    std::uint64_t block_value(std::uint32_t code) {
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
            case TypeCode::REAL_32: return bits_of(narrow(kind_ <= 10 ? text_real() : block_->get_real64()));
            case TypeCode::REAL_64: return bits_of(kind_ <= 9 ? text_real() : block_->get_real64());
            case TypeCode::INTEGER_64:
            case TypeCode::NATURAL_64: return block_->get_int64();
            case TypeCode::POINTER: return block_->get_identity();
            default:
                if (code_top(code) == reference_code) return block_->get_identity();
                fail("Recoverable retrieve: not a supported object.");
        }
    }

    // An embedded object inside a record: read and dropped (this program
    // has no expanded records).
    void skip_embedded(int depth) {
        if (depth > nesting_limit) fail(damaged);
        (void)block_->get_identity();
        const std::uint32_t word = block_->get_word();
        StoredType* st = stored(word & 0xFFFF);
        if (st == nullptr) fail("Independent retrieve: unknown type.");
        (void)read_type_array_words();
        skip_attributes(*st, depth + 1);
    }

    void skip_value(std::uint32_t code, int depth) {
        if (code_top(code) == embedded_code)
            skip_embedded(depth);
        else
            (void)block_value(code);
    }

    void skip_attributes(const StoredType& st, int depth) {
        for (std::size_t i = st.attributes.size(); i-- > 0;) skip_value(st.attributes[i].code, depth);
    }

    // Reads a run of count basic values of one code; `sink(i, bits)` gets
    // each, in memory form.
    template <class Sink>
    void block_items(std::uint32_t code, std::uint32_t count, Sink&& sink) {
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
                    if (!single) return b;
                    double d;
                    std::memcpy(&d, &b, 8);
                    return bits_of(narrow(d));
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
    void words(std::uint32_t count, Sink&& sink) {
        const std::size_t width = block_->get_u8();
        if (width != 4 && width != 8) fail("Independent retrieve: unsupported word width.");
        std::uint32_t i = 0;
        while (i < count) {
            std::size_t got;
            const std::uint8_t* p = block_->units(width, count - i, got);
            for (std::size_t k = 0; k < got; ++k, ++i) sink(i, get_be32(p + k * width));
        }
    }

    void skip_tuple(std::uint32_t count) {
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
    std::uint32_t stored_item_code(const StoredType& st, std::uint16_t flags) {
        if (st.codes.size() == 1) return st.codes.front();
        if (flags & reference_items_flag) return (flags & embedded_items_flag) ? embedded_code : reference_code;
        fail("Recoverable retrieve: unsupported object.");
    }

    void skip_special(const StoredType& st, std::uint16_t flags, std::uint32_t count) {
        if (flags & tuple_flag) return skip_tuple(count);
        const std::uint32_t code = stored_item_code(st, flags);
        if (code_top(code) == embedded_code || ((flags & reference_items_flag) && (flags & embedded_items_flag))) {
            const std::uint32_t word = block_->get_word();
            StoredType* item = stored(word & 0xFFFF);
            if (item == nullptr) fail("Independent retrieve: unknown type.");
            (void)read_type_array_words();
            if (item->attributes.empty()) return;
            for (std::uint32_t i = 0; i < count; ++i) skip_attributes(*item, 1);
            return;
        }
        block_items(code, count, [](std::uint32_t, std::uint64_t) {});
    }

    void block_records(std::uint32_t count) {
        for (std::uint32_t n = 0; n < count; ++n) {
            const std::uint32_t identity = block_->get_identity();
            const std::uint32_t word = block_->get_word();
            const std::uint16_t id = static_cast<std::uint16_t>(word & 0xFFFF);
            const auto flags = static_cast<std::uint16_t>(word >> 16);
            StoredType* st = stored(id);
            if (st == nullptr || id > 0xFF00 || (kind_ < 14 && id >= 0x8000))
                fail("Independent retrieve: unknown type.");
            const std::vector<std::uint16_t>& full = read_type_array_words();
            const bool special = flags & special_flag;
            std::uint32_t items = 0;
            if (special) {
                items = block_->get_word();
                const std::uint32_t second = block_->get_word();
                if (kind_ == 18 && second < items) fail(damaged);
            }
            const Running r = (flags & tuple_flag) ? Running{} : running_type(st, full);
            // The attributes were mapped for the record's stored type: its full
            // type must spell that very type.
            if (r.type != nullptr && r.type != st->running) fail(damaged);
            if (r.type == nullptr || r.type->shape == Shape::basic) {
                enter(identity, What::absent, id);
                if (special)
                    skip_special(*st, flags, items);
                else
                    skip_attributes(*st, 0);
                root_ = nullptr;
                if (n + 1 == count) fail(st->name);
                continue;
            }
            if (special) {
                special_record(identity, r, items);
                continue;
            }
            const Target t = make(identity, r, false);
            note_mismatch(*st, r);
            for (std::size_t i = st->attributes.size(); i-- > 0;) {
                const StoredAttribute& a = st->attributes[i];
                if (code_top(a.code) == embedded_code) {
                    skip_embedded(0);
                    continue;
                }
                const std::uint64_t v = block_value(a.code);
                if (a.running >= 0) put(t, t.type->attributes[static_cast<std::size_t>(a.running)], v);
            }
            mark_links(t);
        }
    }

    void special_record(std::uint32_t identity, const Running& r, std::uint32_t count) {
        if (r.type->shape != Shape::special) fail(damaged);
        SpecialData sd;
        sd.code = r.type->generic_code;
        sd.count = count;
        const bool references = sd.code == reference_code;
        const std::size_t width = references ? 0 : model::memory_width(static_cast<TypeCode>(sd.code));
        sd.first = references ? item_identities_.size() : item_bytes_.size();
        const bool pointers = sd.code == code_value(TypeCode::POINTER);
        auto keep = [&](std::uint32_t, std::uint64_t v) {
            if (pointers) v = 0;  // never meaningful across a store
            if (references) {
                item_identities_.push_back(static_cast<std::uint32_t>(v));
            } else {
                const std::size_t at = item_bytes_.size();
                item_bytes_.resize(at + width);
                std::memcpy(item_bytes_.data() + at, &v, width);
            }
        };
        if (block_)
            block_items(sd.code, count, keep);
        else
            packed_items(sd.code, count, keep);
        if (references)
            for (std::size_t i = sd.first; i < item_identities_.size(); ++i) mark_referenced(item_identities_[i]);
        specials_.push_back(sd);
        enter(identity, What::special, static_cast<std::uint32_t>(specials_.size() - 1));
        root_ = nullptr;
    }

    // --- packed-stream records (kinds 6, 7 and 17) -------------------------

    std::uint64_t packed_value(std::uint32_t code) {
        const std::size_t width = stored_width(code);
        if (width == 0) fail("General retrieve: not an Quenor object.");
        std::uint64_t v = 0;
        packed_->read(&v, width);
        if (code_top(code) == code_value(TypeCode::BOOLEAN)) v = v != 0;
        return v;
    }

    template <class Sink>
    void packed_items(std::uint32_t code, std::uint32_t count, Sink&& sink) {
        for (std::uint32_t i = 0; i < count; ++i) sink(i, packed_value(code));
    }

    std::vector<std::uint16_t> read_packed_type_array() {
        const std::uint16_t c = packed_->get_le<std::uint16_t>();
        std::vector<std::uint16_t> entries;
        if (c > 1) {
            if (c > type_array_limit) fail(damaged);
            for (std::uint16_t i = 0; i < c; ++i) entries.push_back(packed_->get_le<std::uint16_t>());
        }
        return entries;
    }

    void general_records(std::uint32_t count) {
        for (std::uint32_t n = 0; n < count; ++n) {
            const auto identity = packed_->get_le<std::uint32_t>();
            const auto word = packed_->get_le<std::uint32_t>();
            const auto id = static_cast<std::uint16_t>(word & 0xFFFF);
            const auto flags = static_cast<std::uint16_t>(word >> 16);
            StoredType* st = stored(id);
            if (st == nullptr) fail("General retrieve: not an Quenor object.");
            const std::vector<std::uint16_t> full = read_packed_type_array();
            const bool special = flags & special_flag;
            std::uint32_t items = 0;
            if (special) {
                items = packed_->get_le<std::uint32_t>();
                const auto second = packed_->get_le<std::uint32_t>();
                if (kind_ == 17 && second < items) fail(damaged);
            }
            Running r = running_type(st, full);
            packed_record(identity, r, st->running, flags, items, n + 1 == count, st->name, id);
        }
    }

    void basic_records(std::uint32_t count) {
        for (std::uint32_t n = 0; n < count; ++n) {
            const auto identity = packed_->get_le<std::uint32_t>();
            const auto flags = packed_->get_le<std::uint16_t>();
            const auto id = packed_->get_le<std::uint16_t>();
            const StaticType* st = types_.by_id(id);
            if (st == nullptr) fail("Independent retrieve: unknown type.");
            const std::vector<std::uint16_t> entries = read_packed_type_array();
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

    // The body of a packed record; `layout` is the running static type
    // whose layout the writer used (the same as ours, as the header checked).
    void packed_record(std::uint32_t identity, const Running& r, const StaticType* layout, std::uint16_t flags,
                       std::uint32_t items, bool last, const std::string& name, std::uint32_t stored_id) {
        const bool special = flags & special_flag;
        if (flags & tuple_flag) {
            packed_->skip(std::uint64_t(items) * 16 > SIZE_MAX ? SIZE_MAX : std::size_t(items) * 16);
            enter(identity, What::absent, stored_id);
            if (last) fail(name);
            root_ = nullptr;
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
            } else {
                for (std::size_t i = layout->canonical.size(); i-- > 0;) {
                    const LayoutAttribute& a = layout->attributes[layout->canonical[i]];
                    put(t, a, packed_value(a.code));
                }
            }
            mark_links(t);
            return;
        } else if (kind_ == 6) {
            packed_->skip(layout->object_size);
        } else {
            for (const LayoutAttribute& a : layout->attributes) (void)packed_value(a.code);
        }
        enter(identity, What::absent, stored_id);
        root_ = nullptr;
        if (last) fail(name);
    }

    // --- containers --------------------------------------------------------

    const SpecialData* area_of(const Linkage& l, std::uint32_t code) {
        if (l.area == 0) return nullptr;
        What what;
        std::uint32_t index;
        if (!identities_.find(l.area, what, index)) fail(undefined_identity);
        if (what == What::absent) fail(absent_name(index));
        if (what != What::special) fail(wrong_type);
        const SpecialData& sd = specials_[index];
        if (sd.code != code) fail(wrong_type);
        return &sd;
    }

    // Fills items first..first+n of a container from a special.
    void fill_from(Object& o, const TypeInfo& t, const SpecialData* sd, std::size_t n) {
        if (n == 0) {
            if (sd != nullptr && sd->count > 0 && sd->code == reference_code) unplaced_items_ = true;
            t.resize(o, 0);
            return;
        }
        if (sd == nullptr || n > sd->count) fail(damaged);
        if (n < sd->count && sd->code == reference_code) unplaced_items_ = true;
        t.resize(o, n);
        if (t.element.is_reference()) {
            const std::uint32_t* identities = item_identities_.data() + sd->first;
            for (std::size_t i = 0; i < n; ++i) put_object(t.element, t.element_address(o, i), object_of(identities[i]));
        } else {
            std::memcpy(t.element_address(o, 0), item_bytes_.data() + sd->first, n * model::memory_width(t.element.code));
        }
    }

    static void set_int(Object& o, const model::Attribute* a, std::int32_t v) {
        if (a) *static_cast<std::int32_t*>(a->address_in(o)) = v;
    }
    static void set_bool(Object& o, const model::Attribute* a, bool v) {
        if (a) *static_cast<bool*>(a->address_in(o)) = v;
    }

    void assemble() {
        for (std::size_t c = 0; c < containers_.size(); ++c) {
            Object& o = *containers_[c].object;
            const Linkage& l = containers_[c].link;
            const TypeInfo& t = o.type();
            if (&t != last_container_type_) {
                last_container_type_ = &t;
                last_container_entry_ = types_.entry(t);
            }
            const TypeEntry& e = *last_container_entry_;
            const std::uint32_t code = generic_code_of(t.element);
            set_bool(o, e.object_comparison, l.object_comparison);
            switch (t.kind) {
                case TypeKind::string: {
                    if (l.count < 0) fail(damaged);
                    fill_from(o, t, area_of(l, code), static_cast<std::size_t>(l.count));
                    break;
                }
                case TypeKind::array: {
                    const std::int64_t n = std::int64_t(l.upper) - l.lower + 1;
                    if (n < 0) fail(damaged);
                    fill_from(o, t, area_of(l, code), static_cast<std::size_t>(n));
                    set_int(o, e.lower, l.lower);
                    set_int(o, e.upper, l.upper);
                    break;
                }
                case TypeKind::map: {
                    const std::int64_t n = std::int64_t(l.width) * l.height;
                    if (l.width < 0 || l.height < 0 || std::int64_t(l.upper) - l.lower + 1 != n) fail(damaged);
                    fill_from(o, t, area_of(l, code), static_cast<std::size_t>(n));
                    set_int(o, e.width, l.width);
                    set_int(o, e.height, l.height);
                    break;
                }
                default: assemble_list(o, t, e, l, static_cast<std::int64_t>(c)); break;
            }
        }
    }

    CellData* cell_of(std::uint32_t identity, Shape shape, std::uint32_t code) {
        What what;
        std::uint32_t index;
        if (!identities_.find(identity, what, index)) fail(undefined_identity);
        if (what == What::absent) fail(absent_name(index));
        if (what != What::cell) fail(wrong_type);
        CellData& cell = cells_[index];
        if (cell.shape != shape || cell.code != code) fail(wrong_type);
        return &cell;
    }

    void assemble_list(Object& o, const TypeInfo& t, const TypeEntry& e, const Linkage& l, std::int64_t me) {
        if (l.count < 0) fail(damaged);
        const Shape shape = t.kind == TypeKind::sorted_two_way_list ? Shape::bi_linkable : Shape::linkable;
        const std::uint32_t code = generic_code_of(t.element);
        const auto count = static_cast<std::size_t>(l.count);
        // The chain is as long as the count says: no longer, no shorter, no
        // cycle.
        std::vector<CellData*> chain;
        chain.reserve(std::min(count, reserve_limit));
        for (std::uint32_t at = l.first; at != 0;) {
            CellData* cell = cell_of(at, shape, code);
            if (cell->visited_by == me || chain.size() == count) fail(damaged);
            cell->visited_by = me;
            cell->position = static_cast<std::uint32_t>(chain.size());
            chain.push_back(cell);
            at = cell->link.right;
        }
        if (chain.size() != count) fail(damaged);
        t.resize(o, count);
        const std::size_t width = t.element.is_reference() ? 0 : model::memory_width(t.element.code);
        for (std::size_t i = 0; i < count; ++i) {
            void* slot = t.element_address(o, i);
            if (t.element.is_reference()) {
                put_object(t.element, slot, object_of(chain[i]->link.item));
            } else {
                std::memcpy(slot, &chain[i]->link.item_bits, width);
            }
        }
        // The cursor: after, before, or on the active cell.
        std::int32_t cursor = 0;
        if (l.after) {
            cursor = static_cast<std::int32_t>(count) + 1;
        } else if (!l.before && l.active != 0) {
            CellData* active = cell_of(l.active, shape, code);
            if (active->visited_by == me) cursor = static_cast<std::int32_t>(active->position) + 1;
        }
        set_int(o, e.cursor, cursor);
    }

    struct Pending {
        Object* holder;
        const model::Attribute* field;
        std::uint32_t identity;
    };

    ByteSource& source_;
    const TypeTable& types_;
    std::uint8_t kind_ = 0;
    BlockReader* block_ = nullptr;
    PackedReader* packed_ = nullptr;

    std::vector<StoredType> stored_;
    std::vector<const StaticType*> type_map_;
    std::vector<const StaticType*> basic_self_map_;
    std::vector<std::uint16_t> last_array_;
    Running last_running_;

    IdentityTable identities_;
    std::vector<Ref<Object>> objects_;
    std::deque<ContainerData> containers_;
    std::deque<CellData> cells_;
    std::vector<SpecialData> specials_;
    std::vector<std::uint32_t> item_identities_;
    std::vector<std::uint8_t> item_bytes_;
    std::vector<std::uint8_t> object_referenced_;
    bool unplaced_items_ = false;
    const TypeInfo* last_container_type_ = nullptr;
    const TypeEntry* last_container_entry_ = nullptr;
    const TypeInfo* conforming_target_ = nullptr;
    const TypeInfo* conforming_actual_ = nullptr;
    std::vector<std::uint16_t> array_;
    std::vector<Pending> pending_;
    std::string first_mismatch_;
    Ref<Object> root_;
    bool done_ = false;
};

}  // namespace

Ref<Object> retrieved(ByteSource& in, const TypeTable& types) {
    Retriever r(in, types);
    return r.run();
}

Ref<Object> retrieved(ByteSource& in) {
    model::register_all_types();
    return retrieved(in, TypeTable::current());
}

}  // namespace store
