// Builds the two campaign maps: the landscape, the markers from the campaign's map level
// data, the traveller, the birds, and the bars of labels and buttons.
#include <algorithm>
#include <string>

#include "art/map/map_art.h"
#include "art/ui/ui_art.h"
#include "bonus/bonus_games_pop_up.h"
#include "engine/engine.h"
#include "features/shop.h"
#include "map/map_announcement.h"
#include "map/map_birds.h"
#include "map/map_level.h"
#include "map/map_mahjong_gate.h"
#include "map/map_manager.h"
#include "map/map_scroll.h"
#include "map/map_tips.h"
#include "map/map_traveler.h"
#include "profile/award_hooks.h"
#include "profile/campaign_landscape.h"
#include "profile/global_object.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

// The text starts empty; MapManager::RefreshLabels fills in the value once a profile is there.
Node& Label(Node& parent, const char* name, Vec3 at, float size, unsigned colour, TextAlign align) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText("", size, Font::SANS_BOLD);
    t.color = Color::Hex(colour);
    t.align = align;
    t.outline = 0.08f;
    t.outlineColor = Color::Hex(0x1a0f06, 0.9f);
    return n;
}

// A label with its icon, in the top bar.
Node& Counter(Node& bar, const char* name, const char* icon, float x, unsigned colour) {
    Node& group = bar.AddChild(name);
    group.transform.localPosition = {x, 0, -0.01f};
    Node& i = group.AddChild("Icon");
    i.AddSprite(Image::FromSvg(std::string("map-icon-") + icon, art::MapIconSvg(icon)),
                {0.5f, 0.5f});
    // Returns the node of the value, not the group, because the manager's label pointers are what
    // RefreshLabels writes to.
    return Label(group, "Value", {0.35f, 0, -0.01f}, 0.42f, colour, TextAlign::LEFT);
}

// A campaign's landscape tiles, made once a run: a map opened again reuses the pictures,
// and with them the rasters the painter keeps of them.
struct Landscape {
    std::vector<ImageRef> tiles;
    std::vector<Vec2> gates;  // the mahjong gates' places, map units
    // The number of map levels the tiles were made for; LandscapeOf compares it to decide whether
    // they can be used again.
    size_t levels = 0;
};

const Landscape& LandscapeOf(const std::vector<MapLevelData>& data, bool collectors) {
    // One slot for each campaign, kept for the whole run, so the reference returned stays good
    // after a map is closed.
    static Landscape kept[2];
    Landscape& l = kept[collectors ? 1 : 0];
    // Only the number of levels is compared: data of the same length gets the tiles already made,
    // even if the positions in it differ.
    if (!l.tiles.empty() && l.levels == data.size()) return l;
    const art::MapScenery scenery = art::BuildMapScenery(CampaignLandscape::Of(data, collectors));
    l.gates.clear();
    // The scenery measures y from the opposite edge to the map, so it is turned over: a gate at y
    // 0 there stands at kMapHeight here.
    for (const art::MapPoint& g : scenery.gates)
        l.gates.push_back({static_cast<float>(g.x), static_cast<float>(art::kMapHeight - g.y)});
    // The prefix keeps the two campaigns' picture names apart, as both number their tiles from 0.
    const std::string prefix = collectors ? "ce-map-tile-" : "map-tile-";
    l.tiles.clear();
    for (int i = 0; i < scenery.tiles; ++i)
        l.tiles.push_back(Image::FromSvg(prefix + std::to_string(i), art::MapTileSvg(scenery, i)));
    l.levels = data.size();
    return l;
}

