/*
 * Turns bonus-game moves into names, messages and JSON arguments, and reads recorded text back
 * into them. Parsing hands two callbacks to the shared reader: one checks the header line, the
 * other turns an action line into a typed action, and both fill the same result object as reading
 * proceeds. Action names come from a single switch that serves writing and parsing alike.
 */
#include "bonus/bo_sol_recording.h"

#include <algorithm>
#include <iterator>

namespace ks {

namespace {

// The parser searches this list, so a kind left out of it could be named and described but not
// read back.
constexpr BoSolActionKind kKinds[] = {BoSolActionKind::MOVE_CARD,   BoSolActionKind::CLICK_CARD,
                                      BoSolActionKind::PRESS_STOCK, BoSolActionKind::UNDO,
                                      BoSolActionKind::REDO,        BoSolActionKind::HINT};

bool hasCard(BoSolActionKind k) {
    return k == BoSolActionKind::MOVE_CARD || k == BoSolActionKind::CLICK_CARD;
}

}  // namespace

std::string BoSolAction::Name() const {
    switch (kind) {
        case BoSolActionKind::MOVE_CARD:
            return "MoveCard";
        case BoSolActionKind::CLICK_CARD:
            return "ClickCard";
        case BoSolActionKind::PRESS_STOCK:
            return "PressStock";
        case BoSolActionKind::UNDO:
            return "Undo";
        case BoSolActionKind::REDO:
            return "Redo";
        case BoSolActionKind::HINT:
            return "Hint";
    }
    return "?";
}

std::string BoSolAction::Describe() const {
    std::string s = Name();
    if (hasCard(kind)) s += " card " + std::to_string(card);
    if (kind == BoSolActionKind::MOVE_CARD) s += " pile " + std::to_string(pile);
    return s;
}

RecordingJson BoSolAction::Args() const {
    // Starts as an empty object so that kinds without arguments, such as UNDO, give {} and not
    // null.
    RecordingJson j = RecordingJson::object();
    if (hasCard(kind)) j["card"] = card;
    if (kind == BoSolActionKind::MOVE_CARD) j["pile"] = pile;
    return j;
}

std::string BoSolRecordingHeaderLine(const BoSolRecordingHeader& h) {
    RecordingJson j;
    j["recording"] = 1;
    j["bonus"] = h.index;
    j["seed"] = h.seed;
    j["collectorsEdition"] = h.collectorsEdition;
    return j.dump();
}

bool isBoSolRecording(std::string_view text) {
    const nlohmann::json j = RecordingFirstLine(text);
    // Looks just for the key: a header with "bonus": 40 passes here and is refused later by the
    // parser, which can then say why.
    return j.is_object() && j.contains("bonus");
}

std::optional<BoSolRecording> ParseBoSolRecording(std::string_view text, std::string& error) {
    BoSolRecording r;
    RecordingReader reader;
    reader.header = [&r](const nlohmann::json& j) -> std::string {
        const auto index = RecordingNumber(j, "bonus");
        // The order matters: the index is tested before it is dereferenced, and the seed's
        // presence before the const lookup, which needs an existing key. A seed of -1 or 7.5 is
        // refused.
        if (j.value("recording", 0) != 1 || !index || *index > 17 || !j.contains("seed") ||
            !j["seed"].is_number_unsigned())
            return "not a bonus game's recording (the first line names the game, 0 to 17, and "
                   "the seed)";
        r.header.index = *index;
        r.header.seed = j["seed"].get<uint64_t>();
        r.header.collectorsEdition = j.value("collectorsEdition", false);
        return "";
    };
    reader.action = [&r](const nlohmann::json& j, std::string& wrong) -> std::optional<uint64_t> {
        const std::string name = j.value("action", std::string());
        const auto frame = RecordingFrame(j);
        BoSolRecordedAction a;
        // Matches by building each kind's own name, so renaming an action in Name() also changes
        // which recordings can be read.
        const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                        [&](auto k) { return BoSolAction::Of(k).Name() == name; });
        if (kind == std::end(kKinds) || !frame) {
            wrong =
                "an action needs a frame and one of MoveCard, ClickCard, PressStock, Undo, "
                "Redo, Hint";
            return std::nullopt;
        }
        a.frame = *frame;
        a.action.kind = *kind;
        if (hasCard(*kind)) {
            const auto card = RecordingNumber(j, "card");
            if (!card) {
                wrong = name + " needs the card's id";
                return std::nullopt;
            }
            a.action.card = *card;
        }
        if (*kind == BoSolActionKind::MOVE_CARD) {
            const auto pile = RecordingNumber(j, "pile");
            if (!pile) {
                wrong = name + " needs the pile's index";
                return std::nullopt;
            }
            a.action.pile = *pile;
        }
        // Appended only after every check has passed, so a refused line leaves no partly filled
        // action behind.
        r.actions.push_back(a);
        return a.frame;
    };
    // Both callbacks hold r by reference, so they may run only while this function is active; on
    // failure whatever they gathered is dropped with r.
    auto result = ReadRecording(text, reader, error);
    if (!result) return std::nullopt;
    r.result = *result;
    return r;
}

}  // namespace ks
