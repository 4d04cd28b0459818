// castle_price_builder: writes a campaign's castle price table from its packaged castle
// pictures.
//
//   castle_price_builder --data DIR --campaign standard|collectors
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "castle_price_builder.h"
#include "castles/castle_picture_format.h"
#include "castles/castle_price_table.h"
#include "profile/records/profile.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string data, campaign;
    // Options are read as name and value pairs. Unknown names are skipped with their value, and a
    // last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--data") data = argv[i + 1];
        if (a == "--campaign") campaign = argv[i + 1];
    }
    if (data.empty() || (campaign != "standard" && campaign != "collectors")) {
        std::fprintf(stderr,
                     "usage: castle_price_builder --data DIR --campaign standard|collectors\n");
        return 2;
    }
    const bool ce = campaign == "collectors";
    std::vector<ks::Castle> castles;
    // Castle ids run on across the campaigns: 1 to 5 are standard, 6 to 8 the collector's.
    for (int id = ce ? 6 : 1; id <= (ce ? 8 : 5); ++id) {
        const fs::path path =
            fs::path(data) / ((ce ? "Castles/Collectors/Castle-" : "Castles/Standard/Castle-") +
                              std::to_string(id) + ".bytes");
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ks::Castle castle;
        std::string error;
        // Copying from the buffer does not change the state of `in`, so `!in` tells whether the
        // file opened. In that case `error` is still empty and the message falls back to "cannot
        // read".
        if (!in || !ks::ReadCastlePicture(text.str(), castle, &error)) {
            std::fprintf(stderr, "castle_price_builder: %s: %s\n", path.string().c_str(),
                         error.empty() ? "cannot read" : error.c_str());
            return 1;
        }
        castles.push_back(std::move(castle));
    }
    ks::CastlePriceBuilder builder;
    builder.isCE = ce;
    // The pointers are taken only once the vector is full; a later push_back could move the
    // castles and leave them dangling.
    for (const ks::Castle& c : castles) builder.castles.push_back(&c);
    if (!builder.Write(data)) {
        std::fprintf(stderr, "castle_price_builder: cannot write %s\n", builder.FileName().c_str());
        return 1;
    }
    // The table is built a second time just for the summary line, with a default profile because
    // the price table asks for one.
    const ks::Profile nobody;
    const ks::CastlePriceContainer table = builder.Build();
    std::printf("%s: %zu castles, %s emeralds in all\n", builder.FileName().c_str(), castles.size(),
                ks::CastlePriceTable(table, nobody).GetCastlesPrices().c_str());
    return 0;
}