const Landscape& BuildLandscape(Node& map, MapScroll& scroll, const std::vector<MapLevelData>& data,
                                bool collectors) {
    const Landscape& land = LandscapeOf(data, collectors);
    const float tile = static_cast<float>(art::kMapTile);
    scroll.tileWidth = tile;
    // The width follows from the tiles, so the scroller's limits and the landscape agree: six
    // tiles make a map six tile widths long.
    scroll.mapWidth = static_cast<float>(land.tiles.size()) * tile;
    for (size_t i = 0; i < land.tiles.size(); ++i) {
        Node& t = map.AddChild("Tile");
        // Sprites are placed by their middle: tile 0 sits at half a tile width and covers the map
        // from 0, tile 2 sits at 2.5. With 540 as the middle, a height of 1080 fills the map from
        // 0 to 1080.
        t.transform.localPosition = {(static_cast<float>(i) + 0.5f) * tile, 540, 1};
        // Widened by the overlap on both sides without moving the middle, so neighbouring tiles
        // cover each other's edges instead of just touching.
        t.AddSprite(land.tiles[i], {tile + 2 * static_cast<float>(art::kMapTileOverlap), 1080});
        scroll.tiles.push_back(&t);
    }
    return land;
}

}  // namespace

void MapManager::Register() {
    SceneRegistry::Shared().Register("MapScreen",
                                     [](Scene& s) { Build(s, ProfileFlow::STANDARD); });
    SceneRegistry::Shared().Register("CEMap", [](Scene& s) { Build(s, ProfileFlow::COLLECTORS); });
}

