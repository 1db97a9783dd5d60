// Stored types to the types of this program. A stored type is found by its
// class name (older names translated, or a full type name parsed) and its
// generic codes; each stored attribute goes, by name, type code and static
// type array, to an attribute of our layout. A running type with an
// attribute that the file does not give is a mismatch, which fails the
// retrieve. A record's own full type array then names the running type it
// becomes, a generic derivation composed over its actual parameter.
#include <string>
#include <vector>

#include "model/type_info.hpp"
#include "store/retriever.hpp"
#include "store/type_names.hpp"

namespace store::retrieval {

// The derivation of a class whose generic codes equal the stored ones.
const StaticType* Retriever::derivation_for(const std::vector<const StaticType*>& classes,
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
void Retriever::resolve_type(StoredType& st, bool fail_without_derivation) {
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
void Retriever::map_attributes(StoredType& st) {
    const StaticType& running = *st.running;
    std::vector<bool> matched(running.attributes.size(), false);
    for (StoredAttribute& a : st.attributes) {
        for (std::size_t i = 0; i < running.attributes.size(); ++i) {
            const LayoutAttribute& r = running.attributes[i];
            if (code_top(r.code) != code_top(a.code) || r.name != a.name) continue;
            if (a.has_array && !static_type_matches(st, running, r.type_array, a.type_array)) continue;
            a.running = static_cast<int>(i);
            // A field given twice keeps one value: a record that the other
            // referred to is marked but may not be reached.
            if (matched[i]) marks_unproven_ = true;
            matched[i] = true;
            break;
        }
    }
    for (bool m : matched)
        if (!m) st.mismatch = true;
}

void Retriever::map_stored_types() {
    for (StoredType& st : stored_)
        if (st.described) resolve_type(st, false);
    for (std::size_t k = 0; k < basic_self_map_.size(); ++k) {
        const StaticType* b = basic_self_map_[k];
        if (b->id < type_map_.size()) type_map_[b->id] = b;
    }
    for (StoredType& st : stored_)
        if (st.described && st.running) map_attributes(st);
}

const StaticType* Retriever::mapped(std::uint16_t stored_id) const {
    return stored_id < type_map_.size() ? type_map_[stored_id] : nullptr;
}

// Does a stored generic code name the running static type?
bool Retriever::code_names(std::uint32_t code, const StaticType* t) const {
    if (t == nullptr) return false;
    if (code == reference_code) return t->shape != Shape::basic;
    if ((code & 0xFF000000u) == embedded_code) return mapped(static_cast<std::uint16_t>(code & 0xFFFF)) == t;
    return t->shape == Shape::basic && code_value(t->info->basic_code) == code;
}

bool Retriever::static_type_matches(const StoredType& st, const StaticType& running,
                                    const std::vector<std::uint16_t>& r, const std::vector<std::uint16_t>& s) const {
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
bool Retriever::running_of_array(const std::uint16_t* a, std::size_t n, std::size_t& pos, Running& out,
                                 int depth, bool running_ids) const {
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
Running Retriever::running_type(const StoredType* st, const std::vector<std::uint16_t>& full) {
    Running r;
    if (!full.empty()) {
        // Records of a few full types alternate: a small cache by the
        // array's words.
        std::uint32_t hash = 2166136261u;
        for (std::uint16_t word : full) hash = (hash ^ word) * 16777619u;
        RunningCacheEntry& entry = running_cache_[hash % std::size(running_cache_)];
        if (entry.array == full) return entry.running;
        std::size_t pos = 0;
        if (!running_of_array(full.data(), full.size(), pos, r, 0, false)) r = Running{};
        entry.array = full;
        entry.running = r;
        return r;
    }
    if (st == nullptr) return r;
    if (!st->plain_known) {
        r = plain_running_type(*st);
        st->plain_type = r.type;
        st->plain_info = r.info;
        st->plain_known = true;
    }
    return Running{st->plain_type, st->plain_info};
}

Running Retriever::plain_running_type(const StoredType& stored) {
    const StoredType* st = &stored;
    Running r;
    const StaticType* t = st->running;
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

void Retriever::note_mismatch(const StoredType& st, const Running& r) {
    if (!st.mismatch || !first_mismatch_.empty()) return;
    // STRING_8 accepts what it gets; every other type fails.
    if (r.type->shape == Shape::string) return;
    first_mismatch_ = r.info && !is_part(r.type->shape) ? r.info->full_name : r.type->class_name;
}

void Retriever::correct_mismatches() {
    if (!first_mismatch_.empty()) fail("Mismatch: " + first_mismatch_);
}

}  // namespace store::retrieval
