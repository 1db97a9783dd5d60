// Every #include of the editor's sources keeps to the layer table
// (src/layers.txt): a folder includes only itself, the folders its row
// names and theirs. Qt headers appear only in the Qt backend and the
// program's entry point. The build enforces the same table through each
// library's include folders; this test names every offending line at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Supplied by the build as a compile definition; every path the test reads or reports is taken
// relative to it.
const fs::path root = HARKMOOR_SOURCE_ROOT;

using Layers = std::map<std::string, std::set<std::string>>;

// Each folder with the folders it may include: itself and the closure of its
// row.
Layers read_layers(const std::string& text, std::vector<std::string>* order = nullptr) {
    // Rows must come from the bottom layer up. Each name on a row must already have its own row,
    // and its closure is merged in, so transitivity needs no recursion. For example, "render:
    // engine" gets {render, engine, model, support}.
    Layers closure;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines, lines starting with # and lines with no colon are skipped.
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string folder = line.substr(0, colon);
        std::set<std::string> allowed{folder};
        std::istringstream deps(line.substr(colon + 1));
        std::string dep;
        while (deps >> dep) {
            const auto below = closure.find(dep);
            // A forward or self name throws. This is how a cycle is refused, because the first row
            // of any cycle must name a layer that has no row yet.
            if (below == closure.end()) throw std::runtime_error(folder + " names " + dep + ", not a layer below it");
            allowed.insert(below->second.begin(), below->second.end());
        }
        // A second row for the same folder replaces the first.
        closure[folder] = allowed;
        if (order) order->push_back(folder);
    }
    return closure;
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened gives empty text, so it reports no includes.
    out << in.rdbuf();
    return out.str();
}

struct Include {
    std::string text;  // as written between the quotes or brackets
    bool angled = false;
    int line = 0;
};

std::vector<Include> includes_of(const std::string& source) {
    // Only a directive at the start of a line matches. Group 1 is the opening delimiter, and group
    // 2 is the text up to the first closing quote or bracket.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<Include> found;
    std::istringstream in(source);
    std::string line;
    // Line numbers count from 1, to match the report's "file:line".
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (std::regex_search(line, m, directive)) found.push_back({m[2], m[1] == "<", number});
    }
    return found;
}

bool is_source(const fs::path& p) {
    const auto e = p.extension();
    return e == ".cpp" || e == ".hpp" || e == ".h";
}

bool is_qt_header(const Include& i) {
    // Any angled include counts as Qt if it starts with Q, for example <QWidget>, starts with qt,
    // or has a /Q path part, for example <QtCore/QString>.
    return i.angled && (i.text.rfind("Q", 0) == 0 || i.text.rfind("qt", 0) == 0 || i.text.find("/Q") != std::string::npos);
}

// The offending lines of one file, as "file:line: text".
std::vector<std::string> check_file(const fs::path& file, const std::string& relative, const std::string& layer,
                                    const Layers& layers, const std::set<std::string>& tool_folders) {
    std::vector<std::string> wrong;
    const std::set<std::string>& allowed = layers.at(layer);
    const bool qt_allowed = relative.rfind("src/platform/qt/", 0) == 0 || relative == "src/main.cpp";
    for (const Include& i : includes_of(read(file))) {
        const std::string where = relative + ":" + std::to_string(i.line) + ": " + i.text;
        // Qt is tested before the angled skip below, because Qt headers are angled too.
        if (is_qt_header(i)) {
            if (!qt_allowed) wrong.push_back(where + " (Qt outside the Qt backend)");
            continue;
        }
        // Every other angled include is a system or library header and is not checked.
        if (i.angled) continue;
        const auto slash = i.text.find('/');
        if (slash == std::string::npos) continue;  // a header beside the file
        const std::string folder = i.text.substr(0, slash);
        // A tools file may include a folder under tools/ as if it were a layer.
        if (layer == "tools" && tool_folders.count(folder)) continue;
        // A folder in the table but outside this layer's closure is forbidden; a folder not in the
        // table at all is reported as no such layer.
        if (layers.count(folder) && !allowed.count(folder))
            wrong.push_back(where + " (" + layer + " may not include " + folder + ")");
        else if (!layers.count(folder) && !(layer == "tools" && tool_folders.count(folder)))
            wrong.push_back(where + " (no such layer)");
    }
    return wrong;
}

}  // namespace

