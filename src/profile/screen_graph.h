#pragma once
// Which screen leads to which, and on what: the names are the ones ChangeScene takes.
#include <span>
#include <string_view>

namespace ks {

struct ScreenEdge {
    std::string_view from;
    std::string_view to;
    std::string_view when;
};

struct ScreenGraph {
    static std::span<const std::string_view> Screens();
    static std::span<const ScreenEdge> Edges();
    static bool isScreen(std::string_view name);
    static bool Leads(std::string_view from, std::string_view to);
};

}  // namespace ks
