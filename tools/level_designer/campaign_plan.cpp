/*
 * Turns the campaign plan into CSV text and back, and looks up its rows. Header, writer and reader
 * share one fixed column order: eight leading columns of mixed kinds, then eighteen counts. Text
 * fields are written unquoted and split at each comma, so family, variant and introduces must hold
 * no comma or line break. Reading stops at the first bad line, with the rows before it still in
 * the plan.
 */
#include "campaign_plan.h"

#include <charconv>
#include <sstream>

namespace ks::design {

namespace {

// The reader compares the first line with this text exactly. A new column also needs its place in
// WritePlanCsv, in the field count of 26 and in the reader's ints table.
const char* kHeader =
    "level,campaign,source,family,variant,seed,difficulty,introduces,cards,stock,ice,bushes,"
    "sickles,scissors,ribbon_cards,most_ribbons,chain_cards,most_chains,hammers,keys,locks,"
    "colour_seal_cards,group_seal_cards,seals,coins,emeralds";

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string item;
    std::stringstream in(line);
    while (std::getline(in, item, ',')) out.push_back(item);
    // getline yields nothing after a final comma, so the empty last field is added here: "a,b,"
    // gives three fields.
    if (!line.empty() && line.back() == ',') out.push_back("");
    return out;
}

bool ToInt(const std::string& s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character it can't use, so the end check turns down "12x" and
    // "1.5". Empty text and values too big for int fail through ec.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

const char* CampaignName(Campaign campaign) {
    return campaign == Campaign::STANDARD ? "standard" : "collectors";
}

// The pointer leads into rows, so adding or removing rows can leave it dangling; the same holds
// for those from Rows.
const PlanRow* CampaignPlan::Find(int level) const {
    for (const auto& r : rows)
        if (r.level == level) return &r;
    return nullptr;
}

std::vector<const PlanRow*> CampaignPlan::Rows(Campaign campaign) const {
    std::vector<const PlanRow*> out;
    for (const auto& r : rows)
        if (r.campaign == campaign) out.push_back(&r);
    return out;
}

std::string WritePlanCsv(const CampaignPlan& plan) {
    std::string s = std::string(kHeader) + "\n";
    for (const PlanRow& r : plan.rows) {
        const auto n = [](int v) { return std::to_string(v); };
        s += n(r.level) + "," + CampaignName(r.campaign) + "," + n(r.source) + "," + r.family +
             "," + r.variant + "," + std::to_string(r.seed) + "," + n(r.difficulty) + "," +
             r.introduces + "," + n(r.cards) + "," + n(r.stock) + "," + n(r.ice) + "," +
             n(r.bushes) + "," + n(r.sickles) + "," + n(r.scissors) + "," + n(r.ribbonCards) + "," +
             n(r.mostRibbons) + "," + n(r.chainCards) + "," + n(r.mostChains) + "," + n(r.hammers) +
             "," + n(r.keys) + "," + n(r.locks) + "," + n(r.colourSealCards) + "," +
             n(r.groupSealCards) + "," + n(r.seals) + "," + n(r.coins) + "," + n(r.emeralds) + "\n";
    }
    return s;
}

bool ReadPlanCsv(const std::string& text, CampaignPlan& plan, std::string* error) {
    std::stringstream in(text);
    std::string line;
    int lineNumber = 0;
    plan.rows.clear();
    const auto fail = [&](const std::string& why) {
        if (error) *error = "campaign plan line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // With CRLF line ends, the '\r' left by getline would spoil the header match and the last
        // number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNumber == 1) {
            if (line != kHeader) return fail("unexpected header");
            continue;
        }
        if (line.empty()) continue;
        const auto f = Split(line);
        if (f.size() != 26) return fail(std::to_string(f.size()) + " fields, expected 26");
        PlanRow r;
        // In column order from cards on: entry 0 (cards) takes f[8], entry 17 (emeralds) f[25].
        int* ints[] = {
            &r.cards,    &r.stock,       &r.ice,         &r.bushes,          &r.sickles,
            &r.scissors, &r.ribbonCards, &r.mostRibbons, &r.chainCards,      &r.mostChains,
            &r.hammers,  &r.keys,        &r.locks,       &r.colourSealCards, &r.groupSealCards,
            &r.seals,    &r.coins,       &r.emeralds};
        int seed = 0;
        if (!ToInt(f[0], r.level) || !ToInt(f[2], r.source) || !ToInt(f[6], r.difficulty))
            return fail("level, source and difficulty must be whole numbers");
        // Read in a wider type than int, so that 3000000000 parses and a negative seed can be told
        // apart and refused.
        long long seedValue = 0;
        {
            const auto [end, ec] =
                std::from_chars(f[5].data(), f[5].data() + f[5].size(), seedValue);
            if (ec != std::errc() || end != f[5].data() + f[5].size() || seedValue < 0)
                return fail("bad seed \"" + f[5] + "\"");
        }
        (void)seed;
        r.seed = static_cast<unsigned>(seedValue);
        if (f[1] == "standard")
            r.campaign = Campaign::STANDARD;
        else if (f[1] == "collectors")
            r.campaign = Campaign::COLLECTORS;
        else
            return fail("unknown campaign \"" + f[1] + "\"");
        r.family = f[3];
        r.variant = f[4];
        r.introduces = f[7];
        // Messages count fields from 1, so f[8] is reported as field 9.
        for (size_t i = 0; i < 18; ++i)
            if (!ToInt(f[8 + i], *ints[i]))
                return fail("field " + std::to_string(9 + i) + " is not a number");
        plan.rows.push_back(r);
    }
    return true;
}

}  // namespace ks::design
