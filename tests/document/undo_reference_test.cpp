// The undo history and the last saved state against the design they replace:
// whole deep copies of the campaign, kept here as the reference. A fixed seed
// draws a long sequence of edits, undos, redos and new edits; after every
// operation the open campaign must be deep-equal to the reference's, the
// lists must agree, and the journal's answers must be those of comparing
// with copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "document/saved_state.hpp"
#include "document/undo_history.hpp"
#include "editing/fixture.hpp"
#include "model/deep.hpp"
#include "model/journal.hpp"
#include "reach_table.hpp"
#include "seed_sweep.hpp"

using namespace editing_test;
using document::SavedState;
using document::UndoHistory;

namespace {

// The undo history as whole copies (the rules of the history, with a copy
// of the campaign at every point).
class CopyHistory {
public:
    void set_undo_point(const Ref<CAMPAIGN>& c) {
        if (undo_.size() != point_) cut_after(point_);
        if (redo_.size() < undo_.size()) set_redo_point(c);
        if (undo_.size() >= UndoHistory::limit) {
            undo_.erase(undo_.begin());
            if (!redo_.empty()) redo_.erase(redo_.begin());
            if (point_ > 0) --point_;
        }
        undo_.push_back(deep_copy(c));
        point_ = undo_.size();
    }
    void set_redo_point(const Ref<CAMPAIGN>& c) { redo_.push_back(deep_copy(c)); }
    bool redo_point_pending() const { return undo_.size() > redo_.size(); }
    Ref<CAMPAIGN> undo_edit() {
        if (undo_.empty() || point_ == 0 || point_ > undo_.size()) return {};
        return deep_copy(undo_[--point_]);
    }
    Ref<CAMPAIGN> redo_edit() {
        if (redo_.empty() || point_ + 1 > redo_.size()) return {};
        return deep_copy(redo_[point_++]);
    }
    void clear() {
        undo_.clear();
        redo_.clear();
        point_ = 0;
    }
    std::size_t point() const { return point_; }
    std::size_t undo_count() const { return undo_.size(); }
    std::size_t redo_count() const { return redo_.size(); }

private:
    void cut_after(std::size_t p) {
        if (undo_.size() > p) undo_.resize(p);
        if (redo_.size() > p) redo_.resize(p);
    }
    std::vector<Ref<CAMPAIGN>> undo_, redo_;
    std::size_t point_ = 0;
};

constexpr std::int32_t map_w = 6, map_h = 5;

// The kinds of change an edit is made of.
enum Kind {
    tile_field,
    tile_replaced,
    tile_shared,
    river_cell,
    weather_step,
    list_extend,
    list_insert,
    list_remove,
    list_put,
    list_wipe,
    list_compare_mode,
    array_put,
    array_widened,
    name,
    fresh_then_changed,
    through_items,
    river_resized,
    detached_changed,
    kinds
};

const char* const kind_names[kinds] = {
    "tile field",       "tile replaced",     "tile shared",        "river cell",     "weather step",
    "list extended",    "list inserted",     "list removed",       "list put",       "list wiped",
    "list compare mode", "array put",        "array widened",      "name",           "fresh tile changed",
    "through the items", "river map resized", "detached tile changed"};

// What the history is asked to do, besides the changes.
const char* const operation_names[] = {"whole edit",   "press with changes",   "release",          "undo",
                                       "redo",         "changes outside a point", "history emptied", "redo point of its own"};

// Kinds whose answers for Save enabling are those of a deep comparison:
// they change objects that stay in the campaign.
bool keeps_objects(int kind) {
    switch (kind) {
        case tile_field:
        case weather_step:
        case list_extend:
        case list_insert:
        case list_remove:
        case list_put:
        case list_wipe:
        case list_compare_mode:
        case array_put:
        case array_widened:
        case name:
            return true;
        default:
            return false;
    }
}

// One change, drawn once and made on both campaigns alike.
struct Change {
    int kind = 0;
    std::int32_t a = 0, b = 0, c = 0, d = 0;
};

// What one side remembers between changes: the tile a replacement took out.
struct Side {
    Ref<TILE> taken_out;
};

// Makes the change; answers whether it changed a tile taken out of the
// campaign (the one change whose effect lies outside it).
bool make_change(const Ref<CAMPAIGN>& c, Side& side, const Change& ch) {
    const std::int32_t x = ch.a % map_w, y = ch.b % map_h;
    const std::int32_t country = 1 + ch.c % 4;
    const auto& list = capitals(c, country);
    switch (ch.kind) {
        case tile_field:
            if (ch.d % 3 == 0)
                tile(c, x, y).set_country_id(ch.c % 3);
            else if (ch.d % 3 == 1)
                tile(c, x, y).set_control_id(ch.c % 3);
            else
                tile(c, x, y).set_edge_id(ch.c % 5);
            break;
        case tile_replaced:
            side.taken_out = ref_cast<TILE>(c->tile_map()->item_at(x, y));
            c->tile_map()->put_at(new_tile(ch.c % 3), x, y);
            break;
        case tile_shared:
            c->tile_map()->put_at(c->tile_map()->item_at(ch.c % map_w, ch.d % map_h), x, y);
            break;
        case river_cell: {
            const auto& river = c->river_map();
            if (!river->valid(x, y)) break;
            if (ch.d % 2 == 0) {
                river->put_at(Ref<GAME_OBJECT>{}, x, y);
            } else {
                auto t = make_ref<TERRAIN>();
                t->set_id(ch.c % 4);
                river->put_at(t, x, y);
            }
            break;
        }
        case weather_step:
            // One step of the weather tool: a zone for a row of tiles.
            for (std::int32_t k = 0; k <= ch.c % 3; ++k) c->weather_map()->put_at(ch.d % 3, (x + k) % map_w, y);
            break;
        case list_extend:
            list->extend(MAP_POSITION::make(x, y));
            break;
        case list_insert:
            if (ch.d % 2 == 0)
                list->put_front(MAP_POSITION::make(x, y));
            else
                list->insert_at(MAP_POSITION::make(x, y), 1 + ch.a % (list->count() + 1));
            break;
        case list_remove:
            if (list->is_empty()) break;
            if (ch.d % 2 == 0) {
                list->remove_i_th(1 + ch.a % list->count());
            } else {
                list->go_i_th(1 + ch.a % list->count());
                list->remove();
            }
            break;
        case list_put:
            if (!list->is_empty()) list->put_i_th(MAP_POSITION::make(x, y), 1 + ch.a % list->count());
            break;
        case list_wipe:
            list->wipe_out();
            break;
        case list_compare_mode:
            if (ch.d % 2 == 0)
                list->compare_objects();
            else
                list->compare_references();
            break;
        case array_put:
            c->ai_script_stamp_array()->put(ch.c % 3, ch.a % 11);
            break;
        case array_widened:
            c->decision_variables_array()->force(ch.d % 4, -(ch.a % 3) - 1);
            break;
        case name:
            c->set_name("name " + std::to_string(ch.c % 3));
            break;
        case fresh_then_changed: {
            auto t = new_tile(0);
            c->tile_map()->put_at(t, x, y);
            t->set_control_id(ch.c % 3);
            break;
        }
        case through_items:
            if (ch.d % 2 == 0)
                c->weather_map()->items()[static_cast<std::size_t>(y * map_w + x)] = ch.c % 3;
            else
                c->tile_map()->items()[static_cast<std::size_t>(y * map_w + x)] = new_tile(ch.c % 3);
            break;
        case river_resized:
            c->river_map()->resize_map(map_w - ch.c % 2, map_h - ch.d % 2);
            break;
        case detached_changed:
            if (side.taken_out && side.taken_out->country_id() != ch.c % 3) {
                side.taken_out->set_country_id(ch.c % 3);
                return true;
            }
            break;
    }
    return false;
}

class Sequence {
public:
    // The reach table of one mode: every kind of change, or those to
    // objects that stay in the campaign.
    static harkmoor_test::ReachTable new_reach(bool only_kept_objects) {
        harkmoor_test::ReachTable reach(only_kept_objects ? "undo reference, kept objects" : "undo reference");
        reach.declare_all(operation_names);
        for (int kind = 0; kind < kinds; ++kind)
            if (!only_kept_objects || keeps_objects(kind)) reach.declare(kind_names[kind]);
        return reach;
    }

