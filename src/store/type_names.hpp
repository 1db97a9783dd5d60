// Finding running types by name: the translation of old basic class names,
// applied to every stored class name before it is looked up, and the parser
// of full type names written as text ("LINKED_LIST [MAP_POSITION]",
// "SPECIAL [detachable ANY]").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/type_table.hpp"

namespace store {

// "INTEGER" is looked up as "INTEGER_32", "STRING" as "STRING_8" and so on;
// names that are not exactly an old name pass unchanged. On from start-up.
std::string translated_class_name(std::string_view name);
bool class_name_translation();
void set_class_name_translation(bool on);

struct TypeNameNode {
    std::string class_name;
    std::vector<TypeNameNode> parameters;
    bool expanded = false;
    bool reference = false;
    bool attached = false;
};

// The tree of a type name, or nothing when the text is not one.
std::optional<TypeNameNode> parse_type_name(std::string_view text);

// The running type that a type name names.
struct NamedType {
    bool none = false;                         // "NONE"
    const StaticType* static_type = nullptr;   // the class or generic derivation
    // Records, containers, strings and basic types: the type itself; the
    // file-only SPECIAL, LINKABLE and BI_LINKABLE: their item type.
    const model::TypeInfo* type = nullptr;
    bool valid() const { return none || static_type != nullptr; }
};

// Nothing valid when the text names no type of this program (this program
// has no tuple types, no expanded records and no reference forms of the
// basic types).
NamedType type_of_name(std::string_view text, const TypeTable& types = TypeTable::current());

// Finds a class by its (translated) name: `expanded` searches the basic
// types, otherwise the reference classes; `either` takes whichever has it.
enum class ClassTable { reference, expanded, either };
const std::vector<const StaticType*>* find_class(const TypeTable& types, const std::string& class_name, ClassTable table);

}  // namespace store
