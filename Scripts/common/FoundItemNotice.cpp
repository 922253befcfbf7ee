/*
 * Runs the found-item notice on the game menu: SetText fills it, then Show times the sound, the
 * showing and the hiding.
 */
#include "Scripts/common/FoundItemNotice.h"

#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"

namespace rpg::FoundItemNotice {

namespace {

void Shown(bool shown) {
    // Looks the menu up at each call, so Show carries no menu pointer across its waits.
    if (GameMenu* menu = GameMenu::instance) SetShown(menu->gotItemMessage, shown);
}

}  // namespace

void SetText(const std::string& text) {
    GameMenu* menu = GameMenu::instance;
    if (Text* label = menu ? menu->gotItemMessageText.Get() : nullptr) label->SetText(text);
}

Sequence Show(int sound) {
    co_await Wait(0.5f);
    if (sound != noSound) PlaySound(sound);
    Shown(true);
    co_await Wait(2.5f);
    Shown(false);
}

}  // namespace rpg::FoundItemNotice
