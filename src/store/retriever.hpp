// The reader of one stored object graph, as the files of the retrieve share
// it: what the reader remembers of the file's types and records, and the
// class whose stages those files define. Callers use store/retrieve.hpp;
// only the retrieve's own files include this one.
//
// The stages, one file each:
//   retrieve.cpp                 the order of the stages, and a failed or
//                                partly unreachable graph released
//   retrieve_header.cpp          the type header of each kind of file, into
//                                the table of stored types
//   retrieve_type_mapping.cpp    stored types and attributes to the types of
//                                this program
//   retrieve_records.cpp         the records and their values, from the
//                                block stream or the packed stream
//   retrieve_references.cpp      what a record becomes, its references, and
//                                those resolved after the last record
//   retrieve_containers.cpp      containers assembled from their areas and
//                                chains of cells once every record is read
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/type_info.hpp"
#include "store/byte_io.hpp"
#include "store/identity_table.hpp"
#include "store/streams.hpp"
#include "store/type_table.hpp"

static_assert(std::endian::native == std::endian::little, "raw values are read as the memory holds them");

namespace store::retrieval {

using model::Object;
using model::Ref;
using model::TypeCode;
using model::TypeInfo;
using model::TypeKind;

inline constexpr std::size_t line_limit = 1023;
// Longest full type array of one record, and deepest nesting of embedded
// objects, that a file may hold; real files stay far below.
inline constexpr std::uint32_t type_array_limit = 1024;
inline constexpr int nesting_limit = 32;
// Memory is reserved ahead for at most this many items of a count read from
// the file; beyond it, it grows with the data actually read.
inline constexpr std::size_t reserve_limit = 1 << 16;

// A failure with a fixed message: out of line, so that the hot paths that
// may fail do not build the message's string themselves.
[[noreturn]] [[gnu::cold]] void fail(const char* message);
using store::fail;

inline constexpr const char* damaged = "Retrieve: the file is damaged.";
inline constexpr const char* undefined_identity = "Retrieve: reference to an object that the file does not hold.";
inline constexpr const char* wrong_type = "Retrieve: reference to an object of the wrong type.";

inline std::uint32_t code_value(TypeCode c) { return static_cast<std::uint32_t>(c); }

// What a record's type is in this program.
struct Running {
    const StaticType* type = nullptr;  // null: not in this program
    const TypeInfo* info = nullptr;    // records and containers: the type; cells and specials: the item type
};

struct StoredAttribute {
    std::string name;
    std::uint32_t code = 0;
    std::vector<std::uint16_t> type_array;
    bool has_array = false;
    int running = -1;  // index of the running layout attribute that receives it
};

class Retriever;
struct Linkage;

// How the values of a record of one stored type are read and where each
// goes, worked out at the first such record (block stream, kinds 11 to 18).
struct ReadProgram {
    enum class Op : std::uint8_t { byte, boolean, be16, be32, be64, real32, real64, identity };
    enum class Into : std::uint8_t { nothing, memory, reference, role };
    // The common pairs of an encoding and a destination, read in one step.
    // The `_to_link` pairs write a container's or cell's linkage member
    // at `offset` in the Linkage: four bytes, or one for a flag.
    enum class Pair : std::uint8_t { other, int32_to_memory, byte_to_memory, boolean_to_memory, identity_to_role,
                                     int32_to_role, boolean_to_role, identity_to_reference, identity_to_link,
                                     int32_to_link, boolean_to_link, real32_to_memory };
    struct Step {
        Op op;
        Into into;
        Pair pair;
        Role role;
        std::uint8_t width;     // of a value in memory
        std::uint32_t offset;   // from the object's start, or the linkage's
        const model::Attribute* field;  // references (at `offset` too)
    };
    // Consecutive steps of one pair, read in one tight loop when the loaded
    // block holds the record's values whatever their identity widths.
    struct Run {
        Pair pair;
        std::uint32_t first, count;  // in steps
        // Four-byte values that fill the object's memory downwards, each
        // just below the one before (a record's fields of one kind, in the
        // reverse of the order the values come): the run's bytes, reversed
        // as a whole, are the values in memory form from the last step's
        // offset on.
        bool descending = false;
    };
    std::vector<Step> steps;  // in the order the values come
    std::vector<Run> runs;
    std::size_t most_bytes = 0;  // the values take at most this many
    const TypeInfo* info = nullptr;  // the class whose objects the offsets fit, if any
    const TypeInfo* maker = nullptr;  // whose `create` makes objects of that class
    bool usable = true;  // false: a value that only the general path reads
    // A decoder compiled for this program's sequence of steps, when one
    // exists: it reads the values in one straight line from the loaded
    // block, and answers false (nothing read) unless the block holds them
    // all with every sized word four bytes wide.
    bool (*fixed)(Retriever&, const ReadProgram&, Object*, Linkage*) = nullptr;
    std::vector<std::uint32_t> offsets;  // of each step, for the fixed decoder
};

// How the values of a record of one running type are read from the packed
// stream (kinds 7 and 17) and where each goes, worked out at the first such
// record.
struct PackedProgram {
    enum class Into : std::uint8_t { nothing, memory, reference, role };
    struct Step {
        std::uint8_t width;         // stored
        bool boolean;
        Into into;
        Role role;
        std::uint8_t memory_width;  // of a value in memory
        std::uint32_t offset;       // from the object's start, or the linkage's
        const model::Attribute* field;  // references
    };
    // The common steps, each kind read by a loop of its own over a run of
    // consecutive steps. The `link` kinds write a container's or cell's
    // linkage member at `offset` in the Linkage: four bytes, or one for a
    // flag; `item4` a cell's item of four bytes; `skip` passes over values
    // that go nowhere.
    enum class Kind : std::uint8_t { other, copy4, boolean_byte, reference, link4, link_flag, item4, skip };
    struct Run {
        Kind kind;
        std::uint32_t first, count;  // in steps
    };
    std::vector<Step> steps;  // in the order the values come
    std::vector<Run> runs;
    std::size_t bytes = 0;    // of all the values
    const TypeInfo* info = nullptr;  // the class whose objects the offsets fit, if any
    const TypeInfo* maker = nullptr;  // whose `create` makes objects of that class
    bool usable = true;  // false: a value that only the general path reads
    // A decoder compiled for this program's sequence of steps, when one
    // exists: it reads the values in one straight line from the loaded
    // chunk, and answers false (nothing read) unless the chunk holds them all.
    bool (*fixed)(Retriever&, const PackedProgram&, Object*, Linkage*) = nullptr;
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
    // What a record of this type without a full type array is in this
    // program, once worked out (most records are such).
    mutable const StaticType* plain_type = nullptr;
    mutable const TypeInfo* plain_info = nullptr;
    mutable bool plain_known = false;
    // A record of this type that named it by its plain type (plain_fit) or
    // by the remembered array (last_fit) passed every check of the header
    // that depends on the type alone.
    mutable bool plain_fit = false;
    mutable bool last_fit = false;
    // The general kind's records that fit are specials (else objects).
    mutable bool fit_special = false;
    // The program its records are read with, once made.
    mutable const ReadProgram* program = nullptr;
    // The last full type array that a record of this type gave, in the
    // bytes the file holds it in, and what it made the record:
    // records of one stored type mostly repeat the same array, which then
    // need not be decoded and looked up again.
    static constexpr std::size_t remembered_array_bytes = 32;
    mutable std::uint8_t last_array[remembered_array_bytes] = {};
    mutable std::uint32_t last_array_count = 0;  // 0: none remembered
    mutable Running last_running;
};

// The values of a container's or a cell's stored attributes.
struct Linkage {
    std::uint32_t area = 0, active = 0, first = 0, last = 0, right = 0, left = 0, item = 0;
    std::int32_t lower = 0, upper = 0, count = 0, width = 0, height = 0;
    bool object_comparison = false, before = false, after = false;
    std::uint64_t item_bits = 0;  // a basic item, in memory form
};

// A stored attribute of a container or a cell, by its role, into the linkage.
inline void put_role(Linkage& l, Role role, std::uint64_t v) {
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

struct ContainerData {
    Object* object;
    Linkage link;
    std::int64_t ordinal;  // among the containers of the file, from 0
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

class Retriever {
public:
    // `plain`: without the shortcuts that only save time (see
    // retrieved_plainly).
    Retriever(ByteSource& in, const TypeTable& types, bool plain = false)
        : source_(in), types_(types), plain_(plain) {}
    Retriever(const Retriever&) = delete;
    Retriever& operator=(const Retriever&) = delete;
    ~Retriever();

    Ref<Object> run();

private:
    // Where the values of the record being read go.
    struct Target {
        Object* object = nullptr;   // records
        Linkage* link = nullptr;    // containers and cells
        const StaticType* type = nullptr;
        const TypeInfo* maker = nullptr;  // whose `create` made the object
    };

    // A reference field whose object comes later in the file.
    struct Pending {
        Object* holder;
        const model::Attribute* field;
        std::uint32_t identity;
    };

    // What filling a container of one type takes, worked out once: the
    // table's entry of the type (its scalars in memory), and its items'
    // generic code and width in memory.
    struct KnownEntry {
        const TypeInfo* type = nullptr;
        const TypeEntry* entry = nullptr;
        std::uint32_t code = 0;
        std::uint32_t width = 0;  // 0: references
    };

    // --- retrieve.cpp: the stages in order, and what is released ----------
    void reserve_for(std::uint32_t count, std::size_t possible, std::size_t remaining);
    void remember_sizes() const;
    static void release_references(Object& o);
    void drop_unreachable();

    // --- retrieve_header.cpp: type headers ---------------------------------
    StoredType* stored(std::uint32_t id) {
        if (id >= stored_.size() || !stored_[id].described) return nullptr;
        return &stored_[id];
    }
    const StoredType* stored(std::uint32_t id) const {
        if (id >= stored_.size() || !stored_[id].described) return nullptr;
        return &stored_[id];
    }
    void size_tables(std::uint32_t n);
    StoredType& describe(std::uint32_t id);
    std::string block_name();
    void convert_old_entries(std::vector<std::uint16_t>& array);
    void read_binary_header();
    std::string header_token(const char* message);
    static bool parse_long(const std::string& text, long long& out);
    long long header_number(const char* message);
    void read_independent_header();
    void read_general_header();

    // --- retrieve_type_mapping.cpp: stored types to running types ----------
    static const StaticType* derivation_for(const std::vector<const StaticType*>& classes,
                                            const std::vector<std::uint32_t>& codes);
    void resolve_type(StoredType& st, bool fail_without_derivation);
    void map_attributes(StoredType& st);
    void map_stored_types();
    const StaticType* mapped(std::uint16_t stored_id) const;
    bool code_names(std::uint32_t code, const StaticType* t) const;
    bool static_type_matches(const StoredType& st, const StaticType& running, const std::vector<std::uint16_t>& r,
                             const std::vector<std::uint16_t>& s) const;
    bool running_of_array(const std::uint16_t* a, std::size_t n, std::size_t& pos, Running& out, int depth,
                          bool running_ids) const;
    Running running_type(const StoredType* st, const std::vector<std::uint16_t>& full);
    Running plain_running_type(const StoredType& st);
    void note_mismatch(const StoredType& st, const Running& r);
    void correct_mismatches();

    // --- retrieve_records.cpp: block-stream records (kinds 9 to 16 and 18) -
    const std::vector<std::uint16_t>& read_type_array_words();
    const std::vector<std::uint16_t>& read_type_array_words(std::uint32_t count);
    double text_real();
    std::uint64_t block_value(std::uint32_t code);
    const StoredType& read_embedded_type();
    void skip_embedded(int depth);
    void skip_value(std::uint32_t code, int depth);
    void skip_attributes(const StoredType& st, int depth);
    template <class Sink>
    void block_items(std::uint32_t code, std::uint32_t count, Sink&& sink);
    template <class Sink>
    void words(std::uint32_t count, Sink&& sink);
    void skip_tuple(std::uint32_t count);
    std::uint32_t stored_item_code(const StoredType& st, std::uint16_t flags);
    void skip_special(const StoredType& st, std::uint16_t flags, std::uint32_t count);
    [[gnu::always_inline]] inline bool known_record_header(std::uint32_t& identity, StoredType*& st, Running& r,
                                                           bool& special, std::uint32_t& items);
    bool record_header(std::uint32_t& identity, StoredType*& st, Running& r, bool last);
    void block_records(std::uint32_t count);
    const ReadProgram& program_of(const StoredType& st, const Target& t) {
        return st.program != nullptr ? *st.program : make_program(st, t);
    }
    const ReadProgram& make_program(const StoredType& st, const Target& t);
    bool read_values(const StoredType& st, const Target& t);
    template <class Plan>
    friend struct FixedDecoder;
    template <class Plan>
    friend struct PackedFixedDecoder;

    // --- retrieve_records.cpp: a special's items, from either stream -------
    void special_record(std::uint32_t identity, const Running& r, std::uint32_t count);
    bool block_special_items(const SpecialData& sd, std::uint32_t count);
    void block_special_items_one_by_one(const SpecialData& sd, std::uint32_t count);
    void packed_special_items(const SpecialData& sd, std::uint32_t count);
    // Items a special's arena grows by at once.
    static constexpr std::size_t item_batch = 65536;

    // --- retrieve_records.cpp: packed-stream records (kinds 6, 7 and 17) ---
    std::uint64_t packed_value(std::uint32_t code);
    template <class Sink>
    void packed_items(std::uint32_t code, std::uint32_t count, Sink&& sink);
    const std::vector<std::uint16_t>& read_packed_type_array();
    const std::vector<std::uint16_t>& read_packed_type_array(std::uint16_t count);
    bool known_packed_header(std::uint32_t& identity, StoredType*& st, Running& r, bool& special);
    void general_records(std::uint32_t count);
    void basic_records(std::uint32_t count);
    const PackedProgram& packed_program_of(const StaticType& layout, const Target& t) {
        if (layout.id < packed_programs_.size() && packed_programs_[layout.id]) return *packed_programs_[layout.id];
        return make_packed_program(layout, t);
    }
    const PackedProgram& make_packed_program(const StaticType& layout, const Target& t);
    bool packed_values(const StaticType& layout, const Target& t);
    void packed_values_one_by_one(const StaticType& layout, const Target& t);
    void packed_record(std::uint32_t identity, const Running& r, const StaticType* layout, std::uint16_t flags,
                       std::uint32_t items, bool last, const std::string& name, std::uint32_t stored_id);

    // --- retrieve_references.cpp: objects and references -------------------
    void enter(std::uint32_t identity, What what, std::uint32_t index) {
        if (identity == 0 || !identities_.insert(identity, what, index)) [[unlikely]]
            fail(damaged);
    }
    // Most records are objects of a class this program makes (records and
    // containers): made here, where the loop over the records keeps what
    // it needs in registers; the rest, and every fault, out of line. Those
    // shapes are told by one range, so they must stay together.
    static_assert(unsigned(Shape::record) + 6 == unsigned(Shape::string) &&
                      unsigned(Shape::basic) + 1 == unsigned(Shape::record) &&
                      unsigned(Shape::string) + 1 == unsigned(Shape::special),
                  "the shapes of objects made from records lie from record to string");
    [[gnu::always_inline]] Target make(std::uint32_t identity, const Running& r, bool special) {
        const Shape shape = r.type->shape;
        const TypeInfo* const info = r.info;
        if (static_cast<unsigned>(shape) - unsigned(Shape::record) <= unsigned(Shape::string) - unsigned(Shape::record) &&
            !special && info->create != nullptr && !info->deferred) [[likely]] {
            Object* o = info->create();
            o->retain();  // the table's count
            const auto index = static_cast<std::uint32_t>(objects_.size());
            objects_.push_back(o);
            object_referenced_.push_back(0);
            enter(identity, What::object, index);
            last_is_object_ = true;
            Target t;
            t.object = o;
            t.type = r.type;
            t.maker = info;
            if (shape != Shape::record) t.link = container_link(o);
            return t;
        }
        return make_other(identity, r, special);
    }
    Target make_other(std::uint32_t identity, const Running& r, bool special);
    // A container's values go to its linkage, filled in place: a temporary
    // record copied in stalls on reading back its own fresh stores.
    Linkage* container_link(Object* o) {
        ContainerData& c = containers_.emplace_back();
        c.object = o;
        c.ordinal = containers_made_++;
        return &c.link;
    }
    void put(const Target& t, const LayoutAttribute& a, std::uint64_t v);
    void refer(Object* holder, const model::Attribute* field, std::uint32_t identity) {
        refer(holder, field, nullptr, identity);
    }
    // `address`: the field's in the holder, or null to work it out. Mostly
    // an object read already, of a class already found to fit the slot's,
    // into a slot still empty: put there at once; anything else out of line.
    [[gnu::always_inline]] void refer(Object* holder, const model::Attribute* field, void* address, std::uint32_t identity) {
        What what;
        std::uint32_t index;
        if (address != nullptr && identities_.find(identity, what, index) && what == What::object) [[likely]] {
            const void* held;
            std::memcpy(&held, address, sizeof held);
            Object* o = objects_[index];
            const model::Slot& slot = field->slot;
            if (held == nullptr && known_to_conform(slot.static_type, &o->type())) [[likely]] {
                slot.put_ref(address, o);
                // A record that refers to itself is not reached by that, nor
                // does it take the table's count.
                if (o == holder) return;
                std::uint8_t& flags = object_referenced_[index];
                const std::uint8_t was = flags;
                flags = was | referenced_mark | count_handed_over;
                if (!(was & count_handed_over)) o->release();  // the slot's count remains
                return;
            }
        }
        refer_other(holder, field, address, identity);
    }
    void refer_other(Object* holder, const model::Attribute* field, void* address, std::uint32_t identity);
    // The program was made for objects made as this one was: its offsets
    // fit the object without asking the object its class.
    static bool fits(const Target& t, const TypeInfo* info, const TypeInfo* maker) {
        if (info == nullptr) return true;
        if (t.object == nullptr) return false;
        return (maker != nullptr && t.maker == maker) || &t.object->type() == info;
    }
    void set_field(Object* holder, const model::Attribute* field, What what, std::uint32_t index);
    void put_object(const model::Slot& slot, void* address, Object* o);
    bool put_object_if_it_fits(const model::Slot& slot, void* address, Object* o);

    // Who holds the count of an object made by the retrieve. The table
    // holds one from the object's making; the first reference that the
    // graph takes to it from another object takes that count over, so that
    // the end of a retrieve need not visit every object to give the table's
    // counts up. No reference of the graph is dropped while the retrieve
    // runs but by writing a slot a second time (a field given twice, a
    // container filled again after an assembly at once gave up), and what
    // such a slot held is kept to the end (`kept_`): every object of the
    // table lives as long as the retrieve. The paths that release
    // references of the graph (a failure, records left unreachable) first
    // take every count back.
    static constexpr std::uint8_t referenced_mark = 1;  // see mark_referenced
    static constexpr std::uint8_t count_handed_over = 2;
    void hand_over(const Object* holder, Object* o, std::uint32_t index) {
        std::uint8_t& flags = object_referenced_[index];
        if (flags & count_handed_over || o == holder) return;
        flags |= count_handed_over;
        o->release();  // the slot's count remains
    }
    // Before a reference slot is written: what it holds is kept alive.
    void keep_held(const model::Slot& slot, const void* address) {
        const void* held;
        std::memcpy(&held, address, sizeof held);
        if (held != nullptr) [[unlikely]]
            keep(slot.get_ref(address));
    }
    void keep(Object* o);
    void take_counts_back();
    // The end of a record's values: a container's or a cell's references
    // are marked, and a container is assembled when it can be.
    void end_record(const Target& t) {
        if (t.link == nullptr) return;
        mark_links(t);
        if (t.object != nullptr) assemble_at_once();
    }
    // Notes that a record read before the current one is referred to by it,
    // when that record is of the kind the reference needs (an object, a
    // special, or a cell); a reference to another kind never ends in the
    // graph. When every record but the root is marked, every record is
    // reachable from the root (each is reached from a later one, and the
    // root is the last). Inline: a container's links and a special's items
    // mark a record each.
    void mark_referenced(std::uint32_t identity, What expected) {
        What what;
        std::uint32_t index;
        if (identity == 0 || !identities_.find(identity, what, index) || what != expected) return;
        if (what == What::object)
            object_referenced_[index] |= referenced_mark;
        else if (what == What::special)
            specials_[index].referenced = true;
        else if (what == What::cell)
            cells_[index].referenced = true;
    }
    void mark_links(const Target& t);
    bool all_referenced() const;
    std::string absent_name(std::uint32_t stored_id) const;
    void resolve_pending();

    // --- retrieve_containers.cpp: containers -------------------------------
    bool refuse(const char* message);
    bool find_part(std::uint32_t identity, What expected, std::uint32_t& index);
    bool area_of(const Linkage& l, std::uint32_t code, const SpecialData*& sd);
    bool put_item(const Object* holder, const model::Slot& slot, void* address, std::uint32_t identity) {
        // Mostly an object read already, of a class already found to fit.
        What what;
        std::uint32_t index;
        if (identity != 0 && identities_.find(identity, what, index) && what == What::object) [[likely]] {
            Object* o = objects_[index];
            const TypeInfo* actual = &o->type();
            if (known_to_conform(slot.static_type, actual)) {
                keep_held(slot, address);
                slot.put_ref(address, o);
                hand_over(holder, o, index);
                return true;
            }
        }
        return put_item_checked(holder, slot, address, identity);
    }
    bool put_item_checked(const Object* holder, const model::Slot& slot, void* address, std::uint32_t identity);
    bool fill_from(Object& o, const TypeInfo& t, const KnownEntry& k, const SpecialData* sd, std::size_t n);
    static void set_int(Object& o, const model::Attribute* a, std::int32_t v);
    static void set_bool(Object& o, const model::Attribute* a, bool v);
    void assemble_at_once();
    void assemble();
    bool assemble_container(const ContainerData& c);
    bool cell_of(std::uint32_t identity, Shape shape, std::uint32_t code, CellData*& cell);
    bool in_chain_of(std::uint32_t identity, std::int64_t me) const;
    bool chain_is_sound(const Linkage& l, Shape shape, std::uint32_t code);
    bool ends_of_chain(std::uint32_t identity) const;
    bool assemble_list(Object& o, const TypeInfo& t, const KnownEntry& k, const Linkage& l, std::int64_t me);

    ByteSource& source_;
    const TypeTable& types_;
    const bool plain_;
    std::uint8_t kind_ = 0;
    BlockReader* block_ = nullptr;
    PackedReader* packed_ = nullptr;

    std::vector<StoredType> stored_;
    std::vector<std::unique_ptr<ReadProgram>> programs_;  // by stored id, made at the first record
    std::vector<std::unique_ptr<PackedProgram>> packed_programs_;  // by running static type id
    std::vector<const StaticType*> type_map_;
    std::vector<const StaticType*> basic_self_map_;
    struct RunningCacheEntry {
        std::vector<std::uint16_t> array;  // empty: unused
        Running running;
    };
    RunningCacheEntry running_cache_[64];

    IdentityTable identities_;
    // Every object made, in the order of the file (see hand_over for who
    // holds its count).
    UnclearedBulkVector<Object*> objects_;
    std::vector<Object*> kept_;  // each with a count of its own
    // Both hold their records' linkage while the values arrive; nothing is
    // added to either while a pointer into it is held.
    BulkVector<ContainerData> containers_;
    BulkVector<CellData> cells_;
    // Every string and array of a large campaign is a special: a million
    // and more, so their table grows in bulk memory.
    BulkVector<SpecialData> specials_;
    std::uint32_t newest_special_ = 0;  // the identity of the last of specials_ (0: none)
    UnclearedBulkVector<std::uint32_t> item_identities_;
    UnclearedBulkVector<std::uint8_t> item_bytes_;
    // Per object: referenced_mark, count_handed_over.
    BulkVector<std::uint8_t> object_referenced_;
    // Set when some record marked as referred to may not be reached through
    // that reference: items of a special beyond its container's bounds, a
    // field given twice, a list's link to a cell outside its chain, or a
    // cell in two chains.
    bool marks_unproven_ = false;
    // Containers are being assembled at once: a failed check gives up
    // instead of failing the retrieve.
    bool at_once_ = false;
    std::int64_t containers_made_ = 0;
    std::vector<CellData*> chain_;            // of the list being assembled
    std::vector<std::uint32_t> chain_identities_;  // of its cells
    std::vector<std::int64_t> chain_visits_;  // its cells' earlier visits
    // Kept by a hash of the type, two places a hash (the newest first):
    // a file's containers are of a handful of types, interleaved, and two
    // of them must not keep taking each other's place by the chance of
    // where they lie in memory.
    static constexpr std::size_t known_entry_slots = 128;
    std::array<KnownEntry, known_entry_slots> known_entries_{};
    const KnownEntry& entry_of(const TypeInfo& t) {
        const auto mixed = reinterpret_cast<std::uintptr_t>(&t) * std::uint64_t{0x9E3779B97F4A7C15};
        constexpr int shift = 64 - std::countr_zero(known_entry_slots / 2);
        KnownEntry* places = &known_entries_[static_cast<std::size_t>(mixed >> shift) * 2];
        if (places[0].type == &t) return places[0];
        if (places[1].type == &t) return places[1];
        places[1] = places[0];
        places[0] = known_entry(t);
        return places[0];
    }
    KnownEntry known_entry(const TypeInfo& t) const;
    // Pairs of a reference slot's static type (by its getter, which names
    // it) and an object's class found to conform to it, by a hash of both:
    // a record's fields refer to objects of a few classes each, and a test
    // of the class through the language's casts costs more than the rest
    // of the reference.
    // Each hash has two places, so that two pairs that a file meets all
    // the time do not keep taking each other's place by the chance of
    // where the program's types lie in memory.
    struct Conforming {
        model::TypeGetter target = nullptr;
        const TypeInfo* actual = nullptr;
    };
    // Some thirty pairs in use: with 512 hashes, three of them meet on one
    // hash (and push each other out at every record) for few layouts of
    // the program's types in memory, where 128 hashes gave that for one in
    // four.
    static constexpr std::size_t conforming_slots = 1024;
    Conforming* conforming_places(model::TypeGetter target, const TypeInfo* actual) {
        const auto mixed = (reinterpret_cast<std::uintptr_t>(target) ^ (reinterpret_cast<std::uintptr_t>(actual) << 1)) *
                           std::uint64_t{0x9E3779B97F4A7C15};
        constexpr int shift = 64 - std::countr_zero(conforming_slots / 2);
        return &conforming_[static_cast<std::size_t>(mixed >> shift) * 2];
    }
    bool known_to_conform(model::TypeGetter target, const TypeInfo* actual) {
        const Conforming* places = conforming_places(target, actual);
        return (places[0].target == target && places[0].actual == actual) ||
               (places[1].target == target && places[1].actual == actual);
    }
    // The newest pair takes the first place, the one there the second.
    void note_conforming(model::TypeGetter target, const TypeInfo* actual) {
        Conforming* places = conforming_places(target, actual);
        places[1] = places[0];
        places[0] = {target, actual};
    }
    std::array<Conforming, conforming_slots> conforming_{};
    std::vector<std::uint16_t> array_;
    std::vector<Pending> pending_;
    std::string first_mismatch_;
    Ref<Object> root_;  // set after the last record
    // The last record read made an object (the last of objects_), which is
    // then the root.
    bool last_is_object_ = false;
    bool done_ = false;
};

}  // namespace store::retrieval
