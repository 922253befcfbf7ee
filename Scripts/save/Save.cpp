/*
 * Runs the save menu: opening and closing its panels, choosing a slot and writing it.
 * OpenSavePromt puts the slot into currentSaveId, and SaveGame writes whatever slot stands there,
 * so other callers must set it first. SaveGame then closes the prompt and the menu while SavingCo
 * goes on showing the result.
 */
#include "Scripts/save/Save.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/save/SaveSlot.h"
#include "Scripts/state/GameManager.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(Save);

void Save::Describe(ClassBuilder<Save>& c) {
    c.Field("saveMenu", &Save::saveMenu)
        .Field("savePrompt", &Save::savePrompt)
        .Field("saveSlots", &Save::saveSlots)
        .Field("saving", &Save::saving)
        .Field("savingText", &Save::savingText)
        .Field("currentSaveId", &Save::currentSaveId)
        .Field("noButton", &Save::noButton)
        .Field("slot1Btn", &Save::slot1Btn);
    c.Operation("OpenSaveMenu", &Save::OpenSaveMenu)
        .Operation("CloseSaveMenu", &Save::CloseSaveMenu)
        .Operation("OpenSaveSlots", &Save::OpenSaveSlots)
        .Operation("OpenSavePromt", &Save::OpenSavePromt)
        .Operation("CloseSavePromt", &Save::CloseSavePromt)
        .Operation("SaveGame", &Save::SaveGame);
}

namespace {

// Keyboard and pad play moves the selection there; touch play selects nothing.
void Focus(const Ref<Button>& button) {
    GameMenu* menu = GameMenu::instance;
    if (GameButtons::TouchControls() || !menu) return;
    // SelectFirstButton takes no argument, so the button has to be put into btn before the call.
    menu->btn = button;
    menu->SelectFirstButton();
}

// Takes a pointer to the member because there may be no menu to read it from; the result is then
// an empty reference.
Ref<Button> MenuButton(Ref<Button> GameMenu::* button) {
    GameMenu* menu = GameMenu::instance;
    return menu ? menu->*button : Ref<Button>();
}

}  // namespace

void Save::OnStart() {
    instance = this;
}

void Save::OnUpdate() {
    if (!IsShown(saveMenu) || !GameButtons::CancelPressed()) return;
    // Cancel hides only the slots; the menu itself stays open, with the selection on its close
    // button.
    SetShown(saveSlots, false);
    Focus(MenuButton(&GameMenu::closeButtonSave));
}

void Save::OpenSaveMenu() {
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
    if (GameManager* game = GameManager::instance) game->gameMenuOpen = true;
    SetShown(saveMenu, true);
    if (GameManager* game = GameManager::instance) game->saveMenuActive = true;
}

void Save::CloseSaveMenu() {
    // The touch controls come back only in touch play, although OpenSaveMenu hides them in either
    // case.
    if (GameMenu* menu = GameMenu::instance; menu && GameButtons::TouchControls())
        menu->ShowTouchControls(true);
    if (GameManager* game = GameManager::instance) game->gameMenuOpen = false;
    SetShown(saveMenu, false);
    if (GameManager* game = GameManager::instance) game->saveMenuActive = false;
}

void Save::OpenSaveSlots() {
    Focus(slot1Btn);
}

void Save::OpenSavePromt(int slotId) {
    currentSaveId = slotId;
    SetShown(savePrompt, true);
    // The selection starts on the refusing button, so a repeated confirm press does not save at
    // once.
    Focus(noButton);
}

void Save::CloseSavePromt() {
    SetShown(savePrompt, false);
    Focus(MenuButton(&GameMenu::saveButton));
}

void Save::SaveGame() {
    // Stays empty on success; the sound and the message below both go by that.
    std::string failure;
    if (!SaveSlot::Write(currentSaveId, failure))
        Log::Error("Save slot " + std::to_string(currentSaveId) + " was not saved (" + failure +
                   "); it keeps what it held");
    PlaySound(failure.empty() ? Sounds::Saved : Sounds::Refused);
    // SavingCo takes the text by value, since it runs on after this method has returned and its
    // local string is gone.
    StartSequence(SavingCo(failure));
    CloseSavePromt();
    CloseSaveMenu();
}

// Cosmetic: the slot is written at once, before the dots start.
Sequence Save::SavingCo(std::string failure) {
    SetShown(saving, true);
    if (!failure.empty()) {
        if (Text* text = savingText) text->SetText("Could not save: " + failure);
        co_await Wait(2);
    } else {
        // Four steps of half a second take 2 seconds, as long as the failure message stays up.
        for (const char* dots : {"", " .", " ..", " ..."}) {
            if (Text* text = savingText) text->SetText(std::string("Saving") + dots);
            co_await Wait(0.5f);
        }
    }
    SetShown(saving, false);
}

}  // namespace rpg
