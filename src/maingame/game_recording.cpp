/*
 * Turns a played game into lines of JSON text and reads such text back into a Recording. A
 * recording starts with a header that describes the level's starting conditions, followed by
 * actions stamped with their frame, and carries a result. GameRecorder writes while the game runs
 * by listening to the performed player actions, and ParseRecording hands two callbacks to the
 * shared reader, one for the header and one for each action. Both directions take the spelling of
 * an action from PlayerAction's Name, so the written and the accepted names can't drift apart.
 */
#include "maingame/game_recording.h"

#include <nlohmann/json.hpp>

namespace ks {

namespace {

// Compares with the name of a throwaway action of each listed kind. A new kind has to be added to
// this list, or its recorded lines will be refused on reading.
std::optional<PlayerActionKind> KindNamed(const std::string& name) {
    for (PlayerActionKind k :
         {PlayerActionKind::PRESS_CARD, PlayerActionKind::TURN_STOCK, PlayerActionKind::UNDO,
          PlayerActionKind::REMOVE_SELECTED, PlayerActionKind::REMOVE_RANDOM,
          PlayerActionKind::SHUFFLE, PlayerActionKind::PLAY_WILD_CARD,
          PlayerActionKind::OPEN_WILD_CARDS, PlayerActionKind::CLOSE_WILD_CARDS})
        if (PlayerAction{k, -1}.Name() == name) return k;
    return std::nullopt;
}

}  // namespace

std::string RecordingHeaderLine(const RecordingHeader& h) {
    nlohmann::ordered_json j;
    j["recording"] = 1;
    j["level"] = h.level;
    j["mode"] = h.mode;
    j["seed"] = h.seed;
    j["collectorsEdition"] = h.collectorsEdition;
    // Empty lists are left out, and the parser takes a missing list as empty.
    if (!h.powerUps.empty()) j["powerUps"] = h.powerUps;
    if (!h.wildCards.empty()) j["wildCards"] = h.wildCards;
    return j.dump();
}

std::string RecordedActionLine(const RecordedAction& a) {
    RecordingJson args = RecordingJson::object();
    if (a.action.hasCard()) args["card"] = a.action.card;
    return RecordingActionLine(a.frame, a.action.Name(), args);
}

// Gives nothing if the reader fails, even when some actions were already collected. The callbacks
// fill r by reference, so it has to outlive the reading.
std::optional<Recording> ParseRecording(std::string_view text, std::string& error) {
    Recording r;
    RecordingReader reader;
    reader.header = [&r](const nlohmann::json& j) -> std::string {
        if (j.value("recording", 0) != 1 || !j.contains("level") || !j.contains("seed"))
            return "not a recording (the first line names level, mode and seed)";
        r.header.level = j.value("level", 1);
        r.header.mode = j.value("mode", 0);
        // The typed zero makes the library read the value as 64 bits unsigned; a plain 0 would
        // read it as an int and cut large seeds.
        r.header.seed = j.value("seed", uint64_t{0});
        r.header.collectorsEdition = j.value("collectorsEdition", false);
        // Lists of small numbers in the header: the shop items and the held wild cards.
        auto list = [&](const char* name, int low, int high, std::vector<int>& out) {
            if (!j.contains(name)) return true;
            const auto& ids = j[name];
            if (!ids.is_array()) return false;
            for (const auto& v : ids) {
                // Both bounds are included: for wild cards 0 and 13 pass, while 14 or 2.5 fails.
                // The type is tested first because get would throw on a string.
                if (!v.is_number_integer() || v.get<int>() < low || v.get<int>() > high)
                    return false;
                out.push_back(v.get<int>());
            }
            return true;
        };
        if (!list("powerUps", 1, 28, r.header.powerUps))
            return "powerUps needs catalogue ids from 1 to 28";
        if (!list("wildCards", 0, 13, r.header.wildCards))
            return "wildCards needs values from 0 to 13";
        return "";
    };
    reader.action = [&r](const nlohmann::json& j, std::string& wrong) -> std::optional<uint64_t> {
        const auto kind = KindNamed(j.value("action", std::string()));
        const auto frame = RecordingFrame(j);
        if (!kind || !frame) {
            wrong =
                "an action needs a frame and one of PressCard, TurnStock, Undo, "
                "RemoveSelected, RemoveRandom, Shuffle, PlayWildCard, OpenWildCards, "
                "CloseWildCards";
            return std::nullopt;
        }
        RecordedAction a;
        a.frame = *frame;
        a.action.kind = *kind;
        // Only kinds that act on a card need an index; for the others a card field in the line is
        // ignored.
        if (a.action.hasCard()) {
            if (!j.contains("card") || !j["card"].is_number_integer()) {
                wrong = a.action.Name() + " needs the card's index";
                return std::nullopt;
            }
            a.action.card = j["card"].get<int>();
        }
        r.actions.push_back(a);
        return a.frame;
    };
    auto result = ReadRecording(text, reader, error);
    if (!result) return std::nullopt;
    r.result = *result;
    return r;
}

GameRecorder::GameRecorder(const std::string& path, const RecordingHeader& header)
    : file_(path, RecordingHeaderLine(header)) {
    // With no open file the recorder never subscribes, and the unset token tells the destructor
    // that there is nothing to disconnect.
    if (!file_.isOpen()) return;
    token_ = PlayerActions::performed.Connect([this](const PlayerAction& a, uint64_t frame) {
        RecordingJson args = RecordingJson::object();
        if (a.hasCard()) args["card"] = a.card;
        file_.WriteAction(frame, a.Name(), args);
    });
}

// The handler captures this, so it must be disconnected before the recorder goes, or the next
// action would call into a destroyed object.
GameRecorder::~GameRecorder() {
    if (token_) PlayerActions::performed.Disconnect(token_);
}

void GameRecorder::WriteResult(const std::string& resultJson) {
    file_.WriteResult(resultJson);
}

}  // namespace ks
