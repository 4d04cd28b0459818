// Placeholders in texts: each language puts the number where its grammar wants it.
#include <gtest/gtest.h>

#include "texts/text_format.h"

namespace ks {
namespace {

TEST(FormatText, PlaceholdersTakeTheirArguments) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* out;
    };
    // Arguments may come out of order, repeat or go unused. An index past the list, as {1} with
    // one argument, stays as written, and so do braces holding no number. {10} is read whole as
    // index ten, giving "k" from eleven arguments.
    const Case cases[] = {
        {"Cards: {0}", {"12"}, "Cards: 12"},
        {"Cartes\xc2\xa0: {0}", {"3"}, "Cartes\xc2\xa0: 3"},
        {"{1} of {0}", {"5", "2"}, "2 of 5"},
        {"{0}{0}", {"7"}, "77"},
        {"No number", {"1"}, "No number"},
        {"Missing {1}", {"1"}, "Missing {1}"},
        {"Braces {x} and {} and {", {"1"}, "Braces {x} and {} and {"},
        {"{10}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "k"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatText(c.pattern, c.args), c.out) << c.pattern;
}

}  // namespace
}  // namespace ks
