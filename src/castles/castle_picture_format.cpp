/*
 * Turns a castle in memory into one JSON document and back. Writing gathers the images of every
 * part and the masks into one list sorted by line, so the document's elements stand in drawing
 * order rather than grouped by part. Reading checks the format and version, fills a local castle
 * with the parts, then hands each element to its part or to the masks. The caller's castle is
 * replaced only after everything has been read and initialised.
 */
#include "castles/castle_picture_format.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace ks {

namespace {

constexpr const char* kFormat = "keepstone-castle-picture";
constexpr int kVersion = 1;
constexpr double kPixelsPerUnit = 108;  // 1080 design pixels over the camera's 10 units

using nlohmann::json;

// The id and anim come from the caller: a mask is written as id 0 with its own anim, an image with
// its part's id and an empty anim.
json ElementJson(const CastleBase& e, int objectId, const std::string& anim) {
    return json{{"line", e.line},   {"name", e.name},   {"objectId", objectId},
                {"anim", anim},     {"x", e.x},         {"y", e.y},
                {"z", e.z},         {"width", e.width}, {"height", e.height},
                {"layer", e.layer}, {"svg", e.svg}};
}

// Fills the fields that images and masks share. A missing key or a wrong type throws a json
// exception, which ReadCastlePicture turns into its false result; only layer may be absent.
void ReadElement(const json& j, CastleBase& e) {
    e.line = j.at("line").get<int>();
    e.name = j.at("name").get<std::string>();
    e.x = j.at("x").get<float>();
    e.y = j.at("y").get<float>();
    e.z = j.at("z").get<float>();
    e.width = j.at("width").get<int>();
    e.height = j.at("height").get<int>();
    e.layer = j.value("layer", std::string("CastleObjects"));
    e.svg = j.at("svg").get<std::string>();
}

}  // namespace

std::string WriteCastlePicture(const Castle& castle) {
    json objects = json::array();
    for (const CastleObject& o : castle.objects)
        objects.push_back({{"objectId", o.objectId},
                           {"name", o.name},
                           {"price", o.price},
                           {"phase", o.phase},
                           {"icon", o.icon}});
    // Elements in drawing order, whatever order the castle holds them in.
    struct Entry {
        // These point into the castle passed in, and nothing is copied until ElementJson runs, so
        // the castle's lists must stay unchanged while the entries are in use.
        const CastleBase* base;
        int objectId;
        const std::string* anim;
    };
    std::vector<Entry> entries;
    // Entry keeps a pointer to the string, so the empty one must outlive the loop that stores it.
    static const std::string kNoAnim;
    for (const CastleObject& o : castle.objects)
        for (const CastleImage& im : o.images) entries.push_back({&im, o.objectId, &kNoAnim});
    for (const CastleMask& m : castle.masks) entries.push_back({&m, 0, &m.anim});
    // The sort is stable, so elements with the same line keep the order they were gathered in:
    // parts' images first, then masks.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.base->line < b.base->line; });
    json elements = json::array();
    for (const Entry& e : entries) elements.push_back(ElementJson(*e.base, e.objectId, *e.anim));
    int highest = 0;
    for (const CastleObject& o : castle.objects) highest = std::max(highest, o.phase);
    const json doc{{"format", kFormat},           {"version", kVersion},
                   {"castleId", castle.castleId}, {"width", castle.width},
                   {"height", castle.height},     {"centerX", castle.centerX},
                   {"centerY", castle.centerY},   {"pixelsPerUnit", kPixelsPerUnit},
                   {"highestPhase", highest},     {"objects", objects},
                   {"elements", elements}};
    return doc.dump();
}

bool ReadCastlePicture(std::string_view text, Castle& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    if (doc.value("format", std::string()) != kFormat) return fail("not a castle picture");
    if (doc.value("version", 0) != kVersion)
        return fail("castle picture version " + std::to_string(doc.value("version", 0)) +
                    " is not " + std::to_string(kVersion));
    try {
        Castle c;
        c.castleId = doc.at("castleId").get<int>();
        c.width = doc.at("width").get<float>();
        c.height = doc.at("height").get<float>();
        c.centerX = doc.at("centerX").get<float>();
        c.centerY = doc.at("centerY").get<float>();
        for (const json& o : doc.at("objects")) {
            CastleObject obj;
            obj.objectId = o.at("objectId").get<int>();
            obj.name = o.at("name").get<std::string>();
            obj.price = o.at("price").get<int>();
            obj.phase = o.at("phase").get<int>();
            obj.icon = o.at("icon").get<std::string>();
            // Ids must run 1, 2, 3 without gaps, because the element loop finds a part by
            // position: id 3 must be the third entry, at index 2.
            if (obj.objectId != static_cast<int>(c.objects.size()) + 1)
                return fail("part " + obj.name + " has id " + std::to_string(obj.objectId) +
                            ", expected " + std::to_string(c.objects.size() + 1));
            c.objects.push_back(std::move(obj));
        }
        for (const json& e : doc.at("elements")) {
            const int objectId = e.at("objectId").get<int>();
            if (objectId == 0) {
                CastleMask m;
                ReadElement(e, m);
                m.anim = e.value("anim", std::string());
                c.masks.push_back(std::move(m));
            } else {
                // The parts were read first, so the valid range is known here; with four parts,
                // ids 1 to 4 pass and 5 is refused.
                if (objectId < 1 || objectId > static_cast<int>(c.objects.size()))
                    return fail("image " + e.value("name", std::string()) +
                                " belongs to no part (" + std::to_string(objectId) + ")");
                CastleImage im;
                ReadElement(e, im);
                im.objectId = objectId;
                c.objects[static_cast<size_t>(objectId - 1)].images.push_back(std::move(im));
            }
        }
        c.Init();
        out = std::move(c);
    } catch (const json::exception& ex) {
        return fail(std::string("castle picture: ") + ex.what());
    }
    return true;
}

}  // namespace ks
