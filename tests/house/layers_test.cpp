// The layers of src/ (src/layers.txt, described in docs/design.md): a file includes its own
// library and the libraries of lower levels only, and only the backend sees SDL and cairo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "layer_rules.h"

namespace fs = std::filesystem;

namespace ks::house {
namespace {

LayerTable ShippedTable() {
    std::string error;
    LayerTable table = ReadLayerTable(fs::path(KS_SOURCE_DIR) / "src/layers.txt", error);
    // EXPECT, since ASSERT returns without a value and so cannot stand in a function that returns
    // a table.
    EXPECT_EQ(error, "");
    return table;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(Layers, EveryIncludeOfTheTreeKeepsToTheTable) {
    const LayerTable table = ShippedTable();
    // With an empty table each source file would be reported as lying in no folder, which would
    // hide the real cause.
    ASSERT_FALSE(table.libraries.empty());
    const auto violations = IncludeViolations(fs::path(KS_SOURCE_DIR) / "src", table);
    EXPECT_TRUE(violations.empty()) << "see docs/design.md for the layers:\n" << Joined(violations);
}

TEST(Layers, TheTableNamesEachFolderOnce) {
    const LayerTable table = ShippedTable();
    // These pointers lead into `table`, so it has to be a named local that outlives them.
    const LayerLibrary* maingame = table.LibraryOf("maingame");
    const LayerLibrary* records = table.LibraryOf("maingame/records");
    const LayerLibrary* sdl = table.LibraryOf("engine/sdl");
    const LayerLibrary* headless = table.LibraryOf("engine/headless");
    // Stops here on a missing folder, as the lines below dereference all four.
    ASSERT_TRUE(maingame && records && sdl && headless);
    EXPECT_EQ(maingame->name, "maingame");
    EXPECT_EQ(records->name, "records");
    EXPECT_LT(records->level, maingame->level);
    EXPECT_TRUE(sdl->backend);
    EXPECT_EQ(headless->name, "engine");
    EXPECT_EQ(table.LibraryOf("castles/screen")->name, "castle_screen");
    EXPECT_EQ(table.LibraryOf("nowhere"), nullptr);
}

// A small tree with the table's shape, and includes planted in it.
class PlantedTree : public ::testing::Test {
  protected:
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("ks-layers-" + std::to_string(::getpid()));
    void SetUp() override {
        // Clears what a run that ended before TearDown may have left under the same id.
        fs::remove_all(root);
        for (const char* dir : {"engine/sdl", "ui", "profile/records", "maingame", "map", "app"})
            fs::create_directories(root / dir);
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the tree is checked. It creates no folders: SetUp must have made them.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(root / file) << text;
    }
};

TEST_F(PlantedTree, EachKindOfFaultIsFoundWithItsLine) {
    // The shipped table judges the planted tree, so moving a library to another level there can
    // change the results expected here.
    const LayerTable table = ShippedTable();
    // engine/node.h is never planted: only the include line is read, and the header need not
    // exist.
    Write("ui/button.h", "#pragma once\n#include \"engine/node.h\"\n");
    Write("maingame/board.cpp", "#include \"ui/button.h\"\n#include \"profile/records/p.h\"\n");
    Write("app/app.cpp", "#include \"engine/sdl/sdl_backend.h\"\n#include <vector>\n");
    Write("engine/sdl/sdl_backend.cpp", "#include <SDL.h>\n#include <cairo.h>\n");
    // The clean tree comes first, to show that the five faults below stem from the files planted
    // after it.
    EXPECT_TRUE(IncludeViolations(root, table).empty());

    Write("ui/pop_up.cpp", "// fine\n#include \"maingame/board.h\"\n");  // upward
    Write("map/map.cpp", "#include \"maingame/board.h\"\n");             // a screen uses a screen
    Write("maingame/art.cpp", "#include <cairo/cairo.h>\n");             // drawing library
    Write("profile/sdl_use.cpp", "#include \"engine/sdl/sdl_backend.h\"\n");  // the backend
    Write("app/main.cpp", "#include <SDL.h>\n");  // even the app reaches SDL through it
    const auto v = IncludeViolations(root, table);
    // The indexes below need five entries. They come sorted by path: app, maingame, map, profile,
    // ui.
    ASSERT_EQ(v.size(), 5u) << Joined(v);
    EXPECT_NE(v[0].find("app/main.cpp:1: includes SDL.h outside the backend"), std::string::npos);
    EXPECT_NE(v[1].find("maingame/art.cpp:1: includes cairo/cairo.h outside the backend"),
              std::string::npos);
    EXPECT_NE(v[2].find("map/map.cpp:1: includes maingame/board.h"), std::string::npos);
    EXPECT_NE(v[3].find("profile/sdl_use.cpp:1"), std::string::npos);
    EXPECT_NE(v[4].find("ui/pop_up.cpp:2: includes maingame/board.h (library maingame"),
              std::string::npos);
}

}  // namespace
}  // namespace ks::house
