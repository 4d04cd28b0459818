/*
 * Turns the design text into a list of items and joins their tiers. Parse checks the rows and
 * keeps tiers as plain ids; Link then turns the ids into pointers between elements of powerUps, so
 * it must run once the list is in its final place and again whenever the list is replaced.
 * FillTexts changes the items where they stand and leaves the links intact. Shared does these
 * steps for the run's own catalogue.
 */
#include "features/power_ups.h"

#include <algorithm>
#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "profile/records/profile.h"
#include "texts/text_manager.h"

namespace ks {

std::string PowerUp::TitleKey() const {
    if (powerUpId < power_up_ids::kFirstCE) return "ShopItem" + std::to_string(powerUpId);
    // Collector's keys count from 1 again: id 26 gives 26 - 24 + 1 = 3, so "CEShopItem3Title".
    return "CEShopItem" + std::to_string(powerUpId - power_up_ids::kFirstCE + 1) + "Title";
}

std::string PowerUp::DescriptionKey() const {
    if (powerUpId < power_up_ids::kFirstCE) return "ShopItemDes" + std::to_string(powerUpId);
    return "CEShopItem" + std::to_string(powerUpId - power_up_ids::kFirstCE + 1) + "Descr";
}

std::optional<std::vector<PowerUp>> PowerUpsManager::Parse(std::string_view text,
                                                           std::string& error) {
    std::vector<PowerUp> rows;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string word;
        // Blank lines and lines starting with # are skipped but still counted, so the line number
        // in an error matches the text.
        if (!(words >> word) || word[0] == '#') continue;
        if (word != "item") return fail("unknown word " + word);
        PowerUp p;
        if (!(words >> p.powerUpId >> p.price >> p.icon))
            return fail("an item needs an id, a price and an icon");
        if (p.powerUpId < 1 || p.powerUpId > power_up_ids::kCount) return fail("id out of range");
        if (p.price < 0) return fail("negative price");
        // The options may come in either order: "item 5 200 fan ce lower 4" is a collector's item
        // above item 4. Any other word fails the whole text, a # after the icon included.
        while (words >> word) {
            if (word == "ce") {
                p.isCE = true;
            } else if (word == "lower") {
                if (!(words >> p.lowerId)) return fail("lower needs an id");
            } else {
                return fail("unknown word " + word);
            }
        }
        for (const PowerUp& r : rows)
            if (r.powerUpId == p.powerUpId) return fail("id given twice");
        rows.push_back(std::move(p));
    }
    // Tier links must name items given, and must not loop.
    for (const PowerUp& r : rows) {
        if (!r.lowerId) continue;
        if (std::none_of(rows.begin(), rows.end(),
                         [&](const PowerUp& o) { return o.powerUpId == r.lowerId; })) {
            error = "item " + std::to_string(r.powerUpId) + ": no lower tier " +
                    std::to_string(r.lowerId);
            return std::nullopt;
        }
        int steps = 0;
        // Meeting the starting item again is a loop, as with 5, 6, 5. The step limit catches a
        // loop further down that misses the start, as with 1, 2, 3, 2: ids are unique and at most
        // 28, so a longer walk must be repeating.
        for (int at = r.lowerId; at; ++steps) {
            if (at == r.powerUpId || steps > power_up_ids::kCount) {
                error = "item " + std::to_string(r.powerUpId) + ": its tiers loop";
                return std::nullopt;
            }
            auto it = std::find_if(rows.begin(), rows.end(),
                                   [&](const PowerUp& o) { return o.powerUpId == at; });
            // An id not given ends the walk; the row that names it is reported on its own turn.
            at = it == rows.end() ? 0 : it->lowerId;
        }
    }
    return rows;
}

PowerUpsManager::PowerUpsManager(std::vector<PowerUp> items) : powerUps(std::move(items)) {
    Link();
}

void PowerUpsManager::Link() {
    for (PowerUp& p : powerUps) {
        // The lower link may cross shops but the upper link below does not, so a panel that climbs
        // upperPowerUp stays in its own shop. If two items of a shop name the same lower tier, the
        // later in the list becomes its upper one.
        p.lowerPowerUp = p.lowerId ? GetPowerUp(p.lowerId) : nullptr;
        p.upperPowerUp = nullptr;
    }
    // The next tier is the one in the same shop whose lower tier this is.
    for (PowerUp& p : powerUps)
        for (PowerUp& below : powerUps)
            if (p.lowerId == below.powerUpId && below.isCE == p.isCE) below.upperPowerUp = &p;
}

PowerUpsManager& PowerUpsManager::Shared() {
    static PowerUpsManager shared;
    static bool loaded = false;
    if (loaded) return shared;
    static bool warned = false;
    Engine* e = Engine::Current();
    if (!e) return shared;
    auto text = e->resources().ReadText(kResource);
    if (!text) {
        // Asked again later: a run may reach its packaged data only after it has started.
        if (!warned) Log("power-ups: " + std::string(kResource) + " is missing");
        warned = true;
        return shared;
    }
    // Set before parsing, so a faulty text is logged once and leaves the catalogue empty instead
    // of being read again on each call.
    loaded = true;
    std::string error;
    if (auto parsed = Parse(*text, error)) {
        shared.powerUps = std::move(*parsed);
        shared.Link();
        shared.FillTexts();
    } else {
        Log("power-ups: " + error);
    }
    return shared;
}

const PowerUp* PowerUpsManager::GetPowerUp(int pwrId) const {
    for (const PowerUp& p : powerUps)
        if (p.powerUpId == pwrId) return &p;
    return nullptr;
}

bool PowerUpsManager::CanAffordPowerUp(int pwrId, const Profile& p) const {
    const PowerUp* it = GetPowerUp(pwrId);
    return it && p.CanAffordPowerUp(*it);
}

void PowerUpsManager::FillTexts() {
    for (PowerUp& p : powerUps) {
        p.title = TextManager::GetText(p.TitleKey());
        p.description = TextManager::GetText(p.DescriptionKey());
    }
}

}  // namespace ks
