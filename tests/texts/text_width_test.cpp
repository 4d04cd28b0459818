// How wide the shipped texts are in the game's own font, next to the English text of the
// same key. A translation much wider than the English overflows a box that was laid out for
// the English; the small offer buttons on the stock have the least room of all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/sdl_painter.h"
#include "texts_test_util.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Buttons share this font; the ratio hardly depends on the size.
constexpr Font kButtonFont = Font::SANS_BOLD;
constexpr float kPixels = 40.f;

class TextWidths : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::TextsSandbox::Reset();
        resources_ = std::make_unique<Resources>(fs::path(KS_BUILD_DATA_DIR));
        tables_ = test::LoadShippedTables(*resources_);
        painter_ = OffscreenPainter::Create(16, 16, *resources_);
    }
    static void TearDownTestSuite() {
        painter_.reset();
        resources_.reset();
    }
    void SetUp() override {
        ASSERT_FALSE(tables_.empty()) << "no packaged languages file in " << KS_BUILD_DATA_DIR;
        ASSERT_EQ(tables_.front().prefix, "en") << "English is the table the others follow";
        ASSERT_NE(painter_, nullptr) << "no off-screen painter";
        ASSERT_GT(Width("Redeal"), 0.f) << "the game's font did not load";
    }

    static float Width(const std::string& text) {
        return painter_->MeasureText(text, kButtonFont, kPixels, 0).x;
    }
    // Width of a key's text in a table over its width in English.
    static float Ratio(const test::ShippedTable& t, const std::string& key) {
        const std::string* en = tables_.front().Find(key);
        const std::string* other = t.Find(key);
        if (!en || !other) return 0.f;
        return Width(*other) / Width(*en);
    }

    static inline std::unique_ptr<Resources> resources_;
    static inline std::vector<test::ShippedTable> tables_;
    static inline std::unique_ptr<OffscreenPainter> painter_;
};

TEST_F(TextWidths, RatioMeasuresTheFontNotTheLetterCount) {
    // Same length, different widths: a measure that only counted letters would say 1.
    EXPECT_GT(Width("WWWWWW") / Width("iiiiii"), 2.f);
    EXPECT_NEAR(Width("Redeal Redeal") / Width("Redeal"), 2.f, 0.25f);
}

// The end-combo, end-hand and redeal offers sit on the stock in a box sized for a short
// English word; past 1.6 times the English the caption has to shrink a lot to fit.
TEST_F(TextWidths, StockOffersStayWithinOnePointSixTimesTheEnglish) {
    constexpr float kLimit = 1.6f;
    for (const auto& t : tables_) {
        for (const char* key : {"EndCombo", "EndHand", "Redeal"}) {
            ASSERT_NE(t.Find(key), nullptr) << t.prefix << " lacks " << key;
            EXPECT_LE(Ratio(t, key), kLimit) << t.prefix << " " << key << ": \"" << *t.Find(key)
                                             << "\" is " << Ratio(t, key) << " times the English";
        }
    }
}

// Texts wrap or shrink inside their boxes, so a wide one costs a line or some size, not an
// overflow; still, the texts past 1.6 times the English are the ones most likely to
// overflow, and each table keeps them few (English words such as "Play" or "Undo" are so
// short that some languages cannot match them) and none of them extreme.
TEST_F(TextWidths, FewTextsRunFarPastTheEnglish) {
    constexpr float kWide = 1.6f;
    constexpr size_t kMostWide = 30;  // of about 480 keys
    constexpr float kNeverPast = 3.f;
    for (size_t i = 1; i < tables_.size(); ++i) {
        const auto& t = tables_[i];
        std::vector<std::pair<float, std::string>> wide;
        for (const TextTag& tag : t.tags) {
            const float r = Ratio(t, tag.tag);
            if (r > kWide) wide.emplace_back(r, tag.tag);
            EXPECT_LE(r, kNeverPast) << t.prefix << " " << tag.tag << ": \"" << tag.text << "\"";
        }
        std::sort(wide.rbegin(), wide.rend());
        std::string list;
        for (const auto& [r, key] : wide) {
            char buf[16];
            std::snprintf(buf, sizeof buf, " %.2f", static_cast<double>(r));
            list += key + buf + ", ";
        }
        EXPECT_LE(wide.size(), kMostWide) << t.prefix << ": " << list;
    }
}

}  // namespace
}  // namespace ks
