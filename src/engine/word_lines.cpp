/*
 * Cuts each line at its first '#' and keeps those that still hold a word.
 */
#include "engine/word_lines.h"

#include <sstream>

namespace ks {

std::vector<WordLine> WordLines(std::string_view text) {
    std::vector<WordLine> out;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before empty lines are dropped: "a", "", "b" gives the numbers 1 and 3.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        WordLine l;
        l.number = number;
        for (std::string word; words >> word;) l.words.push_back(std::move(word));
        if (!l.words.empty()) out.push_back(std::move(l));
    }
    return out;
}

}  // namespace ks
