#include "editing/campaign_commands.hpp"

#include <algorithm>
#include <functional>
#include <optional>

#include <filesystem>
#include <set>

#include "campaign_files/campaign_file_store.hpp"
#include "campaign_files/campaign_folder_setup.hpp"
#include "campaign_files/campaign_folders.hpp"
#include "campaign_files/content_failure.hpp"
#include "campaign_files/customizations.hpp"
#include "campaign_files/door_checks.hpp"
#include "campaign_files/script_checks.hpp"
#include "campaign_files/map_repairs.hpp"
#include "document/convoy_lists.hpp"
#include "model/deep.hpp"
#include "model/journal.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_text.hpp"
#include "model/object_arena.hpp"
#include "model/events/plan_event.hpp"
#include "platform/codes.hpp"
#include "store/bulk_memory.hpp"
#include "support/files.hpp"
#include "texts/campaign_support_file_info.hpp"
#include "texts/command_ids.hpp"
#include "texts/localized_id_names.hpp"

namespace editing {

namespace {

namespace style = platform::box_style;

constexpr std::uint32_t question_yes_no_cancel = style::yes_no_cancel | style::icon_question;
constexpr std::uint32_t warning_yes_no_cancel = style::yes_no_cancel | style::icon_exclamation;
constexpr std::uint32_t warning_yes_no = style::yes_no | style::icon_exclamation;
constexpr std::uint32_t warning_ok = style::ok | style::icon_exclamation;
constexpr std::uint32_t error_ok = style::ok | style::icon_error;

using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;
using IntegerMap = model::MAP<std::int32_t>;

// A name without its last four characters (".cgn").
std::string without_extension(const std::string& name) {
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

// Every entry under a folder, at every depth; none for what is no folder.
// Links are listed, never followed.
std::set<std::filesystem::path> entries_under(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> entries;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.insert(it->path());
    return entries;
}

// Keeps the decision variables the campaign holds and makes room for
// indexes 1 to 1000.
void widen_decision_variables(model::CAMPAIGN& campaign) {
    model::Ref<model::ARRAY<std::int32_t>> a = campaign.decision_variables_array();
    if (!a) return;
    if (a->count() == 0) {
        a->force(0, 1);
    } else if (!a->valid_index(1)) {
        a->force(0, 1);
    }
    if (!a->valid_index(1000)) a->force(0, 1000);
}

// The repairs after an edit of the kind, over the game's map.
void repair_after(campaign_files::EditKind kind, engine::GAME& game, bool three_d_units) {
    campaign_files::run_repairs(kind, game, {game.map_width(), game.map_height(), three_d_units});
}

}  // namespace

CampaignCommands::CampaignCommands(Prompts& prompts, Viewport& viewport, WindowBars& bars, WindowFiles& files,
                                   std::size_t undo_memory_budget)
    : prompts_(prompts), viewport_(viewport), bars_(bars), files_(files), document_(undo_memory_budget) {}

CampaignCommands::~CampaignCommands() = default;

std::string CampaignCommands::display_name(const std::string& file_name) {
    const std::size_t slash = file_name.find_last_of("\\/");
    return slash == std::string::npos ? file_name : file_name.substr(slash + 1);
}

std::string CampaignCommands::campaigns_folder() const {
    const campaign_files::CampaignFolders& folders = files_.files().folders;
    return folders.execution_path() + folders.campaigns_folder_name();
}

bool CampaignCommands::three_d_units() { return bars_.main_menu().is_checked(texts::command::three_d_units); }

bool CampaignCommands::unsaved_changes() {
    return initialized_ && document_.unsaved_changes();
}

bool CampaignCommands::save_prompt() {
    if (!initialized_ || !unsaved_changes()) return true;
    const int answer = prompts_.message_box(prompts_.localized_text("#SAVE_FILE_BEFORE_CONTINUING=") + "\t",
                                              prompts_.localized_text("#EDITOR_TITLE="), question_yes_no_cancel);
    if (answer == platform::answer::no) return true;
    if (answer != platform::answer::yes) return false;
    bars_.on_menu_command(texts::command::save);
    // A refused, cancelled or failed save keeps the changes, and the command
    // that asked does not throw them away.
    return !unsaved_changes();
}

void CampaignCommands::make_game(const model::Ref<model::CAMPAIGN>& campaign) {
    model::Ref<engine::OPTIONS> options = engine::OPTIONS::make();
    auto game = std::make_unique<engine::GAME>();
    game->make(campaign, options, files_.files().folders.execution_path(), files_.sprite_data_lists());
    document_.replace_game(std::move(game), std::move(options));
}

void CampaignCommands::new_campaign() {
    if (!save_prompt()) return;
    prompts_.change_cursot_to_wait();
    files_.reset_customizations();
    viewport_.surfaces_for_new_campaign();
    if (!initialized_) bars_.set_tool_bar();
    initialized_ = true;
    viewport_.reset_view();
    document_.history().clear();
    const std::int32_t w = new_map_width, h = new_map_height;
    viewport_.set_map_size(w, h);

    auto om = [&] { return ObjectMap::make(w, h); };
    auto im = [&] { return IntegerMap::make(w, h); };
    model::Ref<ObjectMap> tile_map = om();
    const model::Ref<model::GAME_OBJECT> prototype = files_.first_tile_prototype();
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            tile_map->put_at(prototype ? model::deep_copy(prototype) : model::Ref<model::GAME_OBJECT>{}, x, y);
    const campaign_files::DefaultTables tables = files_.default_tables();
    model::Ref<model::DATE> date = model::DATE::make(1939, 9, 1);
    model::Ref<model::CAMPAIGN> campaign = model::CAMPAIGN::make(
        campaign_files::country_array(tables.upgrade_list), tile_map, om(), om(), om(), om(), om(), om(), om(),
        om(), om(), om(), model::MAP<model::Ref<model::MAP_TEXT>>::make(w, h), im(), im(), im(), im(), im(), im(),
        model::MAP<model::Ref<model::PLAN_EVENT>>::make(w, h),
        model::MAP<model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>>>::make(w, h), date,
        model::deep_copy(date), model::DATE::make(1947, 5, 7), model::STRING_8::make(""), model::STRING_8::make(""),
        model::STRING_8::make(""), model::MAP_POSITION::make(0, 0));
    campaign->set_axis_turn(true);
    campaign->set_axis_started(true);

    make_game(campaign);
    campaign_files::set_default_rule_tables(*campaign, tables);
    repair_after(campaign_files::EditKind::new_campaign, *document_.game(), three_d_units());
    bars_.set_editing_state();
    bars_.on_menu_command(texts::command::edit_tile_layer);
    viewport_.invalidate();
    files_.reload_settings();
    viewport_.mini_map_for_new_campaign();
    document_.set_file_name({});
    bars_.set_title_text(document_.file_name());
    bars_.on_menu_command(texts::command::edit_map_size);
    document_.mark_saved();
    give_back_spare_memory();
    prompts_.change_cursor_to_default();
}

void CampaignCommands::open() {
    if (!save_prompt()) return;
    const campaign_files::CampaignFilesContext files = files_.files();
    if (!campaigns_folder_made()) return;

    FileRequest request;
    request.filter_name = prompts_.localized_text("#CAMPAIGNS=") + " (*.cgn)";
    request.filter_pattern = "*.cgn";
    request.initial_folder = campaigns_folder();
    const std::optional<std::string> chosen = prompts_.open_file_name(request);
    if (!chosen) return;

    const std::string folder = files.folders.campaign_folder(*chosen);
    texts::CAMPAIGN_SUPPORT_FILE_INFO support;
    if (!support.support_files_verified(folder)) {
        prompts_.message_box(prompts_.localized_text("#ERROR=") + ":  " + support.last_support_file_error_string() +
                                   "\t\n\n" + prompts_.localized_text("#CAMPAIGN_COULD_NOT_BE_LOADED=") + "\t",
                               prompts_.localized_text("#EDITOR_TITLE="), error_ok);
        return;
    }

    // Reading a large campaign takes a while: the wait cursor shows from
    // here, not only once the file has been read.
    prompts_.change_cursot_to_wait();
    model::Ref<model::CAMPAIGN> campaign;
    {
        // The campaign read becomes the graph the journal tracks: its objects
        // are journaled as they are made, not by a walk afterwards.
        model::BornJournaled born_journaled(document_.journal());
        campaign = campaign_files::retrieve_as<model::CAMPAIGN>(*chosen);
    }
    // The read keeps its large tables' memory for a next read; a designer
    // opens one campaign and then works on it for hours, so the editor at
    // rest holds none of it.
    store::trim_bulk_memory();
    // The rules engine is made for the campaign before anything else
    // changes: a campaign it cannot take is refused like an unreadable file,
    // and the open campaign stays. So is one holding a value the editor
    // cannot take, or one on which the checks that follow an Open fail.
    std::optional<campaign_files::DoorFault> fault;
    if (campaign) fault = campaign_files::door_fault(*campaign);
    std::unique_ptr<engine::GAME> game;
    model::Ref<engine::OPTIONS> options;
    if (campaign && campaign->tile_map() && !fault) {
        try {
            options = engine::OPTIONS::make();
            game = std::make_unique<engine::GAME>();
            game->make(campaign, options, files.folders.execution_path(), files_.sprite_data_lists());
            opening_checks_on_a_copy(campaign);
        } catch (const std::exception& failure) {
            game.reset();
            fault = campaign_files::DoorFault{"", failure.what()};
        }
    }
    if (!game) {
        prompts_.change_cursor_to_default();
        prompts_.log_error("retrieve", prompts_.localized_text("#FILE_READ_ERROR=") +
                                             (fault && !fault->text.empty() ? "  " + fault->text + "." : ""));
        return;
    }

    files_.reset_customizations();
    files_.set_customizations(folder);
    viewport_.surfaces_for_new_campaign();
    if (!initialized_) bars_.set_tool_bar();
    initialized_ = true;
    document_.replace_game(std::move(game), options);
    viewport_.reset_view();
    document_.history().clear();
    viewport_.set_map_size(campaign->tile_map()->width(), campaign->tile_map()->height());
    opening_checks(*document_.game(), true);
    bars_.set_editing_state();
    document_.set_file_name(*chosen);
    bars_.set_title_text(document_.file_name());
    document_.mark_saved();
    // Corrections made now count as unsaved changes. They come before the
    // map and the mini map are drawn, which show the campaign corrected.
    opening_checks(*document_.game());
    if (campaign->center_position()) viewport_.center_map_on_map_position(*campaign->center_position(), false);
    bars_.on_menu_command(texts::command::edit_tile_layer);
    viewport_.invalidate();
    files_.reload_settings();
    viewport_.mini_map_for_new_campaign();
    give_back_spare_memory();
    prompts_.change_cursor_to_default();
}

void CampaignCommands::give_back_spare_memory() {
    // The campaign replaced is gone by now; the memory its objects held is
    // kept for the next campaign of its size, which may never come (a large
    // campaign closed for a small one).
    model::object_arena().trim();
}

// What follows the reading of a campaign on Open, past the window's own
// steps: the decision variables, the mirror status, the convoy lists and
// the checks whose corrections count as unsaved changes.
void CampaignCommands::opening_checks(engine::GAME& game, bool before_the_mark) {
    if (before_the_mark) {
        widen_decision_variables(*game.campaign());
        repair_after(campaign_files::EditKind::open_read, game, three_d_units());
        document::handle_convoy_event_lists(game);
        return;
    }
    repair_after(campaign_files::EditKind::open_checked, game, three_d_units());
}

// The steps above run first on a copy of the campaign read, with an engine
// of its own: a failure that the file's content causes there refuses the
// file before the open campaign, the window or the history change.
void CampaignCommands::opening_checks_on_a_copy(const model::Ref<model::CAMPAIGN>& campaign) {
    struct Released {
        model::Ref<model::CAMPAIGN> copy;
        ~Released() { model::release_graph(copy); }
    } held{model::deep_copy(campaign)};
    engine::GAME game;
    game.make(held.copy, engine::OPTIONS::make(), files_.files().folders.execution_path(), files_.sprite_data_lists());
    opening_checks(game, true);
    opening_checks(game, false);
}

bool CampaignCommands::campaigns_folder_made() {
    return campaign_files::folder_exists(campaigns_folder()) ||
           campaign_files::guarded(files_.files().log, "on_menu_command",
                                   [&] { campaign_files::create_folder(campaigns_folder()); });
}

bool CampaignCommands::refuse_unstorable_name(const std::string& file_name) {
    const std::string folder = files_.files().folders.campaign_folder(file_name);
    std::optional<std::string> reason = support::file_name_refusal(file_name);
    if (!reason) reason = support::file_name_refusal(folder.substr(0, folder.size() - 1));
    if (!reason) return false;
    warning("'" + display_name(file_name) + "' cannot be saved: " + *reason);
    return true;
}

void CampaignCommands::warning(const std::string& text) {
    prompts_.message_box(prompts_.localized_text("#WARNING=") + ":  " + text + "\t",
                           prompts_.localized_text("#EDITOR_TITLE="), warning_ok);
}

bool CampaignCommands::refuse_protected(const std::string& file_name) {
    if (!campaign_files::protected_name(files_.files(), file_name)) return false;
    std::string text(1, '\'');
    text += display_name(file_name);
    text += "' ";
    text += prompts_.localized_text("#PROTECTED=");
    warning(text);
    return true;
}

bool CampaignCommands::refuse_missing_capital() {
    const std::int32_t country =
        campaign_files::country_capitals_verified(*campaign(), document_.game()->map_width(), document_.game()->map_height());
    if (country == 0) return false;
    const std::string name =
        country > 0 && country < static_cast<std::int32_t>(texts::country_name_keys.size())
            ? prompts_.localized_text(texts::country_name_keys[static_cast<std::size_t>(country)])
            : std::string();
    warning(name + " " + prompts_.localized_text("#COUNTRY_CAPITAL_WARNING="));
    return true;
}

ScriptCheck CampaignCommands::script_check() {
    const auto ask = [&]() {
        return prompts_.message_box(prompts_.localized_text("#SCRIPT_ERROR_PART_1=") + "\t\n" +
                                          prompts_.localized_text("#SCRIPT_ERROR_PART_2=") + "\t",
                                      prompts_.localized_text("#EDITOR_TITLE="), warning_yes_no_cancel);
    };
    const campaign_files::CampaignFilesContext files = files_.files();
    WindowScriptHost host = script_host();
    // A check that fails on a file it cannot read is reported, and the save
    // stops.
    bool passed = false;
    if (!campaign_files::guarded(files.log, "ai_script_integrity_verified", [&] {
            passed = campaign_files::ai_script_integrity_verified(host, files.folders, document_.file_name());
        }))
        return ScriptCheck::refused;
    if (!passed) {
        const int answer = ask();
        if (answer == platform::answer::yes) return ScriptCheck::save_wiping_failing_scripts;
        if (answer == platform::answer::no) run_check(checks_.show_ai_script_dialog);
        return ScriptCheck::refused;
    }
    if (!campaign_files::guarded(files.log, "event_script_integrity_verified", [&] {
            passed = campaign_files::event_script_integrity_verified(host, files.folders, document_.file_name());
        }))
        return ScriptCheck::refused;
    if (!passed) {
        const int answer = ask();
        if (answer == platform::answer::yes) return ScriptCheck::save_wiping_failing_scripts;
        if (answer == platform::answer::no) run_check(checks_.show_event_script_dialog);
        return ScriptCheck::refused;
    }
    return ScriptCheck::passed;
}

WindowScriptHost CampaignCommands::script_host() {
    const engine::SpriteDataLists lists = files_.sprite_data_lists();
    std::vector<scripts::ResourcePiece> pieces;
    if (lists.resource) pieces = scripts::resource_pieces_of(lists.resource->items());
    return WindowScriptHost(campaign(), std::move(pieces), prompts_, ProgressPace::of_platform(), document_.game());
}

bool CampaignCommands::reload_scripts(bool wipe_out_problems) {
    namespace cf = campaign_files;
    const cf::CampaignFilesContext files = files_.files();
    WindowScriptHost host = script_host();
    const auto run = [&](const char* routine, auto reload) {
        return cf::guarded(files.log, routine, [&] { reload(host, files.folders, document_.file_name(), scripts::script_kinds()); });
    };
    if (wipe_out_problems)
        return run("reload_and_wipe_out_problem_ai_scripts", cf::reload_and_wipe_out_problem_ai_scripts) &&
               run("reload_and_wipe_out_problem_event_scripts", cf::reload_and_wipe_out_problem_event_scripts);
    return run("reload_ai_scripts", cf::reload_ai_scripts) && run("reload_event_scripts", cf::reload_event_scripts);
}

bool CampaignCommands::store() {
    // Never a file that Open would refuse: the old file stays.
    if (const std::optional<campaign_files::DoorFault> fault = campaign_files::door_fault(*campaign())) {
        warning("The campaign was not saved: " + fault->text + ".");
        return false;
    }
    if (!campaign_files::independent_store(files_.files().log, *campaign(), document_.file_name())) return false;
    document_.history().clear();
    document_.mark_saved();
    return true;
}

void CampaignCommands::save() {
    if (!initialized_) return;
    if (document_.file_name().empty()) {
        bars_.on_menu_command(texts::command::save_as);
        return;
    }
    if (refuse_protected(document_.file_name())) return;
    prompts_.change_cursot_to_wait();
    if (refuse_missing_capital()) {
        prompts_.change_cursor_to_default();
        return;
    }
    save_past_capitals();
}

void CampaignCommands::save_past_capitals() {
    if (!initialized_ || document_.file_name().empty()) return;
    prompts_.change_cursot_to_wait();
    const ScriptCheck scripts = script_check();
    if (scripts == ScriptCheck::refused) {
        prompts_.change_cursor_to_default();
        return;
    }
    prompts_.change_cursot_to_wait();
    // A reload that fails stops the save: kinds it reloaded stay loaded, as
    // they match their files, and nothing else changes.
    if (!reload_scripts(scripts == ScriptCheck::save_wiping_failing_scripts)) {
        prompts_.change_cursor_to_default();
        return;
    }
    // A save that does not reach the file leaves the campaign as the
    // designer left it, whatever the steps below had changed.
    const model::JournalState before = model::JournalState::keep(document_.journal());
    if (finished_for_store([&] {
            campaign_files::randomize_full_tile_sprite_indexes(*document_.game(), document_.game()->map_width(),
                                                               document_.game()->map_height());
            repair_after(campaign_files::EditKind::store, *document_.game(), three_d_units());
            document_.game()->calculate_initial_axis_resource_strength();
            document_.game()->calculate_initial_allied_resource_strength();
            campaign()->set_c(true);
            document::handle_convoy_event_lists(*document_.game());
        })) {
        viewport_.redraw_all();
        if (store()) {
            prompts_.change_cursor_to_default();
            return;
        }
    }
    before.restore();
    viewport_.redraw_all();
    prompts_.change_cursor_to_default();
}

bool CampaignCommands::finished_for_store(const std::function<void()>& steps) {
    // These steps read the campaign whole: what its content makes them fail
    // on is the campaign's, not the editor's, and ends only the save.
    return campaign_files::content_guarded(prompts_, "on_menu_command", steps);
}

void CampaignCommands::save_as() {
    if (!initialized_) return;
    prompts_.change_cursot_to_wait();
    if (refuse_missing_capital()) {
        prompts_.change_cursor_to_default();
        return;
    }
    if (!document_.file_name().empty() && script_check() == ScriptCheck::refused) {
        prompts_.change_cursor_to_default();
        return;
    }
    if (!campaigns_folder_made()) {
        prompts_.change_cursor_to_default();
        return;
    }

    FileRequest request;
    request.initial_name = without_extension(document_.file_name());
    request.filter_name = prompts_.localized_text("#CAMPAIGNS=") + " (*.cgn)";
    request.filter_pattern = "*.cgn";
    request.default_extension = "cgn";
    request.initial_folder = campaigns_folder();
    const std::optional<std::string> chosen = prompts_.save_file_name(request);
    if (!chosen || chosen->empty()) {
        prompts_.change_cursor_to_default();
        return;
    }
    if (refuse_protected(*chosen) || refuse_unstorable_name(*chosen)) {
        prompts_.change_cursor_to_default();
        return;
    }
    // Another campaign's file is replaced only when the user says so.
    if (*chosen != document_.file_name() && campaign_files::file_exists(*chosen)) {
        const int answer =
            prompts_.message_box(prompts_.localized_text("#WARNING=") + ":  '" + display_name(*chosen) +
                                       "' already exists.  Do you want to replace it?\t",
                                   prompts_.localized_text("#EDITOR_TITLE="), warning_yes_no);
        if (answer != platform::answer::yes) {
            prompts_.change_cursor_to_default();
            return;
        }
    }

    prompts_.change_cursot_to_wait();
    const std::string old_file_name = document_.file_name();
    // A Save As that fails leaves everything as it was: the campaign (its
    // name, stamps and whatever the steps below set), the title, the file
    // name, the Save state and the campaigns folder, where a campaign folder
    // it made goes again.
    const model::JournalState before = model::JournalState::keep(document_.journal());
    const std::string new_folder = files_.files().folders.campaign_folder(*chosen);
    const std::string new_folder_path = new_folder.substr(0, new_folder.size() - 1);
    // Only what this Save As made goes again: a folder it made, or what it
    // added to a folder that was there. Whatever stood there before (a
    // folder and its files, a file, a link) is the designer's.
    namespace fs = std::filesystem;
    const fs::path new_folder_host(support::host_path(new_folder_path));
    std::error_code ignored;
    const fs::file_status status_before = fs::symlink_status(new_folder_host, ignored);
    const std::set<fs::path> entries_before = entries_under(new_folder_host);
    auto undo_save_as = [&] {
        before.restore();
        const bool folder_now = fs::is_directory(fs::symlink_status(new_folder_host, ignored));
        if (folder_now && !fs::exists(status_before)) {
            fs::remove_all(new_folder_host, ignored);
        } else if (folder_now && fs::is_directory(status_before)) {
            for (const fs::path& entry : entries_under(new_folder_host))
                if (!entries_before.count(entry)) fs::remove_all(entry, ignored);
        }
        document_.set_file_name(old_file_name);
        prompts_.change_cursor_to_default();
    };
    if (!campaign_files::set_campaign_file_directory_structure(files_.files(), *campaign(), *chosen, old_file_name)) {
        undo_save_as();
        return;
    }
    const bool name_changed = *chosen != old_file_name;
    document_.set_file_name(*chosen);
    if (!reload_scripts(true)) {
        undo_save_as();
        return;
    }
    const bool finished = finished_for_store([&] {
        engine::GAME& game = *document_.game();
        campaign_files::randomize_full_tile_sprite_indexes(game, game.map_width(), game.map_height());
        game.calculate_land_connection_map_with_full_mobilization();
        game.calculate_naval_connection_map_without_blocking_tiles_and_ports();
        game.set_land_connection_map(game.land_connection_map_with_full_mobilization());
        game.set_naval_connection_map(game.naval_connection_map_without_blocking_tiles_and_ports());
        repair_after(campaign_files::EditKind::store, game, three_d_units());
        game.calculate_initial_axis_resource_strength();
        game.calculate_initial_allied_resource_strength();
        campaign()->set_name(without_extension(display_name(document_.file_name())));
        campaign()->set_c(true);
        document::handle_convoy_event_lists(game);
    });
    // A new name redraws below, with its own sheets.
    if (finished && !name_changed) viewport_.redraw_all();
    if (!finished || !store()) {
        // Nothing was written under the new name: the campaign keeps its old
        // one, and the title never showed the name that failed.
        undo_save_as();
        viewport_.redraw_all();
        return;
    }
    bars_.set_title_text(document_.file_name());
    prompts_.set_status_text("");
    if (name_changed) {
        prompts_.set_status_text(prompts_.localized_text("#UPDATING="));
        files_.reset_customizations();
        files_.set_customizations(files_.files().folders.campaign_folder(document_.file_name()));
        viewport_.refresh_surfaces();
        viewport_.redraw_all();
        prompts_.set_status_text("");
    }
    prompts_.change_cursor_to_default();
}

void CampaignCommands::follow_map_size() {
    const model::Ref<model::CAMPAIGN> campaign = this->campaign();
    if (!campaign || !campaign->tile_map()) return;
    viewport_.set_map_size(campaign->tile_map()->width(), campaign->tile_map()->height());
    document_.follow_map_size();
}

void CampaignCommands::undo() {
    prompts_.change_cursot_to_wait();
    // The window hears from the document that anything may have changed.
    document_.undo();
    prompts_.change_cursor_to_default();
}

void CampaignCommands::redo() {
    prompts_.change_cursot_to_wait();
    document_.redo();
    prompts_.change_cursor_to_default();
}

void CampaignCommands::on_left_button_up() { document_.commit_pending_edit(); }

}  // namespace editing