    Sequence(std::uint32_t seed, bool only_kept_objects, harkmoor_test::ReachTable& reach)
        : random_(seed), only_kept_(only_kept_objects), reach_(reach) {
        live_ = campaign_of(map_w, map_h);
        reference_ = deep_copy(live_);
        saved_.mark_saved(live_);
        saved_copy_ = deep_copy(reference_);
    }

    void step(int n) {
        SCOPED_TRACE("operation " + std::to_string(n));
        // Each operation took effect when it changed the campaign or the
        // history's lists, as the reference counts them.
        const std::size_t undo_before = copies_.undo_count(), redo_before = copies_.redo_count();
        const std::size_t point_before = copies_.point();
        const auto history_moved = [&] {
            return copies_.undo_count() != undo_before || copies_.redo_count() != redo_before ||
                   copies_.point() != point_before;
        };
        switch (draw(10)) {
            case 0:
            case 1:
            case 2:
                reach_.add("whole edit", whole_edit());
                break;
            case 3:
                // A press that changes the campaign; its release comes later.
                history_.set_undo_point(live_);
                copies_.set_undo_point(reference_);
                reach_.add("press with changes", changes(1 + draw(3)));
                break;
            case 4:
                // The release after a press.
                if (history_.redo_point_pending()) history_.set_redo_point(live_);
                if (copies_.redo_point_pending()) copies_.set_redo_point(reference_);
                reach_.add("release", history_moved());
                break;
            case 5:
            case 6: {
                const auto restored = history_.undo_edit();
                const auto expected = copies_.undo_edit();
                ASSERT_EQ(static_cast<bool>(restored), static_cast<bool>(expected));
                reach_.add("undo", expected && !deep_equal(expected, reference_));
                if (expected) {
                    ASSERT_EQ(restored.get(), live_.get()) << "undo works in the open campaign";
                    reference_ = expected;
                    forget_handles();
                }
                break;
            }
            case 7: {
                const auto restored = history_.redo_edit();
                const auto expected = copies_.redo_edit();
                ASSERT_EQ(static_cast<bool>(restored), static_cast<bool>(expected));
                reach_.add("redo", expected && !deep_equal(expected, reference_));
                if (expected) {
                    ASSERT_EQ(restored.get(), live_.get());
                    reference_ = expected;
                    forget_handles();
                }
                break;
            }
            case 8:
                // Changes outside any undo point.
                reach_.add("changes outside a point", changes(1));
                break;
            default:
                if (draw(6) == 0) {
                    // A command that empties the history.
                    history_.clear();
                    copies_.clear();
                    reach_.add("history emptied", history_moved());
                } else {
                    // A redo point of its own.
                    history_.set_redo_point(live_);
                    copies_.set_redo_point(reference_);
                    reach_.add("redo point of its own", history_moved());
                }
                break;
        }
        check();
    }

private:
    int draw(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

    void forget_handles() {
        live_side_ = {};
        reference_side_ = {};
    }

    Change draw_change() {
        Change ch;
        do {
            ch.kind = draw(kinds);
        } while (only_kept_ && !keeps_objects(ch.kind));
        ch.a = draw(64);
        ch.b = draw(64);
        ch.c = draw(64);
        ch.d = draw(64);
        return ch;
    }

    // Answers whether any of the changes changed the campaign (or a tile
    // taken out of it); each is counted by its kind.
    bool changes(int n) {
        bool any = false;
        for (int k = 0; k < n; ++k) {
            const Change ch = draw_change();
            // The journal tracks the open campaign from the start.
            model::JournalMark mark = model::JournalMark::open(journal_);
            const bool detached = make_change(live_, live_side_, ch);
            make_change(reference_, reference_side_, ch);
            const bool took = detached || mark.differs();
            reach_.add(kind_names[ch.kind], took);
            any = any || took;
        }
        return any;
    }

    // Undo point, changes, redo point; the questions of the stamp rules
    // asked of a mark taken before the changes and of copies.
    bool whole_edit() {
        history_.set_undo_point(live_);
        copies_.set_undo_point(reference_);
        model::JournalMark before = model::JournalMark::open(journal_);
        const auto copy = deep_copy(live_);
        const bool took = changes(1 + draw(4));
        EXPECT_EQ(before.changed(*live_->tile_map()), !deep_equal(copy->tile_map(), live_->tile_map()));
        EXPECT_EQ(before.changed(*live_, "weather_map"), !deep_equal(copy->weather_map(), live_->weather_map()));
        EXPECT_EQ(before.changed(*live_->country_array()), !deep_equal(copy->country_array(), live_->country_array()));
        EXPECT_EQ(before.changed(*live_), !deep_equal(copy, live_));
        history_.set_redo_point(live_);
        copies_.set_redo_point(reference_);
        return took;
    }

    void check() {
        ASSERT_TRUE(deep_equal(live_, reference_));
        EXPECT_EQ(history_.undo_point(), static_cast<std::int32_t>(copies_.point()));
        EXPECT_EQ(history_.undo_count(), copies_.undo_count());
        EXPECT_EQ(history_.redo_count(), copies_.redo_count());
        EXPECT_EQ(history_.redo_point_pending(), copies_.redo_point_pending());
        if (only_kept_) {
            EXPECT_EQ(saved_.unsaved_changes(live_), !deep_equal(reference_, saved_copy_));
        }
    }

    std::mt19937 random_;
    bool only_kept_;
    harkmoor_test::ReachTable& reach_;
    Ref<CAMPAIGN> live_, reference_, saved_copy_;
    model::ChangeJournal journal_;
    UndoHistory history_{journal_};
    CopyHistory copies_;
    SavedState saved_{journal_};
    Side live_side_, reference_side_;
};

}  // namespace

// Each run is a fixed seed's sequence of 125 steps: longer than the history
// keeps (so its budget cuts).
struct Run {
    const char* name;
    std::uint32_t every_kind_seed;
    std::uint32_t kept_objects_seed;
};
const Run runs[] = {{"A", 20240611u, 7u}, {"B", 1u, 2u}, {"C", 3u, 4u}, {"D", 31337u, 5u}};
constexpr int steps_per_run = 125;

// One seed's run of `steps_per_run` operations; its failures are the test's.
// The first failure in words, for the sweep; none when it met none.
std::optional<std::string> run_seed(std::uint32_t seed, bool only_kept_objects, harkmoor_test::ReachTable& reach) {
    return sweep_test::failures_of([&] {
        Sequence run(seed, only_kept_objects, reach);
        for (int n = 0; n < steps_per_run; ++n) {
            run.step(n);
            if (::testing::Test::HasFatalFailure()) return;
        }
    });
}

// The runs' seeds in one mode; every kind takes effect over them.
void over_the_runs(bool only_kept_objects) {
    harkmoor_test::ReachTable reach = Sequence::new_reach(only_kept_objects);
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        run_seed(only_kept_objects ? r.kept_objects_seed : r.every_kind_seed, only_kept_objects, reach);
    }
    std::cout << reach.table();
    EXPECT_EQ(reach.every_kind_took_effect(), "");
}

