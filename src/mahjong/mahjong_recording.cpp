/*
 * Turns mahjong moves and the recording header into text and JSON, and reads a whole recording
 * back. Name() is the shared vocabulary: its strings label a move and are what the parser compares
 * an action line with. Parsing hands two callbacks to ReadRecording, one for the header and one
 * for actions, which fill a single MahjongRecording. A failure gives nullopt, so a half-filled
 * recording never leaves the parser.
 */
#include "mahjong/mahjong_recording.h"

#include <algorithm>
#include <iterator>

#include "mahjong/mahjong_deal.h"

namespace ks {

namespace {

// The parser finds a kind by trying the names of these entries, so a kind left out of the list
// cannot be read back.
constexpr MahjongActionKind kKinds[] = {MahjongActionKind::CLICK_TILE, MahjongActionKind::HINT,
                                        MahjongActionKind::SHUFFLE, MahjongActionKind::UNDO,
                                        MahjongActionKind::REDO};

}  // namespace

std::string MahjongAction::Name() const {
    switch (kind) {
        case MahjongActionKind::CLICK_TILE:
            return "ClickTile";
        case MahjongActionKind::HINT:
            return "Hint";
        case MahjongActionKind::SHUFFLE:
            return "Shuffle";
        case MahjongActionKind::UNDO:
            return "Undo";
        case MahjongActionKind::REDO:
            return "Redo";
    }
    return "?";
}

std::string MahjongAction::Describe() const {
    return kind == MahjongActionKind::CLICK_TILE ? Name() + " tile " + std::to_string(tile)
                                                 : Name();
}

RecordingJson MahjongAction::Args() const {
    // Start from an empty object, so a move without arguments gives {} and not null.
    RecordingJson j = RecordingJson::object();
    if (kind == MahjongActionKind::CLICK_TILE) j["tile"] = tile;
    return j;
}

std::string MahjongRecordingHeaderLine(const MahjongRecordingHeader& h) {
    RecordingJson j;
    j["recording"] = 1;
    j["mahjong"] = h.layout;
    j["seed"] = h.seed;
    j["solvable"] = h.solvable;
    return j.dump();
}

bool isMahjongRecording(std::string_view text) {
    const nlohmann::json j = RecordingFirstLine(text);
    return j.is_object() && j.contains("mahjong");
}

std::optional<MahjongRecording> ParseMahjongRecording(std::string_view text, std::string& error) {
    MahjongRecording r;
    RecordingReader reader;
    reader.header = [&r](const nlohmann::json& j) -> std::string {
        const auto layout = RecordingNumber(j, "mahjong");
        const bool layoutOk = layout && *layout >= 1 && *layout <= MahjongDeal::kLayouts;
        // contains() must come before the lookup, because a const JSON object may not be indexed
        // by an absent key. A seed of -1 or 7.5 is refused, since neither is an unsigned number.
        if (j.value("recording", 0) != 1 || !layoutOk || !j.contains("seed") ||
            !j["seed"].is_number_unsigned())
            return "not a mahjong recording (the first line names the layout, 1 to " +
                   std::to_string(MahjongDeal::kLayouts) + ", and the seed)";
        r.header.layout = *layout;
        r.header.seed = j["seed"].get<uint64_t>();
        r.header.solvable = j.value("solvable", false);
        return "";
    };
    reader.action = [&r](const nlohmann::json& j, std::string& wrong) -> std::optional<uint64_t> {
        const std::string name = j.value("action", std::string());
        const auto frame = RecordingFrame(j);
        const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](auto k) {
            return MahjongAction::Of(k).Name() == name;
        });
        if (kind == std::end(kKinds) || !frame) {
            wrong = "an action needs a frame and one of ClickTile, Hint, Shuffle, Undo, Redo";
            return std::nullopt;
        }
        MahjongRecordedAction a;
        a.frame = *frame;
        a.action.kind = *kind;
        // Other kinds keep tile at -1, which makes a parsed Hint equal to Of(HINT).
        if (*kind == MahjongActionKind::CLICK_TILE) {
            const auto tile = RecordingNumber(j, "tile");
            if (!tile) {
                wrong = name + " needs the tile's place";
                return std::nullopt;
            }
            a.action.tile = *tile;
        }
        r.actions.push_back(a);
        return a.frame;
    };
    // Both callbacks write into r by reference, so r must outlive this call.
    auto result = ReadRecording(text, reader, error);
    if (!result) return std::nullopt;
    r.result = *result;
    return r;
}

}  // namespace ks
