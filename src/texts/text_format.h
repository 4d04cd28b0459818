#pragma once
// Texts with numbers: a table entry carries its placeholders ("Cards: {0}"), so every
// language places the number and its punctuation as it needs.
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// `pattern` with each "{i}" replaced by args[i]; a placeholder without an argument stays.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace ks
