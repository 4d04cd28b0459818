/*
 * Lists the stored players in a grid of slots and lets the user pick, add, rename or delete one.
 * ProfileManager holds the data; the slots are only a view of it, matched by index, so slot k
 * stands for profiles[k]. Adding and renaming go through EnterNamePopUp and deleting through
 * InfoPopUp, each given a callback that changes the data later. Every change ends in
 * AfterPlayerChange, which brings the title's player name and this list up to date.
 */
#include "profile/title/players_pop_up.h"

#include "art/campaign/campaign_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/title/enter_name_pop_up.h"
#include "profile/title/title_pop_ups.h"
#include "profile/title/title_screen.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
constexpr Vec2 kSize{11.6f, 7.4f};
constexpr Vec2 kSlot{5.0f, 0.95f};

// Looks both screens up through their instance pointers, so the callbacks need no captures and
// either screen may be absent.
void AfterPlayerChange() {
    if (TitleScreenManager* t = TitleScreenManager::instance) t->UpdatePlayerName();
    if (PlayersPopUp* p = PlayersPopUp::instance) p->RefreshList();
}
}  // namespace

void PlayerButton::OnPointerRelease(const PointerEvent& e) {
    // A press that is dragged off the slot before release picks nothing.
    if (e.isOver) Press();
}

// The slot must be in use and this pop-up must be working and on top, so a slot cannot take focus
// while the name pop-up or the confirmation covers it.
bool PlayerButton::isFocusable() const {
    const PlayersPopUp* p = node().GetInParents<PlayersPopUp>();
    return node().isActive() && p && p->isWorking() && p->isThisCurrentPopUp();
}

void PlayerButton::Press() {
    // Pointer releases arrive here without a focus check, so the same conditions are tested again
    // for them.
    if (!isFocusable()) return;
    if (PlayersPopUp* p = node().GetInParents<PlayersPopUp>()) p->Pick(index);
}

Vec2 PlayerButton::FocusSize() const {
    return kSlot;
}

PlayersPopUp::PlayersPopUp() : SingleInstance(this) {}
PlayersPopUp::~PlayersPopUp() = default;

PlayersPopUp& PlayersPopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = ParchmentPanel::Create(parent, "PlayersPopUp", kSize, "PlayersTitle");
    PlayersPopUp& p = n.Add<PlayersPopUp>();
    p.root = &rootContainer;
    const ImageRef plate = Image::FromSvg("name-plate", art::NamePlateSvg(500, 95, false));
    const ImageRef current = Image::FromSvg("name-plate-current", art::NamePlateSvg(500, 95, true));
    const ImageRef picked = Image::FromSvg("picked", art::PickedSvg());
    for (int k = 0; k < kSlots; ++k) {
        Node& slot = n.AddChild("Player" + std::to_string(k + 1));
        // Two columns, filled row by row: k = 0 lands at (-2.65, 1.45), and k = 5 has k / 2 = 2,
        // giving (2.65, -0.85). The integer division makes both slots of a row share one height.
        slot.transform.localPosition = {k % 2 == 0 ? -2.65f : 2.65f,
                                        1.45f - 1.15f * static_cast<float>(k / 2), -0.002f};
        slot.AddCollider(kSlot);
        PlayerButton& b = slot.Add<PlayerButton>();
        b.index = k;
        Node& back = slot.AddChild("plate");
        back.AddSprite(plate, kSlot);
        b.plate = &back;
        Node& front = slot.AddChild("currentPlate");
        front.AddSprite(current, kSlot);
        b.currentPlate = &front;
        Node& name = slot.AddChild("name");
        name.transform.localPosition = {-kSlot.x / 2 + 0.35f, 0, -0.001f};
        Text& t = name.AddText("", 0.4f, Font::SANS_BOLD);
        t.align = TextAlign::LEFT;
        t.color = Color::Hex(0x3d2610);
        // The name starts at -2.15 and may be 3.7 wide, so it ends at 1.55, short of the mark's
        // left edge at 1.67.
        t.fitWidth = kSlot.x - 1.3f;  // clear of the picked mark
        b.playerName = &name;
        Node& mark = slot.AddChild("picked");
        mark.transform.localPosition = {kSlot.x / 2 - 0.5f, 0, -0.001f};
        mark.AddSprite(picked, {0.66f, 0.66f});
        b.pickedImage = &mark;
        p.playerButtons.push_back(&b);
    }
    // Static, so the lambda below can use it without capturing it.
    static constexpr Vec2 bsize{3.3f, 0.9f};
    auto labelled = [&n](const char* name, const char* key, float x, ButtonLook look,
                         std::function<void()> action) -> Button& {
        Button& b = Button::Create(n, name, UiHooks::Text(key), bsize, look, std::move(action));
        b.node().transform.localPosition = {x, -2.55f, -0.002f};
        b.label()->Add<LangLocalize>(key);
        return b;
    };
    p.addPlayerButton =
        &labelled("add", "AddPlayer", -3.6f, ButtonLook::PRIMARY, [&p] { p.GoAdd(); });
    p.renamePlayerButton =
        &labelled("rename", "RenamePlayer", 0, ButtonLook::SECONDARY, [&p] { p.GoRename(); });
    p.removePlayerButton =
        &labelled("delete", "DeletePlayer", 3.6f, ButtonLook::DANGER, [&p] { p.GoDelete(); });
    ParchmentPanel::Close(n, kSize, [&p] { p.GoClose(); });
    p.StartPopUp();
    return p;
}

