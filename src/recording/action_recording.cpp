/*
 * Writes and reads the JSON lines of a recording. RecordingFile sends each action through
 * RecordingActionLine and the result through RecordingResultLine, flushing after each line.
 * ReadRecording goes the other way: ForEachLine splits the text, the first line that is not blank
 * goes to the reader's header check, and later ones are results or actions. Its errors travel back
 * through the captured error string and a flag, since the line callback can only say whether to go
 * on. The functions in recording_detail reach the engine for the ScreenActions template, so that
 * its header need not include the engine's.
 */
#include "recording/action_recording.h"

#include "engine/engine.h"

namespace ks {

// The arguments are copied after the two fixed fields, so an argument named "frame" or "action"
// would replace that field. dump() without an indent keeps everything on one line, which the
// format depends on.
std::string RecordingActionLine(uint64_t frame, std::string_view action,
                                const RecordingJson& args) {
    RecordingJson j;
    j["frame"] = frame;
    j["action"] = std::string(action);
    for (const auto& [key, value] : args.items()) j[key] = value;
    return j.dump();
}

// The result is pasted in as text, not parsed and written again, so its characters survive for
// comparison. It must already be a JSON object on a single line.
std::string RecordingResultLine(const std::string& resultJson) {
    return "{\"result\": " + resultJson + "}";
}

std::optional<uint64_t> RecordingFrame(const nlohmann::json& line) {
    if (!line.contains("frame") || !line["frame"].is_number_unsigned()) return std::nullopt;
    return line["frame"].get<uint64_t>();
}

std::optional<int> RecordingNumber(const nlohmann::json& line, const char* name) {
    // The order matters: operator[] on a const object needs the key to exist, and get needs a
    // number.
    if (!line.contains(name) || !line[name].is_number_integer() || line[name].get<int>() < 0)
        return std::nullopt;
    return line[name].get<int>();
}

namespace {

// Calls `each` with every line that is not blank and its number, until it returns false.
template <class F>
void ForEachLine(std::string_view text, F each) {
    size_t lineNo = 0, start = 0;
    // With <= a text that ends in a newline yields one last empty line, dropped as blank; start
    // then passes the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines are counted before they are skipped, so in "a\n\nb" the second call gets
        // number 3, as an editor would show it.
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (!each(line, lineNo)) return;
    }
}

}  // namespace

nlohmann::json RecordingFirstLine(std::string_view text) {
    // Stays discarded when the text has no line to parse, so callers test one state for both empty
    // and unreadable input.
    nlohmann::json first = nlohmann::json::value_t::discarded;
    ForEachLine(text, [&](std::string_view line, size_t) {
        first = nlohmann::json::parse(line, nullptr, false);
        return false;
    });
    return first;
}

std::optional<std::string> ReadRecording(std::string_view text, const RecordingReader& reader,
                                         std::string& error) {
    std::string result;
    bool haveHeader = false, failed = false;
    uint64_t lastFrame = 0;
    ForEachLine(text, [&](std::string_view line, size_t lineNo) {
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        auto fail = [&](const std::string& what) {
            error = where + what;
            failed = true;
            return false;
        };
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (!haveHeader) {
            const std::string wrong = reader.header(j);
            if (!wrong.empty()) return fail(wrong);
            haveHeader = true;
            return true;
        }
        // A result line skips the reader and the frame check; if there are several, the last one
        // is returned.
        if (j.contains("result")) {
            // Kept as written, to be compared with a replay's line character for character.
            const size_t open = line.find('{', line.find(':'));
            // The last brace closes the outer object and is left out: {"result": {"won": true}}
            // gives {"won": true}.
            const size_t close = line.rfind('}');
            result = std::string(line.substr(open, close - open));
            while (!result.empty() && (result.back() == ' ' || result.back() == '\r'))
                result.pop_back();
            return true;
        }
        std::string wrong;
        const auto frame = reader.action(j, wrong);
        if (!frame) return fail(wrong);
        // Equal frames pass, since several actions may be taken in one frame.
        if (*frame < lastFrame) return fail("frames go backwards");
        lastFrame = *frame;
        return true;
    });
    if (failed) return std::nullopt;
    if (!haveHeader) {
        error = "empty recording";
        return std::nullopt;
    }
    return result;
}

// An existing file at the path is emptied. Binary mode keeps '\n' as a single byte on every
// platform. If the file cannot be opened, this and later writes do nothing, so callers check
// isOpen().
RecordingFile::RecordingFile(const std::string& path, const std::string& headerLine)
    : out_(path, std::ios::binary | std::ios::trunc) {
    if (out_) out_ << headerLine << '\n' << std::flush;
}

void RecordingFile::WriteAction(uint64_t frame, std::string_view action,
                                const RecordingJson& args) {
    if (out_) out_ << RecordingActionLine(frame, action, args) << '\n' << std::flush;
}

void RecordingFile::WriteResult(const std::string& resultJson) {
    if (out_) out_ << RecordingResultLine(resultJson) << '\n' << std::flush;
}

namespace recording_detail {

uint64_t EngineFrame() {
    return Engine::Get().time.frameCount;
}

int ConnectAfterInput(std::function<void()> f) {
    return Engine::Get().onInputDispatched.Connect(std::move(f));
}

void DisconnectAfterInput(int token) {
    Engine::Get().onInputDispatched.Disconnect(token);
}

void KeepFramesComing() {
    Engine::Get().RequestFrameIn(0);
}

}  // namespace recording_detail

}  // namespace ks
