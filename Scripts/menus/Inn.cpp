/*
 * Runs an inn visit from the offer of a night to the hand-back. OpenInn stores the price and the
 * callback that later steps read, then shows the screen; OpenInnPrompt asks the question, and Stay
 * compares the gold with the price and starts either the paid rest or a short notice. A finished
 * rest, the exit and a missing screen all end in CloseInn, which clears the shared state and calls
 * the callback.
 */
#include "Scripts/menus/Inn.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/MenuLabels.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(Inn);

void Inn::Describe(ClassBuilder<Inn>& c) {
    c.Field("innMenu", &Inn::innMenu).Required();
    c.Field("innPrompt", &Inn::innPrompt)
        .Field("prompt", &Inn::prompt)
        .Field("goldText", &Inn::goldText)
        .Field("innPromtText", &Inn::innPromtText)
        .Field("goldPrompt", &Inn::goldPrompt)
        .Field("sayGoodBye", &Inn::sayGoodBye)
        .Field("stay", &Inn::stay);
    c.Operation("OpenInnPrompt", &Inn::OpenInnPrompt)
        .Operation("CloseInnPrompt", &Inn::CloseInnPrompt)
        .Operation("Stay", &Inn::Stay)
        .Operation("CloseInn", &Inn::CloseInn);
}

namespace {

// A pointer to member lets callers name a button without first checking that the menu exists.
void Focus(Ref<Button> GameMenu::* button) {
    if (GameMenu* menu = GameMenu::instance) menu->Focus(menu->*button);
}

void SetScreenFlags(bool raised) {
    if (GameManager* game = GameManager::instance) game->gameMenuOpen = game->innActive = raised;
}

}  // namespace

void Inn::OnStart() {
    instance = this;
}

// Cancel never leaves the inn: it takes back the question and comes to rest on the stay button.
void Inn::OnUpdate() {
    if (!GameButtons::CancelPressed()) return;
    // Tested before CloseInnPrompt hides the question, so the sound plays only when there was one
    // to take back.
    if (IsShown(innPrompt)) PlaySound(Sounds::Refused);
    if (!IsShown(innMenu)) return;
    Focus(&GameMenu::exitInnButton);
    CloseInnPrompt();
}

void Inn::OpenInn(int32_t innPrice, InnHandBack leave) {
    price = innPrice;
    // Must be set before the innMenu check, because CloseInn calls it on that path too.
    handBack = std::move(leave);
    if (!innMenu) {
        // Without its screen the inn closes at once, so the keeper still says good-bye.
        Log::Warning("[Inn] No innMenu is set; the inn closes again", this);
        CloseInn();
        return;
    }
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
    SetScreenFlags(true);
    SetShown(innMenu, true);
    Focus(&GameMenu::stayButton);
    if (const GameManager* game = GameManager::instance)
        SetText(goldText, MenuLabels::SmallGold(game->currentGold));
}

void Inn::OpenInnPrompt() {
    SetShown(innPrompt, true);
    Focus(&GameMenu::noInnButton);
    SetText(innPromtText, MenuLabels::StayFor(price));
}

void Inn::CloseInnPrompt() {
    SetShown(innPrompt, false);
    Focus(&GameMenu::stayButton);
}

void Inn::Stay() {
    stay = true;
    const GameManager* game = GameManager::instance;
    // Without a GameManager the gold counts as 0, so a price above 0 is refused. A price of 30
    // passes with exactly 30 gold and leaves 0; with 29 the notice appears.
    int gold = game ? game->currentGold : 0;
    CloseInnPrompt();
    if (gold >= price) {
        StartSequence(StayCo());
        return;
    }
    SetText(goldPrompt, "Not enough gold!");
    StartSequence(PromtCo());
    // Lowered again so that a later CloseInn does not report a rest.
    stay = false;
}

Sequence Inn::PromtCo() {
    SetShown(prompt, true);
    co_await Wait(1.5f);
    SetShown(prompt, false);
}

// 3.5 seconds from the Yes press to the good-bye: paid and restored at once, then the night
// passes behind the fade.
Sequence Inn::StayCo() {
    if (GameManager* game = GameManager::instance) {
        for (const Ref<CharacterStatus>& member : game->characterStatus) {
            if (CharacterStatus* rested = member) {
                rested->currentHP = rested->maxHP;
                rested->currentSP = rested->maxSP;
            }
        }
    }
    SetShown(innMenu, false);
    // The sequence relies on Stay having compared the gold with the price before starting it.
    if (GameManager* game = GameManager::instance) game->currentGold -= price;
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeToBlack();
    co_await Wait(1.5f);
    PlaySound(Sounds::InnRest);
    co_await Wait(1);
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeFromBlack();
    co_await Wait(1);
    SetScreenFlags(false);
    CloseInn();
}

void Inn::CloseInn() {
    SetShown(innMenu, false);
    SetScreenFlags(false);
    bool rested = stay;
    stay = false;
    // Emptied before the call, so the callback may open the inn again without its new hand-back
    // being wiped afterwards.
    InnHandBack leave = std::move(handBack);
    handBack = nullptr;
    if (leave) leave(sayGoodBye, rested);
}

}  // namespace rpg
