/*
 * Keeps a menu's entries and a revision counter that rises with each edit, and tells the backend,
 * when there is one, of each change and of the menu's destruction. Lookups by id walk the entries
 * in order and descend into sub-menus depth-first, so the first match wins. An edit by id is
 * applied in the menu that directly holds the entry, so that menu's revision and backend report
 * rise. Edits by position touch only this menu and throw on a bad position.
 */
#include "platform/menu.hpp"

#include <stdexcept>

#include "platform/backend.hpp"

namespace platform {

Menu::~Menu() {
    if (has_backend()) backend().menu_destroyed(*this);
}

void Menu::append_item(int id, std::string label) {
    entries_.push_back({EntryKind::command, id, std::move(label), nullptr, false, true});
    changed();
}

void Menu::append_separator() {
    entries_.push_back({EntryKind::separator, 0, {}, nullptr, false, true});
    changed();
}

void Menu::append_submenu(std::string label, Menu& submenu) {
    if (&submenu == this) throw std::invalid_argument("a menu cannot hold itself");
    entries_.push_back({EntryKind::submenu, 0, std::move(label), &submenu, false, true});
    changed();
}

void Menu::remove_at(int position) {
    if (position < 0 || position >= count()) throw std::out_of_range("menu position " + std::to_string(position));
    entries_.erase(entries_.begin() + position);
    changed();
}

const Menu::Entry& Menu::entry(int position) const {
    if (position < 0 || position >= count()) throw std::out_of_range("menu position " + std::to_string(position));
    return entries_[std::size_t(position)];
}

Menu::Entry* Menu::find(int id) {
    // Reuses the const search; the cast only removes the const that the call itself added.
    return const_cast<Entry*>(static_cast<const Menu*>(this)->find(id));
}

const Menu::Entry* Menu::find(int id) const {
    for (const Entry& e : entries_) {
        if (e.kind == EntryKind::command && e.id == id) return &e;
        // A sub-menu entry with a null pointer is skipped; otherwise its whole tree is searched
        // before the next entry here.
        if (e.kind == EntryKind::submenu && e.submenu) {
            if (const Entry* inner = e.submenu->find(id)) return inner;
        }
    }
    return nullptr;
}

bool Menu::check(int id, bool checked) {
    // The entry may sit in a sub-menu: that menu is the one that changes.
    for (Entry& e : entries_) {
        if (e.kind == EntryKind::command && e.id == id) {
            // Setting a state the entry already has reports nothing, so the revision does not
            // rise.
            if (e.checked != checked) {
                e.checked = checked;
                changed();
            }
            return true;
        }
        // Hands the edit to the sub-menu that holds the id, so that menu's revision and backend
        // report change rather than this one's.
        if (e.kind == EntryKind::submenu && e.submenu && e.submenu->has_command(id)) return e.submenu->check(id, checked);
    }
    return false;
}

bool Menu::enable(int id, bool enabled) {
    for (Entry& e : entries_) {
        if (e.kind == EntryKind::command && e.id == id) {
            if (e.enabled != enabled) {
                e.enabled = enabled;
                changed();
            }
            return true;
        }
        if (e.kind == EntryKind::submenu && e.submenu && e.submenu->has_command(id)) return e.submenu->enable(id, enabled);
    }
    return false;
}

bool Menu::has_command(int id) const {
    return find(id) != nullptr;
}

bool Menu::is_checked(int id) const {
    const Entry* e = find(id);
    return e && e->checked;
}

bool Menu::is_enabled(int id) const {
    const Entry* e = find(id);
    return e && e->enabled;
}

std::string Menu::command_text(int id) const {
    const Entry* e = find(id);
    if (!e) return {};
    // With no tab, find answers npos and the whole label is kept: "Open" stays "Open".
    return e->label.substr(0, e->label.find('\t'));
}

void Menu::check_at(int position, bool checked) {
    if (position < 0 || position >= count()) throw std::out_of_range("menu position " + std::to_string(position));
    Entry& e = entries_[std::size_t(position)];
    if (e.checked != checked) {
        e.checked = checked;
        changed();
    }
}

void Menu::enable_at(int position, bool enabled) {
    if (position < 0 || position >= count()) throw std::out_of_range("menu position " + std::to_string(position));
    Entry& e = entries_[std::size_t(position)];
    if (e.enabled != enabled) {
        e.enabled = enabled;
        changed();
    }
}

void Menu::changed() {
    // The revision rises before the backend is told, so a mirror reading revision() inside
    // menu_changed already sees the new count.
    ++revision_;
    if (has_backend()) backend().menu_changed(*this);
}

}  // namespace platform
