// Players' names: upper-casing every letter for comparison, and shortening a long name with
// an ellipsis on the title screen's one-line label (the profile keeps the whole name).
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "profile/global_object.h"
#include "profile/player_name.h"
#include "profile/profile_manager.h"
#include "profile/title/title_screen.h"
#include "profile_test_util.h"

namespace ks {
namespace {

// Checks the name functions on plain strings first, then the same shortening through the real
// title screen. Both functions work on whole UTF-8 letters, so a letter is not cut in half, and
// bytes that are not valid UTF-8 are kept as they are when upper-casing. The shortened form exists
// on the label alone; the profile keeps the full name.
TEST(PlayerName, EveryLetterIsUpperCased) {
    // The letter ß stays as it is, since its usual capital form would be two letters. A lone \xc3
    // is the first byte of a letter cut short and is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"anna", "ANNA"},
        {"zoë", "ZOË"},
        {"łucja żółć", "ŁUCJA ŻÓŁĆ"},
        {"ørjan", "ØRJAN"},
        {"élodie", "ÉLODIE"},
        {"ñandú", "ÑANDÚ"},
        {"σοφία", "ΣΟΦΊΑ"},
        {"дмитрий", "ДМИТРИЙ"},
        {"Straße", "STRAßE"},
        {"42 ü!", "42 Ü!"},
        {"", ""},
        {"bad\xff\xfe", "BAD\xff\xfe"},
        {"cut\xc3", "CUT\xc3"},
        {"ZOË", "ZOË"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UpperCaseName(in), out) << in;
    EXPECT_TRUE(isSameName("zoë", "ZOË"));
    // Only case is ignored: an accent or a blank at the end makes a different name.
    EXPECT_FALSE(isSameName("zoë", "ZOE"));
    EXPECT_FALSE(isSameName("zoë", "zoë "));
}

TEST(PlayerName, ALongNameIsShortenedWithAnEllipsis) {
    // One unit per code point.
    auto measure = [](const std::string& s) {
        float n = 0;
        // Continuation bytes look like 10xxxxxx and are not counted, so "Zoë", four bytes long,
        // measures 3.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1.f : 0.f;
        return n;
    };
    struct Case {
        const char* name;
        float width;
        const char* shown;
    };
    // In a width of 5, "Annabelle" keeps four letters plus the ellipsis. "Zoë Zoë Zoë" would keep
    // "Zoë " and loses the blank too. In 0.5 even the ellipsis is too wide, yet it is still shown.
    const Case cases[] = {
        {"Anna", 10, "Anna"},      {"Anna", 4, "Anna"},
        {"Annabelle", 5, "Anna…"}, {"Zoë Zoë Zoë", 5, "Zoë…"},  // no blank before the ellipsis
        {"ŁŁŁŁŁŁ", 3, "ŁŁ…"},                                   // cut between whole letters
        {"Anna", 0.5f, "…"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenWithEllipsis(c.name, c.width, measure), c.shown) << c.name;
}

TEST(PlayerName, TheTitleLineShortensALongNameButTheProfileKeepsIt) {
    test::TempDir saves;
    SettingsSave chosen;
    chosen.langPrefix = "en";
    // Saved before the start so that the line begins with the English "Player: ".
    Storage(saves.path).Write("/settings.dat", serial::Encode(chosen));
    HeadlessBackend backend(800, 600);
    Engine engine(backend, Resources(KS_BUILD_DATA_DIR), Storage(saves.path));
    SceneRegistry::Shared().Clear();
    TitleScreenManager::Register();
    GlobalObject::Create(engine.persistent());
    ProfileManager players(engine.storage());
    players.Awake();
    const std::string longName(60, 'W');
    players.Start(longName);
    engine.LoadScene("TitleScreen");
    for (int i = 0; i < 10; ++i) engine.Step();
    const Node* line = TitleScreenManager::instance->playerTitle;
    const std::string shown = line->text()->text;
    EXPECT_EQ(shown.rfind("Player: WWW", 0), 0u) << shown;
    // The ellipsis takes three bytes in UTF-8.
    EXPECT_EQ(shown.substr(shown.size() - 3), "…") << shown;
    EXPECT_LE(engine.MeasureText(*line->text()).x, TitleScreenManager::kPlayerLineWidth);
    EXPECT_EQ(ProfileManager::profile->profileName, longName);
    // A short name is shown whole.
    ProfileManager::profile->profileName = "Zoë";
    // Nothing tells the title screen about the new name; it picks it up while the frames run.
    for (int i = 0; i < 130; ++i) engine.Step();
    EXPECT_EQ(line->text()->text, "Player: Zoë");
    SceneRegistry::Shared().Clear();
}

}  // namespace
}  // namespace ks
