// The castles as shipped: sources, art, packaged pictures and price tables agree, every
// castle is a full set of layered parts, and the prices fit the emeralds the levels hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/castles/castle_art.h"
#include "castle_converter.h"
#include "castle_price_design.h"
#include "castle_sources.h"
#include "castles/castle_object_price_manager.h"
#include "castles/castle_picture_format.h"
#include "engine/resources.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool LoadPicture(int id, Castle& out) {
    const CastleSourceInfo* src = FindCastleSource(id);
    std::string error;
    const bool ok =
        src && ReadCastlePicture(Read(fs::path(KS_BUILD_DATA_DIR) / (src->resource + ".bytes")),
                                 out, &error);
    EXPECT_TRUE(ok) << "castle " << id << ": " << error;
    return ok;
}

// The coordinates file places every image exactly where the art drew it, in the art's
// order; otherwise a part would land beside the tower it belongs on.
TEST(CastleContent, CoordinatesMatchTheArt) {
    for (const CastleSourceInfo& src : CastleSources()) {
        const art::CastleArt art = art::BuildCastleArt(src.castleId);
        std::istringstream coords(
            Read(fs::path(KS_SOURCE_DIR) / "content/castles" / src.folder / "coords.txt"));
        std::string line;
        size_t i = 0;
        for (; std::getline(coords, line); ++i) {
            ASSERT_LT(i, art.sprites.size()) << src.folder << ": more lines than images";
            const auto& sp = art.sprites[i];
            EXPECT_EQ(line, sp.name + " " + std::to_string(sp.x) + "." + std::to_string(sp.y))
                << src.folder << " line " << i + 1
                << " (run castle_converter --write-coords content/castles after changing the art)";
        }
        EXPECT_EQ(i, art.sprites.size()) << src.folder;
    }
}

TEST(CastleContent, EveryCastleIsAFullSetOfLayeredParts) {
    for (int id = 1; id <= 8; ++id) {
        Castle c;
        if (!LoadPicture(id, c)) continue;
        EXPECT_EQ(c.castleId, id);
        EXPECT_GE(c.objects.size(), 18u) << id;
        EXPECT_LE(c.objects.size(), 24u) << id;
        EXPECT_GE(c.highestPhase, 3) << id;
        std::set<int> layers;
        for (const CastleObject& o : c.objects) {
            layers.insert(o.phase);
            EXPECT_GE(o.price, 1) << o.name;
            EXPECT_FALSE(o.images.empty()) << o.name;
            EXPECT_NE(o.icon.find("<svg"), std::string::npos) << o.name;
            // Image letters run _a, _b, ... so no part name ends in a stray image suffix.
            if (o.images.size() > 1 || o.images[0].name != o.name) {
                for (size_t k = 0; k < o.images.size(); ++k)
                    EXPECT_EQ(o.images[k].name, o.name + "_" + static_cast<char>('a' + k)) << id;
            }
        }
        // No gaps: every layer from 1 to the highest has something to buy.
        for (int l = 1; l <= c.highestPhase; ++l)
            EXPECT_TRUE(layers.count(l)) << id << " layer " << l;
        EXPECT_GE(c.masks.size(), 3u) << id;
        for (const CastleBase* e : c.allElements) {
            EXPECT_GT(e->width, 0);
            EXPECT_GT(e->height, 0);
            // Every image lies at least partly inside the frame.
            EXPECT_GT(e->x + e->width / 2.0, 0) << e->name;
            EXPECT_LT(e->x - e->width / 2.0, c.width) << e->name;
            EXPECT_GT(e->y + e->height / 2.0, c.centerY - c.height / 2) << e->name;
            EXPECT_LT(e->y - e->height / 2.0, c.centerY + c.height / 2) << e->name;
        }
    }
    Castle title;
    if (LoadPicture(0, title)) {
        EXPECT_TRUE(title.objects.empty());
        EXPECT_GE(title.masks.size(), 3u);
    }
}

