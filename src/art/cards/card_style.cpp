/*
 * Defines the card sets as plain data and hands them out by index. The classic set is built in
 * full; the other two start as copies of it and replace only what differs, so a change to the
 * classic set also reaches them wherever they do not override it.
 */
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
    // Each row gives robe, robeDark, second and trim, and the rows must stay in suit order because
    // the court figures index them by suit.
    s.court = {CourtColors{0x2f5d8c, 0x1b3858, 0xf2c14e, 0x1b1c26},   // clover
               CourtColors{0xd14b35, 0x8f2a1b, 0xf2c14e, 0x2f5d8c},   // tiles
               CourtColors{0xc22d4d, 0x82172f, 0xf7ead0, 0xe8b447},   // hearts
               CourtColors{0x2d2f48, 0x14151f, 0x7fa3d6, 0xe8b447}};  // pikes
    s.indexFont = "DejaVu Sans Condensed";
    s.pip = &ClassicPipPath;
    s.backs = {&CrimsonLatticeBack, &BlueRosetteBack, &KeepstoneBack, &PlumWaveBack,
               &AmberStarBack};
    s.suitInks = {s.ink.black, s.ink.red, s.ink.red, s.ink.black};
    return s;
}

// For small windows and weak eyes: deep, plain inks on white and big corner indices.
CardStyle MakeLargeIndex() {
    CardStyle s = MakeClassic();
    s.name = "LargeIndex";
    s.ink.paper = 0xffffff;
    s.ink.paperShade = 0xf0f0ee;
    s.ink.edge = 0x4a4a4a;
    s.ink.red = 0xc4001a;
    s.ink.black = 0x000000;
    s.indexFont = "DejaVu Sans Condensed";
    s.backs = {&BoldCheckBack, &SunburstBack, &KeepstoneBack};
    // The inks were copied by value in MakeClassic, so they must be set again after red and black
    // change; otherwise the pips would keep the classic colours.
    s.suitInks = {s.ink.black, s.ink.red, s.ink.red, s.ink.black};
    s.largeIndex = true;
    return s;
}

// One colour a suit: clover green, tiles blue, hearts red, pikes black.
CardStyle MakeFourColour() {
    CardStyle s = MakeClassic();
    s.name = "FourColour";
    s.ink.paper = 0xfdfcf7;
    // Hearts and pikes keep the classic robes; only clover and tiles are recoloured to go with
    // their new inks.
    s.court[0] = CourtColors{0x2f7a3a, 0x1a4d22, 0xf2c14e, 0x1b1c26};
    s.court[1] = CourtColors{0x2a5fb0, 0x173a70, 0xf2c14e, 0xd14b35};
    s.backs = {&MeadowBack, &OceanBack, &KeepstoneBack};
    s.suitInks = {0x1d7a34, 0x1f5cc4, s.ink.red, s.ink.black};
    return s;
}

}  // namespace

// Must equal the number of entries in StyleForSet's table, since it is the bound checked before
// indexing there.
int CardSetCount() {
    return 3;
}

const CardStyle& StyleForSet(int set) {
    // Built once on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const CardStyle kSets[] = {MakeClassic(), MakeLargeIndex(), MakeFourColour()};
    if (set < 0 || set >= CardSetCount()) set = 0;
    return kSets[set];
}

}  // namespace ks::art
