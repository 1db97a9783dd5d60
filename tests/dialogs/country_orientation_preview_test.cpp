// The country data dialog's orientation preview, drawn from small sheets
// whose cells each carry their own colour, so a pixel tells which cell of
// which sheet was drawn where.
#include "dialogs/country/country_data_dialog.hpp"
#include "fixture.hpp"
#include "platform/cursor.hpp"
#include "render/window_surfaces.hpp"

namespace dialogs_test {
namespace {

using D = dialogs::COUNTRY_DATA_DIALOG;
using namespace platform;

// Every pixel of a cell outside its coloured block takes this key colour, so a point read from the
// preview that is not in any block never carries a cell's colour.
constexpr std::uint32_t key = 0xFF00FF;
// Cell i of a sheet: the key around a block of the cell's colour.
std::uint32_t unit_colour(std::int32_t i, bool mirrored) { return 0x010000u * (mirrored ? 2 : 1) + std::uint32_t(i); }
// A cell's colour puts its index in the low bits of a unit colour (unit_colour(91, false) is
// 0x01005B, mirrored 0x02xxxx) and in the middle byte of a flag colour (flag_colour(13, false) is
// 0x000D20, mirrored ends in 0x30), so unit and flag colours never meet for the indices used here.
std::uint32_t flag_colour(std::int32_t i, bool mirrored) { return 0x000100u * std::uint32_t(i) + (mirrored ? 0x30 : 0x20); }

// Window surfaces backed by a 1024 by 768 display, with unit and flag sheets built in both
// orientations; every other query gets a fixed answer so the dialog can draw without a real
// window.
class Sheets : public render::WindowSurfaces {
public:
    // display is declared before screen and so is built first, which the device context on its
    // buffer needs.
    Sheets() : display(1024, 768, 32), screen(DeviceContext::on_buffer(display.buffer())) {
        // dd_ must exist before sheet() runs, since each sheet is created through it.
        dd_ = std::make_shared<DirectDraw>(display);
        // Unit sheets are 45 columns by 8 rows of 77 by 71 cells with their block from (20, 20) to
        // (57, 50); flag sheets are 5 by 13 cells of 37 by 36 with their block from (5, 5) to (35,
        // 30).
        for (bool m : {false, true}) {
            (m ? unit_mirrored_surface_ : unit_surface_) = sheet(45, 8, 77, 71, m, unit_colour, {20, 20, 57, 50});
            (m ? three_d_flag_mirrored_surface_ : three_d_flag_surface_) = sheet(5, 13, 37, 36, m, flag_colour, {5, 5, 35, 30});
        }
        // The first two sizes are the whole unit sheet (3465 by 568) and the last two one cell,
        // matching the surfaces built above.
        unit_sprite_array_ = model::SPRITE_ARRAY::make(45 * 77, 8 * 71, 77, 71);
        // The flag sheet is 185 by 468 pixels in 37 by 36 cells.
        three_d_flag_sprite_array_ = model::SPRITE_ARRAY::make(5 * 37, 13 * 36, 37, 36);
    }
    // Surfaces are given back in the destructor body, while display is still alive.
    ~Sheets() override { release_surfaces(); }

    Display display;
    std::unique_ptr<DeviceContext> screen;
    // Reported by die_error_raised; it stays false unless a test sets it.
    bool die = false;

protected:
    // Cells are numbered from 1 row by row, so the cell at row r and column c gets r * columns + c
    // + 1: in the 45-column unit sheet cell 91 is row 2, column 0, and 135 is row 2, column 44.
    SurfaceRef sheet(int columns, int rows, int w, int h, bool mirrored, std::uint32_t (*colour)(std::int32_t, bool),
                     Rect block) {
        // An off-screen surface of columns * w by rows * h pixels.
        SurfaceRef s = dd_->create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, columns * w, rows * h, DDSCAPS_OFFSCREENPLAIN});
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // The block is half open: left and top are inside, right and bottom are
                        // not, so a unit block is 37 by 30 pixels.
                        const bool inside = x >= block.left && x < block.right && y >= block.top && y < block.bottom;
                        s->pixels().set_pixel(c * w + x, r * h + y, inside ? colour(r * columns + c + 1, mirrored) : key);
                    }
        return s;
    }
    // The overrides below give fixed answers or do nothing; only client_dc and die_error_raised
    // depend on this object's state.
    bool video_acceleration() const override { return false; }
    std::int32_t main_window_width() const override { return 640; }
    std::int32_t main_window_height() const override { return 480; }
    Rect game_rect() const override { return {0, 0, 640, 480}; }
    bool initialized() const override { return true; }
    std::uintptr_t window_handle() const override { return 7; }
    std::string execution_path() const override { return "/nonexistent/"; }
    std::string bitmap_path(const std::string& name) const override { return name; }
    bool menu_item_checked(int) const override { return true; }
    DeviceContext& client_dc() override { return *screen; }
    std::int32_t mini_map_pixel_width() const override { return 66; }
    std::int32_t mini_map_pixel_height() const override { return 64; }
    void log_fatal_error(const std::string&, const std::string&, support::FailureKind) override {}
    void log_error(const std::string&, const std::string&) override {}
    bool window_visible() const override { return true; }
    bool die_error_raised() const override { return die; }
    void draw_black_map_box_to_screen() override {}
    void draw_map_to_screen() override {}
    void draw_current_sprite(const model::GAME_OBJECT*) override {}
    void draw_sprite_array_box_to_screen() override {}
    void draw_sprite_array() override {}
    std::int32_t palette_scroll_position() const override { return 0; }
    model::GAME_OBJECT* last_sprite_selected() const override { return nullptr; }
    void draw_map_position_text_to_screen(std::int32_t, std::int32_t) override {}
    Point last_map_position() const override { return {0, 0}; }
};