void PlayersPopUp::RefreshList() {
    const ProfileManager* players = ProfileManager::instance;
    // All slots are hidden first, so those of deleted players vanish, and without a manager the
    // list is empty.
    for (PlayerButton* b : playerButtons) b->node().SetActive(false);
    if (players) {
        const int current = players->GetCurrProfileIndex();
        // Bounded by both sizes, as either may be the smaller. With two players and current = 1,
        // slot 0 gets the plain plate, slot 1 the current plate and the mark, and the other four
        // stay hidden.
        for (size_t k = 0; k < players->profiles.size() && k < playerButtons.size(); ++k) {
            PlayerButton& b = *playerButtons[k];
            b.node().SetActive(true);
            const std::string name = players->profiles[k]->profileName.value_or("");
            if (b.playerName->text()->text != name) b.playerName->text()->text = name;
            const bool isCurrent = static_cast<int>(k) == current;
            b.pickedImage->SetActive(isCurrent);
            b.currentPlate->SetActive(isCurrent);
            b.plate->SetActive(!isCurrent);
        }
    }
    RefreshButtons();
}

// Delete needs a second player to remain and add needs a free slot: with 1 player delete is off,
// with 6 add is off. Runs again on OnUnlocked, since the result also depends on the pop-up's
// state.
void PlayersPopUp::RefreshButtons() {
    const ProfileManager* players = ProfileManager::instance;
    const int count = players ? static_cast<int>(players->profiles.size()) : 0;
    // SHOWING counts too, so the buttons do not look disabled while the panel is still opening.
    const bool working = state == PopUpState::WORKING || state == PopUpState::SHOWING;
    if (removePlayerButton) removePlayerButton->interactable = working && count > 1;
    if (addPlayerButton) addPlayerButton->interactable = working && count < kSlots;
    if (renamePlayerButton) renamePlayerButton->interactable = working && ProfileManager::profile;
    for (Button* b : {addPlayerButton, renamePlayerButton, removePlayerButton})
        if (b && b->label()) b->label()->text()->alpha = b->interactable ? 1.f : 0.45f;
}

void PlayersPopUp::Pick(int index) {
    ProfileManager* players = ProfileManager::instance;
    // There can be fewer profiles than slots, so the index is checked against the profiles and not
    // against kSlots.
    if (!players || index < 0 || index >= static_cast<int>(players->profiles.size())) return;
    UiHooks::Click();
    players->SetCurrProfile(index);
    AfterPlayerChange();
}

void PlayersPopUp::GoAdd() {
    if (!isWorking() || !addPlayerButton->interactable) return;
    UiHooks::Click();
    // Set_NEW returns at once; the profile is added only when the name is confirmed. The null
    // cancel callback means that cancelling changes nothing here.
    if (EnterNamePopUp* names = EnterNamePopUp::instance)
        names->Set_NEW(
            [](const std::string& name) {
                if (ProfileManager* players = ProfileManager::instance)
                    players->AddNewProfile(name);
                AfterPlayerChange();
            },
            nullptr);
}

void PlayersPopUp::GoRename() {
    Profile* current = ProfileManager::profile;
    if (!isWorking() || !current) return;
    UiHooks::Click();
    if (EnterNamePopUp* names = EnterNamePopUp::instance)
        names->Set_EDIT(
            *current,
            [](const std::string& name) {
                // The current profile is looked up again on confirmation instead of keeping a
                // pointer in the callback.
                if (Profile* p = ProfileManager::profile) p->profileName = name;
                AfterPlayerChange();
            },
            nullptr);
}

void PlayersPopUp::GoDelete() {
    if (!isWorking() || !removePlayerButton->interactable) return;
    UiHooks::Click();
    InfoPopUp* info = InfoPopUp::instance;
    if (!info) return;
    info->SetData(
        "SureToDelete", true, true,
        [] {
            // The count is tested again because this runs only after the confirmation, and the
            // last player must never be deleted. The current index is also read at that moment.
            ProfileManager* players = ProfileManager::instance;
            if (!players || players->profiles.size() <= 1) return;
            players->DeleteProfile(players->GetCurrProfileIndex());
            AfterPlayerChange();
        },
        nullptr);
    info->Show();
}

void PlayersPopUp::GoClose() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void PlayersPopUp::UpdateStandard() {
    // Escape counts only while this pop-up is on top, so it does not also close the list when
    // meant for a pop-up above it.
    if (isThisCurrentPopUp() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoClose();
}

}  // namespace ks
