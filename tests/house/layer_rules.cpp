/*
 * Reads a table of libraries, levels and folders, and holds the #include lines of a source tree
 * against it. ReadLayerTable fills the table; IncludeViolations then walks the tree, asks
 * LibraryOf for the library of the source file and of each quoted header, and compares their
 * levels. Match scores folder entries for LibraryOf, so the deepest one wins. LibraryOf returns
 * pointers into the table, which must stay alive and unchanged while they are in use.
 */
#include "layer_rules.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace ks::house {

namespace {

// How much of `folder` a table entry covers: the entry's length, or -1 when it does not.
int Match(const std::string& entry, const std::string& folder) {
    // Stands for a records folder directly under a top folder. "maingame/records/old" gives the
    // head "maingame/records", length 16, which beats the 8 of a plain "maingame" entry.
    if (entry == "*/records") {
        const auto slash = folder.find('/');
        if (slash == std::string::npos) return -1;
        const std::string head = folder.substr(0, slash) + "/records";
        if (folder == head || folder.rfind(head + "/", 0) == 0)
            return static_cast<int>(head.size());
        return -1;
    }
    // The added slash keeps "map" from covering "maps", while "map/x" still counts with length 3.
    if (folder == entry || folder.rfind(entry + "/", 0) == 0) return static_cast<int>(entry.size());
    return -1;
}

bool IsSourceFile(const fs::path& p) {
    return p.extension() == ".h" || p.extension() == ".cpp";
}

// Headers of the window, drawing and picture libraries belong to the backend alone.
bool IsBackendOnlyHeader(const std::string& header) {
    static const std::regex kBackendHeaders(R"(^(SDL2?/|SDL[_.]|cairo|librsvg|rsvg|pango|glib))");
    return std::regex_search(header, kBackendHeaders);
}

}  // namespace

const LayerLibrary* LayerTable::LibraryOf(const std::string& folder) const {
    const LayerLibrary* best = nullptr;
    // A miss is -1 too, so it never replaces anything; on equal lengths the entry listed first
    // stays.
    int bestLength = -1;
    for (const LayerLibrary& lib : libraries)
        for (const std::string& entry : lib.folders)
            if (const int n = Match(entry, folder); n > bestLength) {
                best = &lib;
                bestLength = n;
            }
    return best;
}

LayerTable ReadLayerTable(const fs::path& file, std::string& error) {
    LayerTable table;
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return table;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Only a # in the first column starts a comment; an indented one ends in the error below.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        LayerLibrary lib;
        std::string flags, folder;
        // The third word must be there even for a plain library, or its first folder would be
        // taken for the flag.
        if (!(fields >> lib.level >> lib.name >> flags)) {
            error = "bad line in " + file.string() + ": " + line;
            return table;
        }
        lib.backend = flags == "backend";
        while (fields >> folder) lib.folders.push_back(folder);
        table.libraries.push_back(std::move(lib));
    }
    return table;
}

std::vector<std::string> IncludeViolations(const fs::path& src, const LayerTable& table) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int topLevel = 0;
    for (const LayerLibrary& lib : table.libraries) topLevel = std::max(topLevel, lib.level);

    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || !IsSourceFile(entry.path())) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        const std::string where = rel.generic_string();
        // A file directly in src has an empty folder name, which no entry covers, so it is
        // reported.
        const LayerLibrary* own = table.LibraryOf(rel.parent_path().generic_string());
        if (!own) {
            found.push_back(where + ": lies in no folder of the layer table");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, kInclude)) continue;
            const std::string header = m[2];
            const std::string at = where + ":" + std::to_string(number) + ": includes " + header;
            // Headers in angle brackets are checked against the backend list alone; <vector>
            // passes anywhere.
            if (m[1] == "<") {
                if (IsBackendOnlyHeader(header) && !own->backend)
                    found.push_back(at + " outside the backend (library " + own->name + ")");
                continue;
            }
            const std::string folder = fs::path(header).parent_path().generic_string();
            const LayerLibrary* target = table.LibraryOf(folder);
            if (!target) {
                found.push_back(at + ", which lies in no folder of the layer table");
                continue;
            }
            if (target == own) continue;
            // Equal levels are refused: a level 3 library may not include another of level 3. A
            // backend is open to the top level only.
            const bool allowed =
                target->backend ? own->level == topLevel : target->level < own->level;
            if (!allowed)
                found.push_back(at + " (library " + target->name + ", level " +
                                std::to_string(target->level) + ") from library " + own->name +
                                " (level " + std::to_string(own->level) + ")");
        }
    }
    // Directory order is unspecified, so sorting makes the report repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace ks::house
