#pragma once
// One entry of a text table and the rules that read a table line. Standard library only, so
// the content packer can share the exact parser the game uses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

struct TextTag {
    std::string tag;   // the key, upper-cased when the line had a closing brace
    std::string text;  // kept exactly as written, including a trailing carriage return

    bool operator==(const TextTag&) const = default;
};

// "{Key} text": the key is what stands before the first "}" without any "{", upper-cased
// and trimmed; one separator after the "}" is skipped and the rest is the text, untrimmed.
// A line without "}" is a key as written (not upper-cased) with an empty text. Lines whose
// key trims to nothing give no entry.
std::optional<TextTag> ParseTextLine(std::string_view line);

// Packaged text is split at line feeds only; a carriage return stays with its line.
// A leading UTF-8 byte-order mark is dropped first, so it never becomes part of a key.
std::vector<std::string_view> SplitPackagedLines(std::string_view text);

// ASCII helpers with the semantics the tables need (keys are ASCII by convention; other
// bytes pass through unchanged, so UTF-8 is never split).
std::string ToUpperAscii(std::string_view s);
std::string_view TrimWhitespace(std::string_view s);

}  // namespace ks
