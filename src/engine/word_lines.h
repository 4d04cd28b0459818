#pragma once
// The game's design tables are text: one record a line, its words parted by blanks, and a
// '#' starting a comment that runs to the line's end. WordLines splits such a text into its
// lines that hold words, each with its number for the table's error messages.
#include <string>
#include <string_view>
#include <vector>

namespace ks {

struct WordLine {
    int number = 0;  // from 1
    std::vector<std::string> words;
    // "line N: " + what, for a reader that refuses the line.
    std::string Error(const std::string& what) const {
        return "line " + std::to_string(number) + ": " + what;
    }
};

std::vector<WordLine> WordLines(std::string_view text);

}  // namespace ks