void MapManager::Build(Scene& scene, ProfileFlow flow) {
    // Makes the nodes and wires them to the manager, but reads no profile: levels, gates, labels
    // and button visibility are filled in when MapManager::Start opens the map.
    Node& root = scene.root();
    const bool collectors = flow == ProfileFlow::COLLECTORS;
    // An empty list that outlives the call, so data has something to refer to when there is no
    // GlobalObject; the map then has no markers.
    static const std::vector<MapLevelData> kNone;
    const GlobalObject* global = GlobalObject::instance;
    const std::vector<MapLevelData>& data = !global      ? kNone
                                            : collectors ? global->levelData_Collectors
                                                         : global->levelData_Standard;

    // The map: landscape tiles, markers and the traveller, in map units.
    Node& mapNode = root.AddChild("Map");
    // Everything placed under this node is in map units; the bars and pop-ups hang from the canvas
    // and are not scaled with it.
    mapNode.transform.SetScale(MapScroll::kScale);
    MapScroll& scroll = root.AddChild("MapScroll").Add<MapScroll>();
    scroll.map = &mapNode;
    const Landscape& land = BuildLandscape(mapNode, scroll, data, collectors);

    Node& canvas = root.AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& container = canvas.Add<UIContainer>();
    MapManager& manager = canvas.Add<MapManager>();
    manager.flowType = flow;
    manager.endingSceneName = collectors ? "CEEndingScreen" : "EndingScreen";
    manager.container = &container;
    manager.map = &mapNode;
    manager.mapScroller = &scroll;
    // Enters the manager among the container's controllers, whose OnLock and OnUnLock set
    // isLocked.
    container.gameControllers.push_back(&manager);

    // Made on the first build and shared by both maps from then on.
    static const MapLevelPictures pictures = MapLevelPictures::Make();
    for (size_t i = 0; i < data.size(); ++i) {
        const MapLevelData& d = data[i];
        // Collector's levels are numbered by their place in the list, so entry 0 is 201 and entry
        // 4 is 205; standard ones carry their own number. These are the numbers FindLevel searches
        // for.
        const int id = collectors ? 201 + static_cast<int>(i) : d.levelId;
        manager.mapLevels.push_back(&MapLevel::Create(mapNode, pictures, id, d.x, d.y, d.emeralds));
        // The scroller gets the markers and gates as pieces, beside its list of landscape tiles.
        scroll.pieces.push_back(&manager.mapLevels.back()->node());
    }
    // The mahjong gates, once the game is there to play.
    if (isScreenThere("Mahjong"))
        for (size_t g = 0; g < land.gates.size(); ++g) {
            // The place in the list becomes the gate's number, which FindGate and the waiting
            // gates in the profile use, so the order of land.gates must not change.
            manager.mahjongGates.push_back(
                MahjongGate::Create(mapNode, static_cast<int>(g), land.gates[g]));
            // The node's pointer is copied, not the address of the gate, which would go stale when
            // the vector grows.
            scroll.pieces.push_back(manager.mahjongGates.back().node);
        }
    Node& walker = mapNode.AddChild("Traveler");
    // Only the depth is set here; MapManager::OpenMap puts the traveller on the current level.
    walker.transform.localPosition.z = -2;
    walker.AddSprite(Image::FromSvg("map-traveler", art::MapTravelerSvg()), {64, 96});
    manager.traveler = &walker.Add<MapTraveler>();

    // Asked anew at each call, so it follows the lock, the fade and the pop-ups. The container is
    // used without a test because it was set above.
    scroll.isInputAllowed = [&manager] {
        return !manager.isLocked && !GlobalObject::isFading() && !manager.container->isAnyPopUp();
    };
    // Looks the current level up when called, so the home point moves with the player's choice;
    // false means there is no marker to go to.
    scroll.homePoint = [&manager](Vec2& out) {
        const MapLevel* m = manager.FindLevel(manager.CurrentLevel());
        if (!m) return false;
        out = {m->node().transform.localPosition.x, m->node().transform.localPosition.y};
        return true;
    };

    Node& birds = root.AddChild("Birds");
    birds.SetLayer("Effects");
    MapBirds& flock = birds.Add<MapBirds>();
    flock.wingsUp = Image::FromSvg("map-bird-up", art::MapBirdSvg(true));
    flock.wingsDown = Image::FromSvg("map-bird-down", art::MapBirdSvg(false));

    // Top bar: the current level, stars, emeralds and gold.
    Node& top = canvas.AddChild("TopBar");
    top.Add<ScreenAnchor>(0, 1, Vec2{0, -0.5f});
    // The picture is drawn at 100 to the unit: 6000 by 110 becomes 60 by 1.1.
    top.AddSprite(Image::FromSvg("map-bar-top", art::MapBarSvg(6000, 110, true)), {60, 1.1f});
    top.AddCollider({60, 1.0f});
    Node& level = canvas.AddChild("LevelText");
    level.Add<ScreenAnchor>(-1, 1, Vec2{0.45f, -0.45f});
    Text& lt = level.AddText(std::string(LangLocalize::kLevelKey), 0.5f, Font::SERIF_BOLD);
    lt.color = Color::Hex(0xffe7a8);
    lt.align = TextAlign::LEFT;
    lt.outline = 0.08f;
    lt.outlineColor = Color::Hex(0x1a0f06, 0.9f);
    // RefreshLabels looks for this component on the node to renew the level label; without it the
    // label would not follow the current level.
    level.Add<LangLocalize>(std::string(LangLocalize::kLevelKey));
    manager.levelText = &level;
    Node& counters = canvas.AddChild("Counters");
    // The counters are placed from the right edge: gold, at 3.7 within the group, stands 2.7 from
    // it, which leaves the end of the bar to the awards button.
    counters.Add<ScreenAnchor>(1, 1, Vec2{-6.4f, -0.45f});
    manager.starsLabel = &Counter(counters, "Stars", "star", 0, 0xffe070);
    manager.emeraldsLabel = &Counter(counters, "Emeralds", "emerald", 1.85f, 0x9ef0b0);
    manager.cashLabel = &Counter(counters, "Gold", "gold", 3.7f, 0xffd75e);

    // Bottom bar: main menu on the left, the castle, the ending and play on the right.
    Node& bottom = canvas.AddChild("BottomBar");
    bottom.Add<ScreenAnchor>(0, -1, Vec2{0, 0.6f});
    bottom.AddSprite(Image::FromSvg("map-bar-bottom", art::MapBarSvg(6000, 130, false)),
                     {60, 1.3f});
    bottom.AddCollider({60, 1.2f});
    // Makes a bottom bar button that calls a method of the manager. The manager is looked up at
    // the click through its instance, and a click without one does nothing. Side -1 measures x
    // from the left edge and 1 from the right, where x is negative.
    auto button = [&](const char* name, const char* key, Vec2 size, ButtonLook look, int side,
                      float x, void (MapManager::*go)(), float y = 0.6f) {
        Button& b = Button::Create(canvas, name, UiHooks::Text(key), size, look, [go] {
            if (MapManager::instance) (MapManager::instance->*go)();
        });
        b.node().Add<ScreenAnchor>(side, -1, Vec2{x, y});
        // Ties the label to its text key as well, beside the text it was created with.
        if (b.label()) b.label()->Add<LangLocalize>(key);
        return &b;
    };
    // Four buttons on the left and play on the right fit an 800 x 600 window side by side;
    // the ending, shown once the castles are built, stands above play.
    const Vec2 small{2.3f, 0.85f};
    // The left row advances by 2.45 with buttons 2.3 wide, which leaves gaps of 0.15; a change of
    // the size needs new x values for the whole row.
    manager.mainMenuButton = button("MainMenu", "MainMenu", small, ButtonLook::SECONDARY, -1, 1.35f,
                                    &MapManager::GoMainMenu);
    manager.castleButton = button("Castle", "MapCastle", small, ButtonLook::SECONDARY, -1, 3.8f,
                                  &MapManager::GoCastle);
    manager.bonusGamesButton = button("BonusGames", "MapBonusGames", small, ButtonLook::SECONDARY,
                                      -1, 6.25f, &MapManager::GoBonusGames);
    manager.shopButton =
        button("Shop", "MapShop", small, ButtonLook::SECONDARY, -1, 8.7f, &MapManager::GoShop);
    // At 1.75 its lower edge is 1.325, above play's upper edge at 1.075, so the two do not
    // overlap.
    Button* ending = button("Ending", "MapEnding", {2.9f, 0.85f}, ButtonLook::PRIMARY, 1, -1.65f,
                            &MapManager::GoEnding, 1.75f);
    // Kept as a node, unlike the other buttons, and switched on by RefreshButtons when the ending
    // is available.
    manager.endingSceneButton = &ending->node();
    manager.playButton = button("Play", "MapPlay", {2.9f, 0.95f}, ButtonLook::PRIMARY, 1, -1.65f,
                                &MapManager::GoPlay);

    // The awards list of the campaign, at the end of the top bar.
    Button& awards = Button::CreateIcon(canvas, "Awards", "awards", 0.8f, [] {
        // This button does not go through a method of the manager, so it makes the tests for
        // pop-ups, lock and fade itself.
        MapManager* m = MapManager::instance;
        if (!m || !m->container || m->container->isAnyPopUp() || m->isLocked) return;
        if (GlobalObject::isFading()) return;
        AwardHooks::OpenAwardsList(*m->container, m->flowType == ProfileFlow::COLLECTORS);
    });
    awards.node().Add<ScreenAnchor>(1, 1, Vec2{-0.55f, -0.5f});
    // Decided once, when the map is built; RefreshButtons does not touch this button.
    awards.node().SetActive(AwardHooks::isAwardsListOffered());

    container.darker = &Darker::Create(canvas, -0.005f);
    MapTips::AddTo(root);
    manager.infoPopUp = &InfoPopUp::Create(canvas, container);
    // The map's shop: what is bought here counts from the next level.
    manager.shop = &Shop::Create(canvas, container, {true, false});
    // RefreshLabels is private, but a lambda written inside a member function may call it.
    manager.shop->onGoldChanged = [] {
        if (MapManager::instance) MapManager::instance->RefreshLabels();
    };
    // Announcements exist only once their games do.
    if (isScreenThere("BonusSolitaires")) {
        // Otherwise both pointers stay null, which RunAnnouncements, RefreshButtons and
        // GoBonusGames test before using them.
        manager.bonusAnnouncement =
            &MapAnnouncement::Create(canvas, container, "BonusAnnouncement");
        manager.bonusGames = &BonusGamesPopUp::Create(canvas, container, BonusScreenOut::MAP,
                                                      flow == ProfileFlow::COLLECTORS);
    }
    // The same condition as for the gates above, so gates and their announcement exist together.
    if (isScreenThere("Mahjong"))
        manager.mahjongAnnouncement =
            &MapAnnouncement::Create(canvas, container, "MahjongAnnouncement");

    if (SoundManager* sound = SoundManager::instance) {
        // The maps keep the title's tune going, under the country ambience.
        if (Music* music = sound->FindMusic("titleMusic"))
            if (!sound->isPlayingMusic(*music)) sound->PlayMusic(*music);
        sound->PlayAmbient(1);
    }
}

}  // namespace ks
