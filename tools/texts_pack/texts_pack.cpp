// Packs the authored languages list and text tables into the files the game reads.
// Authors write "#" comments and blank lines freely; the game's tables carry neither.
// Every entry is checked with the game's own line parser, so a table that packs is a
// table the game reads the same way.
//
//   ks_texts_pack <output folder> <Languages.txt | Texts-*.txt>...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "texts/text_tag.h"

namespace fs = std::filesystem;

namespace {

// Collects complaints about one source file. The count keeps rising after the twentieth message,
// so printing stops but the caller still sees that the file failed.
struct Problems {
    std::string file;
    int count = 0;
    void Report(size_t line, const std::string& what) {
        if (++count <= 20) std::cerr << file << ":" << line << ": " << what << "\n";
    }
};

// Walks the string one character at a time: the lead byte gives the number of continuation bytes,
// which must all be present and of the form 10xxxxxx.
bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else if (c >= 0xE0)
            extra = 2;
        else if (c >= 0xC2)
            extra = 1;
        else if (c >= 0x80)
            return false;  // stray continuation or overlong lead byte
        // Bytes above F4 fall into the two-byte branch above and are rejected here. The bound also
        // stops a cut-off character from being read past the end: a lone C3 at i = 0 has extra = 1
        // and size 1, so 1 >= 1 fails. ASCII, with extra = 0, always passes the bound.
        if (c > 0xF4 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

std::vector<std::string> ReadLines(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    // Taken right after opening, so an empty file that opens still counts as readable.
    ok = static_cast<bool>(in);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    std::vector<std::string> lines;
    for (std::string_view line : ks::SplitPackagedLines(text)) {
        // A checkout with CRLF endings must not put carriage returns into the game's texts.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The split pieces are views into the local text, so each is copied before the function
        // returns.
        lines.emplace_back(line);
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Problems do not stop the loop, so one run reports as many as it can; the caller must discard the
// result if p.count is not zero.
std::string PackLanguages(const std::vector<std::string>& lines, Problems& p) {
    std::string out;
    std::set<std::string> prefixes;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (ks::TrimWhitespace(line).empty()) continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        // getline yields no field after a final separator: "en|English|" gives two fields and
        // fails the count below, while "en|English||" gives three with the last one empty.
        for (std::string f; std::getline(ss, f, '|');) fields.push_back(f);
        if (fields.size() != 3) {
            p.Report(i + 1, "expected prefix|title|system language");
            continue;
        }
        if (fields[0].size() != 2) p.Report(i + 1, "prefix must be two characters");
        if (fields[1].empty() || fields[2].empty()) p.Report(i + 1, "empty title or system name");
        if (!prefixes.insert(fields[0]).second) p.Report(i + 1, "prefix listed twice");
        if (!IsValidUtf8(line)) p.Report(i + 1, "not UTF-8");
        out += line + "\n";
    }
    // Prefixes are recorded even from faulty entries, so this fires only when no line had three
    // fields.
    if (prefixes.empty()) p.Report(1, "no language listed");
    return out;
}

std::string PackTexts(const std::vector<std::string>& lines, Problems& p) {
    std::string out;
    std::set<std::string> keys;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (ks::TrimWhitespace(line).empty() || line.front() == '#') continue;
        const size_t close = line.find('}');
        // The size test comes before line[close + 1], which would otherwise index past the end
        // when the brace closes the line.
        if (line.front() != '{' || close == std::string::npos || close + 1 >= line.size() ||
            line[close + 1] != ' ') {
            p.Report(i + 1, "expected \"{Key} text\"");
            continue;
        }
        // The parsed entry serves only the checks; the output receives the author's line
        // unchanged.
        auto entry = ks::ParseTextLine(line);
        if (!entry) {
            p.Report(i + 1, "empty key");
            continue;
        }
        if (entry->text.empty()) p.Report(i + 1, "empty text for " + entry->tag);
        if (entry->tag.find(' ') != std::string::npos) p.Report(i + 1, "blank inside a key");
        if (!keys.insert(entry->tag).second) p.Report(i + 1, "key listed twice: " + entry->tag);
        if (!IsValidUtf8(line)) p.Report(i + 1, "not UTF-8");
        out += line + "\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: ks_texts_pack <output folder> <source files>...\n";
        return 2;
    }
    const fs::path outDir = argv[1];
    std::error_code ec;
    fs::create_directories(outDir, ec);
    int problems = 0;
    for (int a = 2; a < argc; ++a) {
        const fs::path src = argv[a];
        // Made afresh for each source, so the message limit applies per file.
        Problems p{src.string()};
        bool readOk = false;
        const auto lines = ReadLines(src, readOk);
        if (!readOk) {
            p.Report(0, "cannot read");
            problems += p.count;
            continue;
        }
        const std::string stem = src.stem().string();
        // Any stem other than exactly "Languages" is treated as a text table.
        const std::string packed =
            stem == "Languages" ? PackLanguages(lines, p) : PackTexts(lines, p);
        problems += p.count;
        // A file with any problem is not written, and the remaining sources are still checked.
        if (p.count) continue;
        const fs::path out = outDir / (stem + ".bytes");
        // Written beside the target and then renamed over it, so a failed write leaves an earlier
        // packed file in place. The inner block closes the stream before the rename.
        const fs::path tmp = outDir / (stem + ".bytes.tmp");
        {
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o << packed;
            if (!o) {
                std::cerr << out.string() << ": cannot write\n";
                ++problems;
                continue;
            }
        }
        fs::rename(tmp, out, ec);
        if (ec) {
            std::cerr << out.string() << ": " << ec.message() << "\n";
            ++problems;
        }
    }
    return problems ? 1 : 0;
}
