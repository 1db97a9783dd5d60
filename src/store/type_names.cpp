/*
 * Turns the text of a type name into a type of a type table. `parse_type_name` builds a tree of
 * class names, marks and bracketed parameters. `resolve` walks that tree: it maps old class names
 * through a process-wide switch and finds each class's derivations with `find_class`.
 * `type_of_name` runs both steps, and a failure at either step answers an empty `NamedType`.
 */
#include "store/type_names.hpp"

#include <utility>

#include "support/text.hpp"

namespace store {

namespace {

// Process-wide switch read by `translated_class_name`; it starts on, so old names are mapped until
// `set_class_name_translation (false)`.
bool translation_on = true;

// Only whole names are mapped: "INTEGER" becomes "INTEGER_32" and "INTEGER_REF" becomes
// "INTEGER_32_REF".
constexpr std::pair<std::string_view, std::string_view> old_names[] = {
    {"CHARACTER", "CHARACTER_8"},
    {"CHARACTER_REF", "CHARACTER_8_REF"},
    {"DOUBLE", "REAL_64"},
    {"DOUBLE_REF", "REAL_64_REF"},
    {"INTEGER", "INTEGER_32"},
    {"INTEGER_REF", "INTEGER_32_REF"},
    {"REAL", "REAL_32"},
    {"REAL_REF", "REAL_32_REF"},
    {"WIDE_CHARACTER", "CHARACTER_32"},
    {"WIDE_CHARACTER_REF", "CHARACTER_32_REF"},
    {"STRING", "STRING_8"},
};

using support::trim;

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::optional<TypeNameNode> parse_node(std::string_view text, int depth) {
    // The cap bounds recursion on deeply nested brackets; deeper text fails to parse.
    if (depth > 64) return std::nullopt;
    text = trim(text);
    if (text.empty()) return std::nullopt;
    TypeNameNode node;
    std::string_view name = text;
    const std::size_t open = text.find('[');
    if (open != std::string_view::npos) {
        // The first '[' opens the parameter list, which must run to the end of the text, so "A [B]
        // C" fails.
        if (text.back() != ']') return std::nullopt;
        name = trim(text.substr(0, open));
        const std::string_view inner = text.substr(open + 1, text.size() - open - 2);
        int level = 0;
        std::size_t start = 0;
        // Running one past the end, with that position read as a comma, splits off the last
        // parameter like the others: the inner "B, C [D]" of "A [B, C [D]]" gives "B" and "C [D]".
        // An empty list or parameter fails when parsed.
        for (std::size_t i = 0; i <= inner.size(); ++i) {
            const char c = i < inner.size() ? inner[i] : ',';
            if (c == '[') ++level;
            if (c == ']' && --level < 0) return std::nullopt;
            if (c == ',' && level == 0) {
                auto parameter = parse_node(inner.substr(start, i - start), depth + 1);
                if (!parameter) return std::nullopt;
                node.parameters.push_back(std::move(*parameter));
                start = i + 1;
            }
        }
        if (level != 0) return std::nullopt;
    }
    // Marks are recognised as prefixes, with or without a blank after them.
    std::string n(name);
    auto drop = [&](std::size_t length) {
        n = std::string(trim(std::string_view(n).substr(length)));
    };
    // Only the first matching mark is dropped, in this order. A lone "!" or "?" stays as the class
    // name.
    if (starts_with(n, "expanded")) {
        node.expanded = true;
        drop(8);
    } else if (starts_with(n, "reference")) {
        node.reference = true;
        drop(9);
    } else if (n.size() > 1 && starts_with(n, "!")) {
        node.attached = true;
        drop(1);
    } else if (starts_with(n, "attached")) {
        node.attached = true;
        drop(8);
    } else if (n.size() > 1 && starts_with(n, "?")) {
        drop(1);
    } else if (starts_with(n, "detachable")) {
        drop(10);
    }
    // A mark with nothing after it, such as "expanded", fails.
    if (n.empty()) return std::nullopt;
    node.class_name = std::move(n);
    return node;
}

NamedType resolve(const TypeNameNode& node, const TypeTable& types, int depth) {
    NamedType result;
    // Past the depth cap the result is empty, as for an unknown class.
    if (depth > 64) return result;
    if (node.class_name == "NONE" && node.parameters.empty()) {
        result.none = true;
        return result;
    }
    const ClassTable table =
        node.expanded ? ClassTable::expanded : node.reference ? ClassTable::reference : ClassTable::either;
    const auto* classes = find_class(types, translated_class_name(node.class_name), table);
    if (classes == nullptr || classes->empty()) return result;
    const StaticType* first = classes->front();
    // A class that is not generic takes no parameters. A generic one takes exactly one, which must
    // itself resolve and must not be of part shape.
    if (!first->generic) {
        if (!node.parameters.empty()) return result;
        result.static_type = first;
        result.type = first->info;
        return result;
    }
    if (node.parameters.size() != 1) return result;
    const NamedType parameter = resolve(node.parameters.front(), types, depth + 1);
    if (parameter.type == nullptr || is_part(parameter.static_type->shape)) return result;
    // Derivations are tried in table order; the first that `compose` accepts with the parameter's
    // type wins, and if none does the result stays empty.
    for (const StaticType* derivation : *classes) {
        if (const model::TypeInfo* t = types.compose(*derivation, *parameter.type)) {
            result.static_type = derivation;
            result.type = t;
            return result;
        }
    }
    return result;
}

}  // namespace

std::string translated_class_name(std::string_view name) {
    if (translation_on && name.size() > 1)
        for (const auto& [old_name, new_name] : old_names)
            if (name == old_name) return std::string(new_name);
    return std::string(name);
}

bool class_name_translation() { return translation_on; }
void set_class_name_translation(bool on) { translation_on = on; }

std::optional<TypeNameNode> parse_type_name(std::string_view text) { return parse_node(text, 0); }

NamedType type_of_name(std::string_view text, const TypeTable& types) {
    const auto node = parse_type_name(text);
    if (!node) return {};
    return resolve(*node, types, 0);
}

const std::vector<const StaticType*>* find_class(const TypeTable& types, const std::string& class_name,
                                                 ClassTable table) {
    const auto& found = types.derivations(class_name);
    if (found.empty()) return nullptr;
    // The first derivation's shape decides whether the class counts as basic. An expanded lookup
    // accepts only basic classes, a reference lookup only the others, and `either` accepts both.
    const bool basic = found.front()->shape == Shape::basic;
    if (table == ClassTable::expanded && !basic) return nullptr;
    if (table == ClassTable::reference && basic) return nullptr;
    return &found;
}

}  // namespace store
