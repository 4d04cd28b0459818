#pragma once
// How players' names compare and how a long one is shortened for a one-line label.
#include <functional>
#include <string>
#include <string_view>

namespace ks {

// The name with every letter upper-cased, by the full Unicode case mapping of single code
// points ("zoë" and "ZOË" give the same). Bytes that are not valid UTF-8 pass unchanged.
std::string UpperCaseName(std::string_view name);

// Whether two names are the same player's name: equal once both are upper-cased. Blanks
// count as they are.
bool isSameName(std::string_view a, std::string_view b);

// The longest start of `text` (cut between whole code points) that, followed by "…",
// measures at most `maxWidth`; the text itself when it already fits.
std::string ShortenWithEllipsis(const std::string& text, float maxWidth,
                                const std::function<float(const std::string&)>& measure);

}  // namespace ks