// The backdrop fills the whole 16:9 frame behind everything else.
TEST(CastleContent, TheFirstImageCoversTheFrame) {
    for (int id = 0; id <= 8; ++id) {
        Castle c;
        if (!LoadPicture(id, c)) continue;
        ASSERT_FALSE(c.allElements.empty());
        const CastleBase& back = *c.allElements.front();
        EXPECT_EQ(back.line, 0);
        EXPECT_GE(back.width, c.width) << id;
        EXPECT_GE(back.height, c.height) << id;
        EXPECT_FLOAT_EQ(c.width / c.height, 16.0f / 9.0f);
    }
}

TEST(CastleContent, PriceTablesAgreeWithThePictures) {
    CastleObjectPriceManager manager;
    ASSERT_TRUE(manager.Start(Resources(KS_BUILD_DATA_DIR)));
    for (int id = 1; id <= 8; ++id) {
        Castle c;
        if (!LoadPicture(id, c)) continue;
        const CastlePriceContainer& table =
            id <= 5 ? manager.containerStandard : manager.containerCollectors;
        const size_t at = static_cast<size_t>(id <= 5 ? id - 1 : id - 6);
        ASSERT_LT(at, table.castles.size());
        const CastlePriceCastle& entry = *table.castles[at];
        EXPECT_EQ(entry.castleId, id);
        ASSERT_EQ(entry.castleObjects.size(), c.objects.size());
        for (size_t k = 0; k < c.objects.size(); ++k) {
            EXPECT_EQ(entry.castleObjects[k]->objectId, c.objects[k].objectId);
            EXPECT_EQ(entry.castleObjects[k]->castleId, id);
            EXPECT_EQ(entry.castleObjects[k]->price, c.objects[k].price);
            EXPECT_EQ(entry.castleObjects[k]->layer, c.objects[k].phase);
        }
    }
    EXPECT_EQ(manager.containerStandard.castles.size(), 5u);
    EXPECT_EQ(manager.containerCollectors.castles.size(), 3u);
}

std::vector<int> MapEmeralds(const char* campaign) {
    std::istringstream in(
        Read(fs::path(KS_SOURCE_DIR) / "content/maps" / campaign / "MapLevelsEmeralds.txt"));
    std::vector<int> out;
    for (int v; in >> v;) out.push_back(v);
    return out;
}

// A player who collects most emeralds (85%) can build each castle by the end of its forty
// levels, and every castle costs more than the one before.
TEST(CastleContent, PricesFitTheEmeraldsOfTheLevels) {
    const std::vector<int> standard = MapEmeralds("standard"), collectors = MapEmeralds("CE");
    ASSERT_FALSE(standard.empty() || collectors.empty()) << "no map texts in content/maps";
    std::vector<std::vector<int>> shares = CastleShares(standard, 5);
    for (auto& s : CastleShares(collectors, 3)) shares.push_back(std::move(s));
    long long offered = CastlePriceDesign{}.startingEmeralds, spent = 0;
    int previous = 0;
    for (int id = 1; id <= 8; ++id) {
        Castle c;
        if (!LoadPicture(id, c)) continue;
        int total = 0;
        for (const CastleObject& o : c.objects) total += o.price;
        for (int e : shares[static_cast<size_t>(id - 1)]) offered += e;
        spent += total;
        EXPECT_LE(spent, offered * 0.85) << "castle " << id << " costs " << total;
        EXPECT_GT(total, previous) << "castle " << id;
        previous = total;
        // The first castle offers a part for the one emerald a new game starts with.
        if (id == 1) {
            int cheapest = 1 << 30;
            for (const CastleObject* o : c.GetPhaseObjects(1))
                cheapest = std::min(cheapest, o->price);
            EXPECT_EQ(cheapest, 1);
        }
    }
}

// The standard campaign stands on its own: without the collector's edition its five
// castles still fit its emeralds.
TEST(CastleContent, StandardCastlesFitTheStandardCampaignAlone) {
    const std::vector<int> standard = MapEmeralds("standard");
    ASSERT_FALSE(standard.empty()) << "no map texts in content/maps";
    long long offered = 1, cost = 0;
    for (int e : standard) offered += e;
    for (int id = 1; id <= 5; ++id) {
        Castle c;
        if (!LoadPicture(id, c)) continue;
        for (const CastleObject& o : c.objects) cost += o.price;
    }
    EXPECT_LE(cost, offered * 0.85);
}

}  // namespace
}  // namespace ks
