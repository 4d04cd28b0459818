/*
 * Exercises the steps that turn a level record into a playable deal, and the counters and
 * multiplier kept in it. Some tests build a small level by hand, others decode a shipped one; the
 * function under test works on the level in place and the test checks what it then holds. Cards
 * are shared pointers, so a test can keep hold of one and watch what happens to it through the
 * level. Ranks count from 0, the Ace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/random.h"
#include "engine/resources.h"
#include "maingame/level_ops.h"
#include "maingame/solitaire_assets.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

std::shared_ptr<LevelCard> C(int color, int seq) {
    auto c = std::make_shared<LevelCard>();
    c->color = color;
    c->seq = seq;
    return c;
}

// A missing file and one that does not decode both give an empty optional, which the tests assert
// on before use.
std::optional<Level> Packaged(int n) {
    Resources r(KS_BUILD_DATA_DIR);
    auto bytes = r.ReadBytes("Levels/Level-" + std::to_string(n));
    if (!bytes) return std::nullopt;
    Level l;
    if (!serial::Decode(*bytes, l)) return std::nullopt;
    return l;
}

// A multiset ignores where a value lies but counts duplicates, so a lost or doubled card shows.
// Special cards and pieces on the board are left out.
std::multiset<std::pair<int, int>> Values(const Level& l) {
    std::multiset<std::pair<int, int>> v;
    for (auto& c : l.cards)
        if (isPlainLevelCard(*c)) v.insert({c->color, c->seq});
    for (auto& c : l.deck) v.insert({c->color, c->seq});
    return v;
}

TEST(Deal, RandomizeKeepsTheValuesAndNeverTouchesSpecialsOrPieces) {
    Level l;
    for (int i = 0; i < 20; ++i) l.cards.push_back(C(i % 4, i % 13));
    auto key = std::make_shared<LevelKeyCard>();
    // No plain card here has a value of -1, so a swap that drew this card would change it.
    key->color = key->seq = -1;
    l.cards.push_back(key);
    auto res = std::make_shared<LevelRes>();
    res->type = 1;
    res->color = res->seq = -1;
    l.cards.push_back(res);
    for (int i = 0; i < 30; ++i) l.deck.push_back(C(3 - i % 4, (i * 5) % 13));
    const auto before = Values(l);
    const auto shapeBefore = l.cards[3]->x;
    Random rng(7);
    RandomizeLevel(l, rng);
    EXPECT_EQ(Values(l), before);
    EXPECT_EQ(key->seq, -1);
    EXPECT_EQ(res->seq, -1);
    EXPECT_EQ(l.cards[3]->x, shapeBefore);
    // 999 swaps move values around.
    int moved = 0;
    // A swap can bring a card the rank it had, so the test asks for more than 10 of the 20 to
    // differ, not all.
    for (int i = 0; i < 20; ++i) moved += (l.cards[static_cast<size_t>(i)]->seq != i % 13) ? 1 : 0;
    EXPECT_GT(moved, 10);
}

TEST(Deal, EmptyPoolIsLeftAlone) {
    Level l;
    Random rng(1);
    RandomizeLevel(l, rng);
    EXPECT_TRUE(l.cards.empty());
}

TEST(Deal, LevelOneHasNoAcesOrTwosAndFourFewerStockCards) {
    auto l = Packaged(1);
    ASSERT_TRUE(l) << "level 1 is not packaged";
    size_t aceOrTwo = 0;
    for (auto& c : l->deck) aceOrTwo += (c->seq == 0 || c->seq == 1) ? 1 : 0;
    const size_t stockBefore = l->deck.size();
    FixLevel_1(*l);
    EXPECT_EQ(l->deck.size(), stockBefore - aceOrTwo - 4);
    for (auto& c : l->cards) {
        if (isPlainLevelCard(*c)) {
            EXPECT_GT(c->seq, 1);
        }
    }
    for (auto& c : l->deck) EXPECT_GT(c->seq, 1);
}

TEST(Deal, LevelTwoHoldsEachCardOnce) {
    auto l = Packaged(2);
    ASSERT_TRUE(l) << "level 2 is not packaged";
    FixLevel_2(*l);
    std::set<std::pair<int, int>> seen;
    size_t n = 0;
    // The multiset yields a repeated card twice and the set keeps it once, so equal sizes mean no
    // repeats.
    for (const auto& v : Values(*l)) {
        seen.insert(v);
        ++n;
    }
    EXPECT_EQ(seen.size(), n);
    EXPECT_LE(n, 52u);
}

TEST(Deal, FixedDealsFollowTheirTables) {
    // The starting values differ from the pairs expected below, so a card left untouched fails.
    Level l;
    for (int i = 0; i < 3; ++i) l.cards.push_back(C(0, 0));
    for (int i = 0; i < 4; ++i) l.deck.push_back(C(0, 5));
    FixLevel_2(l);
    EXPECT_EQ(std::make_pair(l.cards[0]->seq, l.cards[0]->color), std::make_pair(0, 2));
    EXPECT_EQ(std::make_pair(l.cards[2]->seq, l.cards[2]->color), std::make_pair(9, 0));
    EXPECT_EQ(std::make_pair(l.deck[0]->seq, l.deck[0]->color), std::make_pair(7, 3));
}

TEST(Deal, LevelOnesFixedDealGivesEveryCardItsValue) {
    // The deal of the first level, entry by entry: rank, then suit.
    const std::string seqs =
        "12 5 8 3 10 11 2 9 6 10 4 3 11 9 7 8 2 12 5 6 10 12 5 4 2 3 9 7 6 8 "
        "3 8 7 6 2 10 12 11 5 4 11 10 9";
    const std::string colors =
        "2 0 2 0 0 0 0 0 0 0 3 1 1 0 3 1 1 1 1 1 1 2 2 2 0 2 2 2 3 0 3 3 1 2 3 2 3 2 3 1 3 3 1";
    // 30 board cards and a stock of 13 left after the Aces, 2s and four more are taken out.
    Level l;
    // The stock starts with 20: the three of rank 0, 1 and 0 go, then four more, leaving 13 and so
    // 43 cards in all.
    for (int i = 0; i < 30; ++i) l.cards.push_back(C(0, 5));
    for (int i = 0; i < 3; ++i) l.deck.push_back(C(1, i % 2));
    for (int i = 0; i < 17; ++i) l.deck.push_back(C(1, 7));
    FixLevel_1(l);
    ASSERT_EQ(l.cards.size() + l.deck.size(), 43u);
    std::string gotSeqs, gotColors;
    for (const auto* pile : {&l.cards, &l.deck})
        for (const auto& c : *pile) {
            gotSeqs += (gotSeqs.empty() ? "" : " ") + std::to_string(c->seq);
            gotColors += (gotColors.empty() ? "" : " ") + std::to_string(c->color);
        }
    EXPECT_EQ(gotSeqs, seqs);
    EXPECT_EQ(gotColors, colors);
}

TEST(Resources, CollectedPiecesAreDroppedEmeraldsCounted) {
    Level l;
    for (int id : {501, 502, 503}) {
        auto r = std::make_shared<LevelRes>();
        r->resId = id;
        // Type 1 counts as an emerald, so 502 and 503 make 2, while allEmeralds takes in all three
        // pieces.
        r->type = id == 501 ? 0 : 1;
        l.cards.push_back(r);
    }
    l.cards.push_back(C(1, 1));
    EXPECT_EQ(CountEmeralds(l), 2);
    EXPECT_EQ(l.allEmeralds.size(), 3u);
    CheckResources(l, [](int id) { return id == 502; });
    ASSERT_EQ(l.cards.size(), 3u);
    for (auto& c : l.cards) {
        if (auto* r = dynamic_cast<LevelRes*>(c.get())) {
            EXPECT_NE(r->resId, 502);
        }
    }
}

TEST(Counters, ANewRecordTakesTheProfilesCountsAResumedOneKeepsItsOwn) {
    Level l;
    l.cardsPlayed = 9;
    InitAtStart(l, {3, 1, 2, 1});
    EXPECT_EQ(l.undos, 3);
    EXPECT_EQ(l.shuffles, 1);
    EXPECT_EQ(l.cardsPlayed, 0);
    // This flag decides: once set, the record's own counts stay and the ones passed in are
    // ignored.
    l.isLevelPlayed = true;
    l.undos = 1;
    l.cardsPlayed = 4;
    InitAtStart(l, {5, 5, 5, 5});
    EXPECT_EQ(l.undos, 1);
    EXPECT_EQ(l.cardsPlayed, 4);
}

TEST(Multiplier, StepsTextAndCap) {
    Level l;
    struct Case {
        int multi;
        const char* text;
    };
    const Case cases[] = {{0, "1.0"},  {1, "1.1"},  {5, "1.5"},
                          {10, "2.0"}, {19, "2.9"}, {20, "5.0"}};
    for (const Case& c : cases) {
        l.currMulti = c.multi;
        EXPECT_EQ(GetMultiplierString(l), c.text) << c.multi;
    }
    l.currMulti = 19;
    EXPECT_FLOAT_EQ(GetMultiplier(l), 2.9f);
    // The second argument is added to currMulti: 19 + 1 reaches the top step of 20, where the
    // value jumps from 2.9 to 5.0.
    EXPECT_FLOAT_EQ(GetMultiplier(l, 1), 5.0f);
    l.currMulti = 18;
    // Returns the steps really added: 18 + 5 stops at 20, which gives 2, and at the cap it gives
    // 0.
    EXPECT_EQ(AddMulti(l, 5), 2);
    EXPECT_EQ(l.currMulti, 20);
    EXPECT_EQ(AddMulti(l, 1), 0);
}

}  // namespace
}  // namespace ks
