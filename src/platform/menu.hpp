// Menus: a window's menu bar, its drop-down menus and pop-up menus. A menu
// holds command entries (an id and a label), separators and sub-menus; a
// label may end in a tab and a key name ("Undo\tCtrl+Z"), shown right-aligned.
//
// The check marks and the enabled states are the program's own settings in
// places, so they live here and the toolkit only mirrors them. Entries are
// found by command id (searching sub-menus too, first match) or by position.
// A menu may be hung into several menus at once; whoever makes menus keeps
// them alive as long as a window or another menu shows them.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Menu {
public:
    enum class EntryKind { command, separator, submenu };
    struct Entry {
        EntryKind kind = EntryKind::command;
        int id = 0;
        std::string label;
        Menu* submenu = nullptr;
        bool checked = false;
        bool enabled = true;
    };

    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    ~Menu();

    void append_item(int id, std::string label);
    void append_separator();
    void append_submenu(std::string label, Menu& submenu);
    // Removes the entry at a position (0-based); a sub-menu is only unhooked.
    void remove_at(int position);

    int count() const { return int(entries_.size()); }
    const Entry& entry(int position) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // By command id. Each answers whether an entry with the id was found.
    bool check(int id, bool checked);
    bool enable(int id, bool enabled);
    bool has_command(int id) const;
    bool is_checked(int id) const;
    bool is_enabled(int id) const;
    // The entry's label without the key shown after its tab ("Undo" for
    // "Undo\tCtrl+Z"); empty when no entry has the id.
    std::string command_text(int id) const;
    // By position.
    void check_at(int position, bool checked);
    void enable_at(int position, bool enabled);

    // Counts every change, so that mirrors can tell when to rebuild.
    unsigned revision() const { return revision_; }

private:
    Entry* find(int id);
    const Entry* find(int id) const;
    void changed();

    std::vector<Entry> entries_;
    unsigned revision_ = 0;
};

}  // namespace platform
