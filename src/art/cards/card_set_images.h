#pragma once
// Every picture of a card set, listed by the set's image lists, for the game's asset owner,
// the tests and the contact sheets.
#include <string>
#include <vector>

namespace ks::art {

struct CardSetImage {
    std::string field;  // the set's image list: "cardHearts", "ribbon1", "res1", ...
    int index;          // position in that list
    std::string svg;
    double width, height;  // the picture's size in user units
};

// All pictures of set `set`, list by list, each list in index order.
std::vector<CardSetImage> CardSetImages(int set);

}  // namespace ks::art
