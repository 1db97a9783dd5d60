/*
 * Takes a snapshot of a record and of every record reachable from it through reference attributes,
 * and can write that snapshot back. keep walks the graph depth-first, using a seen set so that
 * shared or cyclic references are kept once. put_back copies the saved bytes back into value
 * attributes and resets reference attributes to the objects they held, then notes an edit if
 * anything was kept.
 */
#include "dialogs/framework/kept_values.hpp"

#include <cstring>
#include <unordered_set>

#include "model/type_info.hpp"

namespace dialogs {

using model::Object;

KeptValues KeptValues::keep(const model::Ref<Object>& object) {
    KeptValues kept;
    std::unordered_set<const Object*> seen;
    std::vector<Object*> pending;
    if (object) pending.push_back(object.get());
    while (!pending.empty()) {
        Object* o = pending.back();
        pending.pop_back();
        // An object reached a second time is skipped, which also ends cycles.
        if (!seen.insert(o).second) continue;
        const model::TypeInfo& type = o->type();
        // Only records have attributes to keep; any other kind of object, the root included, adds
        // nothing.
        if (type.kind != model::TypeKind::record) continue;
        Record record{model::Ref<Object>(o), {}};
        for (std::size_t i = 0; i < type.attributes.size(); ++i) {
            const model::Attribute& a = type.attributes[i];
            Field f;
            f.attribute = i;
            if (a.slot.is_reference()) {
                Object* target = a.slot.get_ref(a.address_in(*o));
                f.reference = model::Ref<Object>(target);
                // Only targets that are records are walked further; a null reference is kept as
                // null.
                if (target && target->type().kind == model::TypeKind::record) pending.push_back(target);
            } else {
                // Value attributes are kept as raw copies of their memory width.
                f.bytes.resize(model::memory_width(a.slot.code));
                std::memcpy(f.bytes.data(), a.address_in(*o), f.bytes.size());
            }
            record.fields.push_back(std::move(f));
        }
        kept.records_.push_back(std::move(record));
    }
    return kept;
}

void KeptValues::put_back() const {
    for (const Record& record : records_) {
        Object& o = *record.object;
        const model::TypeInfo& type = o.type();
        for (const Field& f : record.fields) {
            const model::Attribute& a = type.attributes[f.attribute];
            if (a.slot.is_reference()) a.slot.put_ref(a.address_in(o), f.reference.get());
            else std::memcpy(a.address_in(o), f.bytes.data(), f.bytes.size());
        }
    }
    // An empty snapshot, such as one taken from a null object, notes no edit.
    if (!records_.empty()) model::note_edit();
}

}  // namespace dialogs