// The unit sheets handed to the dialog; it records each show_three_d_units argument and counts
// restorations together with the cursor current at each.
class Role : public dialogs::UnitSheets {
public:
    render::WindowSurfaces* surfaces() override { return &sheets; }
    bool die_error_raised() const override { return false; }
    void show_three_d_units(bool on) override { styles.push_back(on); }
    // Usable exactly when the sheets' DirectDraw answers DD_OK to the cooperative level test.
    bool cooperative_level_usable() override { return sheets.dd()->test_cooperative_level() == platform::DD_OK; }
    bool lost_surfaces() override { return sheets.lost_surfaces(); }
    void restore_lost_surfaces() override {
        ++restored;
        // Records the system id of the cursor shown during the restore, so a test can tell which
        // cursor the dialog set around it.
        cursor_at_restore = platform::current_cursor().system_id();
    }
    void reset_map_surface_data() override {}

    Sheets sheets;
    // Each argument of show_three_d_units, in call order.
    std::vector<bool> styles;
    int restored = 0;
    // Stays -1 until the first restoration.
    int cursor_at_restore = -1;
};

class PreviewTest : public DialogTest {
protected:
    PreviewTest() {
        // The dialog takes its sheets from the editor context, so this must be set before any
        // dialog opens.
        editor.context.unit_sheets = &role;
        // Starting with 3-D units checked means opening and closing the dialog calls
        // show_three_d_units not at all, as the last test shows.
        editor.checked.insert(texts::command::three_d_units);
    }
    // The colour at a point of the preview, relative to its corner.
    static std::uint32_t at(D& d, int x, int y) {
        // The check ties the picture's left edge to preview_origin, so x and y are relative to the
        // preview's corner.
        const auto& picture = d.control<Picture>(D::preview_picture);
        EXPECT_EQ(picture.rect().left, d.preview_origin().x);
        // Only the low 24 bits are compared; the top byte is masked off.
        return picture.image().pixel(x, y) & 0xFFFFFF;
    }
    Role role;
};

// Expected numbers are 1-based cells of the sheets: unit cell 91 is row 2, column 0, and its
// mirrored 135 is column 44 of that row; a mirrored flag takes the cell at the mirror column of
// the same 5-column row, so 12 (column 1) gives 14 (column 3), 15 gives 11, 65 gives 61, and the
// middle 13 stays.
TEST(PreviewCells, CellsOfMajorsMinorsAndMirroredFlags) {
    EXPECT_EQ(D::unit_cell(3, 2, false), 91);
    EXPECT_EQ(D::unit_cell(3, 2, true), 135);
    EXPECT_EQ(D::unit_cell(1, 0, false), 1);
    EXPECT_EQ(D::unit_cell(20, 1, false), 316);
    EXPECT_EQ(D::unit_cell(20, 1, true), 360);
    EXPECT_EQ(D::unit_cell(20, 0, false), 271);
    EXPECT_EQ(D::unit_cell(20, 2, true), 315);
    EXPECT_EQ(D::flag_cell(13, false), 13);
    EXPECT_EQ(D::flag_cell(13, true), 13);
    EXPECT_EQ(D::flag_cell(12, true), 14);
    EXPECT_EQ(D::flag_cell(15, true), 11);
    EXPECT_EQ(D::flag_cell(65, true), 61);
}