TEST(Layering, TheTableReadsAsAClosureAndRefusesAnUpwardName) {
    std::vector<std::string> order;
    const Layers l = read_layers("# comment\nsupport:\nmodel: support\nengine: model\nrender: engine\n", &order);
    EXPECT_EQ(order, (std::vector<std::string>{"support", "model", "engine", "render"}));
    EXPECT_EQ(l.at("render"), (std::set<std::string>{"render", "engine", "model", "support"}));
    EXPECT_EQ(l.at("support"), (std::set<std::string>{"support"}));
    // The first row names engine before engine has a row, so the cycle is refused.
    EXPECT_THROW(read_layers("model: engine\nengine: model\n"), std::runtime_error);
}

TEST(Layering, TheCheckNamesEachForbiddenInclude) {
    const Layers l = read_layers("support:\nmodel: support\nshell: model\nrender: model\ntools: model\n");
    const fs::path scratch = fs::temp_directory_path() / "harkmoor_layering_test.cpp";
    std::ofstream(scratch) << "#include <vector>\n#include \"model/a.hpp\"\n#include \"shell/main_window.hpp\"\n"
                              "#include <QWidget>\n#include \"local.hpp\"\n#include \"common/x.hpp\"\n";
    const auto render = check_file(scratch, "src/render/x.cpp", "render", l, {"common"});
    ASSERT_EQ(render.size(), 3u);
    EXPECT_EQ(render[0], "src/render/x.cpp:3: shell/main_window.hpp (render may not include shell)");
    EXPECT_EQ(render[1], "src/render/x.cpp:4: QWidget (Qt outside the Qt backend)");
    EXPECT_EQ(render[2], "src/render/x.cpp:6: common/x.hpp (no such layer)");
    EXPECT_EQ(check_file(scratch, "tools/x.cpp", "tools", l, {"common"}).size(), 2u) << "tools: shell and Qt";
    fs::remove(scratch);
}

TEST(Layering, EveryIncludeOfTheSourcesKeepsToTheTable) {
    const Layers layers = read_layers(read(root / "src" / "layers.txt"));
    ASSERT_TRUE(layers.count("tools"));

    std::set<std::string> tool_folders;
    // Each subfolder of tools/ is a tool folder.
    for (const auto& e : fs::directory_iterator(root / "tools"))
        if (e.is_directory()) tool_folders.insert(e.path().filename().string());

    std::vector<std::string> wrong;
    std::size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(root / "src")) {
        if (!e.is_regular_file() || !is_source(e.path())) continue;
        const std::string relative = fs::relative(e.path(), root).generic_string();
        const fs::path inside = fs::relative(e.path(), root / "src");
        // A file's layer is the first path part below src/.
        std::string layer = inside.begin()->string();
        if (layer == "main.cpp") {
            // The entry point joins every layer and starts the Qt backend.
            layer = "editing";
        } else if (!layers.count(layer)) {
            // A file in an unknown folder is reported once, and its includes are not checked.
            wrong.push_back(relative + " (a folder that is no layer)");
            continue;
        }
        for (auto& w : check_file(e.path(), relative, layer, layers, tool_folders)) wrong.push_back(w);
        ++files;
    }
    for (const auto& e : fs::recursive_directory_iterator(root / "tools")) {
        if (!e.is_regular_file() || !is_source(e.path())) continue;
        const std::string relative = fs::relative(e.path(), root).generic_string();
        for (auto& w : check_file(e.path(), relative, "tools", layers, tool_folders)) wrong.push_back(w);
        ++files;
    }
    // This guards against a wrong root: finding no files would otherwise pass with nothing
    // checked.
    EXPECT_GT(files, 100u) << "the sources were not found under " << root;
    std::string report;
    for (const auto& w : wrong) report += w + "\n";
    // Every offending line from every file goes into one report, not just the first.
    EXPECT_TRUE(wrong.empty()) << report;
}