// Every kind of change, also to objects that left the campaign.
TEST(UndoAgainstCopies, EveryOperationLeavesTheCampaignACopyWouldGive) { over_the_runs(false); }

// Changes to objects that stay in the campaign: there the journal's answer
// is the deep comparison's.
TEST(UndoAgainstCopies, SaveEnablingAnswersAsAComparisonWithTheSavedCopy) { over_the_runs(true); }

// Seeds that once found a fault, each in the mode that found it, replayed
// whole: 990030 widened a list of chits to store a value equal to the new
// items' default, which recorded the list but left the campaign "saved".
TEST(UndoAgainstCopies, SeedsThatOnceFoundAFault) {
    struct Found {
        std::uint32_t seed;
        bool only_kept_objects;
    };
    for (const Found& f : {Found{990030u, true}}) {
        harkmoor_test::ReachTable reach = Sequence::new_reach(f.only_kept_objects);
        sweep_test::expect_no_difference(
            [&](std::uint32_t seed) { return run_seed(seed, f.only_kept_objects, reach); }, f.seed);
    }
}

// The long run's seeds (HARKMOOR_SWEEP_SEEDS=first:count), in both modes;
// every kind takes effect over them.
TEST(UndoAgainstCopies, SweptSeeds) {
    for (const bool only_kept_objects : {false, true}) {
        harkmoor_test::ReachTable reach = Sequence::new_reach(only_kept_objects);
        sweep_test::sweep(only_kept_objects ? "undo reference, kept objects" : "undo reference",
                          [&](std::uint32_t seed) { return run_seed(seed, only_kept_objects, reach); });
        if (IsSkipped()) return;
        std::cout << reach.table();
        EXPECT_EQ(reach.every_kind_took_effect(), "");
    }
}
