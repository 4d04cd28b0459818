#pragma once
// A contact sheet: pictures in a grid of equal cells, each with a caption, on a neutral
// background, written as one PNG. Authors look at these to judge art and content.
#include <string>
#include <vector>

namespace ks {

struct SheetItem {
    std::string svg;      // the picture; drawn to fit its cell, keeping its aspect
    std::string caption;  // shown under the picture
};

struct SheetLayout {
    int columns = 8;
    int cellWidth = 240, cellHeight = 320;  // pixels, caption included
    int captionHeight = 28;
    unsigned background = 0x2f3b35;  // 0xRRGGBB
    std::string title;               // optional line at the top
};

// Returns false when the PNG could not be written.
bool WriteContactSheet(const std::vector<SheetItem>& items, const SheetLayout& layout,
                       const std::string& pngPath);

}  // namespace ks
