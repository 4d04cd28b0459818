/*
 * Checks the table of screens and the moves between them: both ends of an edge must be known
 * screens, and each listed screen needs at least one edge out and one in.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "profile/screen_graph.h"

namespace ks {
namespace {

TEST(ScreenGraph, EveryEdgeJoinsKnownScreensAndEveryScreenIsReachedAndLeft) {
    std::set<std::string_view> from, to;
    for (const ScreenEdge& e : ScreenGraph::Edges()) {
        EXPECT_TRUE(ScreenGraph::isScreen(e.from)) << e.from;
        EXPECT_TRUE(ScreenGraph::isScreen(e.to)) << e.to;
        EXPECT_FALSE(e.when.empty());
        from.insert(e.from);
        to.insert(e.to);
    }
    for (std::string_view s : ScreenGraph::Screens()) {
        EXPECT_TRUE(from.count(s)) << s << " leads nowhere";
        EXPECT_TRUE(to.count(s)) << s << " is never reached";
    }
    // Adding or removing a screen means changing this count too.
    EXPECT_EQ(ScreenGraph::Screens().size(), 10u);
}

TEST(ScreenGraph, Leads) {
    EXPECT_TRUE(ScreenGraph::Leads("TitleScreen", "MapScreen"));
    EXPECT_TRUE(ScreenGraph::Leads("MainGame", "MainGame"));
    EXPECT_TRUE(ScreenGraph::Leads("CEEndingScreen", "CEMap"));
    EXPECT_FALSE(ScreenGraph::Leads("MapScreen", "CEMap"));
    EXPECT_FALSE(ScreenGraph::Leads("Mahjong", "CEScreen"));
    // Names are matched with their case, so this spelling is unknown.
    EXPECT_FALSE(ScreenGraph::isScreen("titlescreen"));
}

}  // namespace
}  // namespace ks
