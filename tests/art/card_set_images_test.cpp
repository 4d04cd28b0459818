/*
 * Tests the whole list of pictures that CardSetImages returns for a set. The checks cover which
 * fields and indexes exist, whether each SVG renders at its declared size, and whether ids are
 * unique and references resolve. Set 0 is built once by Images() and shared by the tests, which
 * only read it. The last test compares that list with the ones returned for set numbers out of
 * range.
 */
#include "art/cards/card_set_images.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "art/cards/card_style.h"
#include "engine/sdl/svg_rasterizer.h"
#include "raster_probe.h"

namespace ks::art {
namespace {

const std::vector<CardSetImage>& Images() {
    // Built on the first call and kept for the rest of the run, so each test need not generate the
    // set again.
    static const std::vector<CardSetImage> images = CardSetImages(0);
    return images;
}

TEST(CardSetImages, EveryListHoldsItsPicturesInIndexOrder) {
    struct Want {
        const char* field;
        int count;
    };
    // These counts are exact. The card backs are left out because only a minimum is required of
    // them, checked after the loop.
    const Want wants[] = {{"cardClover", 13},     {"cardTiles", 13},      {"cardHearts", 13},
                          {"cardPikes", 13},      {"wildCards", 14},      {"sealImage", 6},
                          {"ribbon1", 15},        {"ribbon2", 15},        {"butterflyImage", 8},
                          {"blackSealImage1", 8}, {"blackSealImage2", 8}, {"redSealImage1", 8},
                          {"redSealImage2", 8},   {"chainAnimImage", 8},  {"vineAnimImage", 8},
                          {"iceDropletImage", 4}, {"keyAnimImage", 16},   {"res0", 1},
                          {"res1", 16},           {"chainImage", 1},      {"deckImage", 1},
                          {"comboMeterImage", 1}, {"hammerImage", 1},     {"iceImage", 1},
                          {"bushImage", 1},       {"sickleImage", 1},     {"keyImage", 1},
                          {"lockImage", 1},       {"scissorsImage", 1},   {"cardLight", 1}};
    std::map<std::string, std::vector<int>> seen;
    // Indexes are added in list order, so a field listed as 0, 2, 1 fails below even though none
    // is missing.
    for (const CardSetImage& im : Images()) seen[im.field].push_back(im.index);
    for (const Want& w : wants) {
        SCOPED_TRACE(w.field);
        // A field that is absent gets an empty list here and fails on its size. The reference dies
        // with the erase at the end of the loop body.
        const std::vector<int>& indexes = seen[w.field];
        ASSERT_EQ(static_cast<int>(indexes.size()), w.count);
        for (int i = 0; i < w.count; ++i) EXPECT_EQ(indexes[static_cast<size_t>(i)], i);
        seen.erase(w.field);
    }
    // A new profile starts on the third back, so there must be at least that many.
    ASSERT_GE(seen["cardReverse"].size(), 4u);
    seen.erase("cardReverse");
    // What was not erased is a field nobody expected. The message is built only on failure, when
    // seen has an element, so begin() can be read.
    EXPECT_TRUE(seen.empty()) << "unexpected list " << seen.begin()->first;
}

TEST(CardSetImages, EveryPictureIsAWellFormedDocumentOfItsSizeWithSomethingDrawn) {
    for (const CardSetImage& im : Images()) {
        SCOPED_TRACE(im.field + " " + std::to_string(im.index));
        double w = 0, h = 0;
        ASSERT_TRUE(SvgIntrinsicSize(im.svg, w, h));
        EXPECT_DOUBLE_EQ(w, im.width);
        EXPECT_DOUBLE_EQ(h, im.height);
        const RgbaImage raster = test::Raster(im.svg, 48);
        ASSERT_FALSE(raster.empty()) << "librsvg refused the document";
        // IsUniform also returns true for an empty image, hence the separate check before it.
        EXPECT_FALSE(test::IsUniform(raster));
        // Rejects pictures that are almost invisible: on a 48 by 48 raster, 0.001 is a little over
        // two opaque pixels.
        EXPECT_GT(test::MeanAlpha(raster), 0.001);
    }
}

// A reference to a gradient, pattern or clip that the document does not define draws
// nothing (or black) without any error, so every reference must resolve in its own picture.
TEST(CardSetImages, EveryReferenceResolvesInItsOwnPicture) {
    // Both patterns capture the bare name, so url(#g1) and id="g1" each give g1 and can be
    // compared directly.
    const std::regex ref("url\\(#([^)]+)\\)"), def("id=\"([^\"]+)\"");
    for (const CardSetImage& im : Images()) {
        SCOPED_TRACE(im.field + " " + std::to_string(im.index));
        std::set<std::string> ids;
        // The ids of the whole document are collected before any reference is looked up, because a
        // reference may stand ahead of its definition.
        for (std::sregex_iterator it(im.svg.begin(), im.svg.end(), def), end; it != end; ++it)
            EXPECT_TRUE(ids.insert((*it)[1]).second) << "id defined twice: " << (*it)[1];
        for (std::sregex_iterator it(im.svg.begin(), im.svg.end(), ref), end; it != end; ++it)
            EXPECT_TRUE(ids.count((*it)[1])) << "undefined reference " << (*it)[1];
    }
}

// Pictures are put together in one document by contact sheets and previews; an id used by
// two different pictures would make one borrow the other's gradients.
TEST(CardSetImages, NoTwoPicturesShareAnId) {
    const std::regex def("id=\"([^\"]+)\"");
    std::map<std::string, std::string> owner;
    for (const CardSetImage& im : Images()) {
        const std::string name = im.field + " " + std::to_string(im.index);
        for (std::sregex_iterator it(im.svg.begin(), im.svg.end(), def), end; it != end; ++it) {
            // emplace keeps the first owner. A repeat inside the same picture passes here, since
            // the test above already reports it.
            const auto [pos, fresh] = owner.emplace((*it)[1], name);
            EXPECT_TRUE(fresh || pos->second == name)
                << "id " << (*it)[1] << " in " << name << " and " << pos->second;
        }
    }
}

TEST(CardSetImages, AnUnknownSetShowsTheFirstSet) {
    ASSERT_GE(CardSetCount(), 1);
    // One number past the last set and one below the first must both give set 0.
    const std::vector<CardSetImage> other = CardSetImages(CardSetCount() + 4);
    const std::vector<CardSetImage> negative = CardSetImages(-1);
    // The loop uses one index for all three lists, so differing sizes have to stop the test first.
    ASSERT_EQ(other.size(), Images().size());
    ASSERT_EQ(negative.size(), Images().size());
    for (size_t i = 0; i < other.size(); ++i) {
        EXPECT_EQ(other[i].svg, Images()[i].svg);
        EXPECT_EQ(negative[i].svg, Images()[i].svg);
    }
}

}  // namespace
}  // namespace ks::art
