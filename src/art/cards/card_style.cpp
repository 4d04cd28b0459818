#include "art/cards/card_style.h"

#include "art/cards/back_patterns.h"
#include "art/cards/suit_pips.h"

namespace ks::art {

namespace {

CardStyle MakeClassic() {
    CardStyle s;
    s.name = "Classic";
    s.ink = CardPalette{.paper = 0xfffbf2,
                        .paperShade = 0xf1e6cf,
                        .edge = 0x8c7b5e,
                        .red = 0xc8232f,
                        .black = 0x1b1c26,
                        .gold = 0xe8b447,
                        .goldDark = 0x9a6a16,
                        .skin = 0xf7d9bd,
                        .skinShade = 0xe2b593,
                        .cheek = 0xf08a80,
                        .wild = 0x6a35a0,
                        .wildDeep = 0x3a1a63};
    s.court = {CourtColors{0x2f5d8c, 0x1b3858, 0xf2c14e, 0x1b1c26},   // clover
               CourtColors{0xd14b35, 0x8f2a1b, 0xf2c14e, 0x2f5d8c},   // tiles
               CourtColors{0xc22d4d, 0x82172f, 0xf7ead0, 0xe8b447},   // hearts
               CourtColors{0x2d2f48, 0x14151f, 0x7fa3d6, 0xe8b447}};  // pikes
    s.indexFont = "DejaVu Sans Condensed";
    s.pip = &ClassicPipPath;
    s.backs = {&CrimsonLatticeBack, &BlueRosetteBack, &KeepstoneBack, &PlumWaveBack,
               &AmberStarBack};
    return s;
}

}  // namespace

int CardSetCount() {
    return 1;
}

const CardStyle& StyleForSet(int set) {
    static const CardStyle kClassic = MakeClassic();
    (void)set;  // one set for now; every index shows it
    return kClassic;
}

}  // namespace ks::art
