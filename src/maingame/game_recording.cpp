#include "maingame/game_recording.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace ks {

namespace {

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
    if (!h.powerUps.empty()) j["powerUps"] = h.powerUps;
    if (!h.wildCards.empty()) j["wildCards"] = h.wildCards;
    return j.dump();
}

std::string RecordedActionLine(const RecordedAction& a) {
    nlohmann::ordered_json j;
    j["frame"] = a.frame;
    j["action"] = a.action.Name();
    if (a.action.hasCard()) j["card"] = a.action.card;
    return j.dump();
}

std::string RecordingResultLine(const std::string& resultJson) {
    return "{\"result\": " + resultJson + "}";
}

std::optional<Recording> ParseRecording(std::string_view text, std::string& error) {
    Recording r;
    bool haveHeader = false;
    size_t lineNo = 0, start = 0;
    uint64_t lastFrame = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            error = where + "not a JSON object";
            return std::nullopt;
        }
        if (!haveHeader) {
            if (j.value("recording", 0) != 1 || !j.contains("level") || !j.contains("seed")) {
                error = where + "not a recording (the first line names level, mode and seed)";
                return std::nullopt;
            }
            r.header.level = j.value("level", 1);
            r.header.mode = j.value("mode", 0);
            r.header.seed = j.value("seed", uint64_t{0});
            r.header.collectorsEdition = j.value("collectorsEdition", false);
            // Lists of small numbers in the header: the shop items and the held wild cards.
            auto list = [&](const char* name, int low, int high, std::vector<int>& out) {
                if (!j.contains(name)) return true;
                const auto& ids = j[name];
                if (!ids.is_array()) return false;
                for (const auto& v : ids) {
                    if (!v.is_number_integer() || v.get<int>() < low || v.get<int>() > high)
                        return false;
                    out.push_back(v.get<int>());
                }
                return true;
            };
            if (!list("powerUps", 1, 28, r.header.powerUps)) {
                error = where + "powerUps needs catalogue ids from 1 to 28";
                return std::nullopt;
            }
            if (!list("wildCards", 0, 13, r.header.wildCards)) {
                error = where + "wildCards needs values from 0 to 13";
                return std::nullopt;
            }
            haveHeader = true;
            continue;
        }
        if (j.contains("result")) {
            // Kept as written, to be compared with a replay's line character for character.
            const size_t open = line.find('{', line.find(':'));
            const size_t close = line.rfind('}');
            r.result = std::string(line.substr(open, close - open));
            while (!r.result.empty() && (r.result.back() == ' ' || r.result.back() == '\r'))
                r.result.pop_back();
            continue;
        }
        const auto kind = KindNamed(j.value("action", std::string()));
        if (!kind || !j.contains("frame") || !j["frame"].is_number_unsigned()) {
            error = where +
                    "an action needs a frame and one of PressCard, TurnStock, Undo, "
                    "RemoveSelected, RemoveRandom, Shuffle, PlayWildCard, OpenWildCards, "
                    "CloseWildCards";
            return std::nullopt;
        }
        RecordedAction a;
        a.frame = j["frame"].get<uint64_t>();
        a.action.kind = *kind;
        if (a.action.hasCard()) {
            if (!j.contains("card") || !j["card"].is_number_integer()) {
                error = where + a.action.Name() + " needs the card's index";
                return std::nullopt;
            }
            a.action.card = j["card"].get<int>();
        }
        if (a.frame < lastFrame) {
            error = where + "frames go backwards";
            return std::nullopt;
        }
        lastFrame = a.frame;
        r.actions.push_back(a);
    }
    if (!haveHeader) {
        error = "empty recording";
        return std::nullopt;
    }
    return r;
}

GameRecorder::GameRecorder(const std::string& path, const RecordingHeader& header)
    : out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) return;
    out_ << RecordingHeaderLine(header) << '\n' << std::flush;
    token_ = PlayerActions::performed.Connect([this](const PlayerAction& a, uint64_t frame) {
        out_ << RecordedActionLine({frame, a}) << '\n' << std::flush;
    });
}

GameRecorder::~GameRecorder() {
    if (token_) PlayerActions::performed.Disconnect(token_);
}

void GameRecorder::WriteResult(const std::string& resultJson) {
    if (out_) out_ << RecordingResultLine(resultJson) << '\n' << std::flush;
}

}  // namespace ks