TEST_F(PreviewTest, DrawsTheCounterAndForAMinorItsFlagMirroredOrNot) {
    // Country 13's alignment is set before any row runs.
    country(campaign(), 13).set_alignment(1);
    struct Row {
        std::int32_t id;
        bool mirrored;
        std::uint32_t counter;
        std::optional<std::pair<int, std::uint32_t>> flag;  // x within the preview, colour
    };
    // Counters and flags are the cells PreviewCells expects; the flag's x is where the test
    // expects its left edge (6, or 34 when mirrored) plus an offset inside its block.
    const std::vector<Row> rows = {
        {3, false, unit_colour(91, false), std::nullopt},
        {3, true, unit_colour(135, true), std::nullopt},
        {13, false, unit_colour(316, false), std::pair{6 + 10, flag_colour(13, false)}},
        {12, true, unit_colour(315, true), std::pair{34 + 30, flag_colour(14, true)}},
    };
    // Each pass sets the orientation, queues the pick and the look, then opens the dialog, which
    // runs them and the queued OK.
    for (const Row& row : rows) {
        country(campaign(), row.id).set_mirrored_units(row.mirrored);
        // Countries up to 6 sit at row id - 1 and later ones at id - 2, so the list has no row for
        // id 7; id 13 is row 11.
        driver.pick(D::country_list, row.id <= 6 ? row.id - 1 : row.id - 2).then([&](Dialog& dialog) {
            auto& d = static_cast<D&>(dialog);
            // (38, 35) lies inside the counter's block.
            EXPECT_EQ(at(d, 38, 35), row.counter) << row.id;
            // Without a flag, (10, 10) shows the dialog's background.
            if (row.flag) EXPECT_EQ(at(d, row.flag->first, 10), row.flag->second) << row.id;
            else EXPECT_EQ(at(d, 10, 10), d.background() & 0xFFFFFF) << row.id;
        });
        driver.press_ok();
        driver.open(cmd::edit_country_data);
    }
}

TEST_F(PreviewTest, SitsInItsFrameAndFollowsMirrored) {
    driver.pick(D::country_list, 2).then([&](Dialog& dialog) {
        auto& d = static_cast<D&>(dialog);
        // Control 1904 is the frame the preview is placed in.
        const Rect frame = d.control<Control>(1904).rect();
        EXPECT_EQ(d.preview_origin(), (Point{frame.left + 88, frame.top + 17})) << "fixed pixels in its frame";
        EXPECT_EQ(frame.left, 321) << "the template's font";
        // The whole preview (77 by 71 pixels) lies within the frame.
        EXPECT_TRUE(frame.right > frame.left + 88 + 77 && frame.bottom > frame.top + 17 + 71);
        EXPECT_EQ(at(d, 38, 35), unit_colour(91, false));
        // The click writes the country's mirrored flag at once and redraws the preview with the
        // mirrored cell.
        d.control<CheckBox>(D::mirrored_check).user_click();
        EXPECT_TRUE(country(campaign(), 3).mirrored_units());
        EXPECT_EQ(at(d, 38, 35), unit_colour(135, true));
    });
    driver.press_ok();
    driver.open(cmd::edit_country_data);
}

TEST_F(PreviewTest, LostSurfacesShowTheBackgroundUntilRestored) {
    // The unit sheet is lost before the dialog opens, so its first drawing has nothing to show.
    role.sheets.unit_surface()->force_lost();
    driver.then([&](Dialog& dialog) {
        auto& d = static_cast<D&>(dialog);
        // Where the counter would be, the background shows.
        EXPECT_EQ(at(d, 38, 35), d.background() & 0xFFFFFF);
        const int before = role.restored;
        // A distinct cursor is set first, so the checks can see what the tick leaves behind.
        platform::set_cursor(platform::Cursor::system(platform::system_cursor::no));
        static_cast<Window&>(d).on_timer(1);
        EXPECT_EQ(role.restored, before + 1) << "each tick restores what is lost";
        EXPECT_EQ(role.cursor_at_restore, platform::system_cursor::wait) << "the wait cursor while restoring";
        EXPECT_EQ(platform::current_cursor().system_id(), platform::system_cursor::arrow);
        // After restoring, the dialog asks to be painted again.
        EXPECT_TRUE(d.needs_paint());
        static_cast<Window&>(d).on_timer(2);
        EXPECT_EQ(role.restored, before + 1) << "only timer 1 checks";
    });
    driver.press_ok();
    driver.open(cmd::edit_country_data);
}

TEST_F(PreviewTest, MilitarySymbolsComeBackOnClose) {
    // Unchecked 3-D units: opening shows them (true) and closing turns them back (false).
    editor.checked.erase(texts::command::three_d_units);
    driver.press_escape();
    driver.open(cmd::edit_country_data);
    EXPECT_EQ(role.styles, (std::vector<bool>{true, false}));
    // With 3-D units checked, closing by the box calls nothing.
    editor.checked.insert(texts::command::three_d_units);
    role.styles.clear();
    driver.close_box();
    driver.open(cmd::edit_country_data);
    EXPECT_TRUE(role.styles.empty()) << "3-D units were shown already";
}

}  // namespace
}  // namespace dialogs_test
