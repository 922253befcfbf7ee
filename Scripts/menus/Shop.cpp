#include "Scripts/menus/Shop.h"

#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/DialogManager.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(Shop);

void Shop::Describe(ClassBuilder<Shop>& c) {
    c.Field("shopMenu", &Shop::shopMenu)
        .Field("goldprompt", &Shop::goldprompt)
        .Field("promptText", &Shop::promptText)
        .Field("itemsForSale", &Shop::itemsForSale)
        .Field("sayGoodBye", &Shop::sayGoodBye)
        .Field("selectedItem", &Shop::selectedItem);
    c.Operation("OpenShop", &Shop::OpenShop).Operation("CloseShop", &Shop::CloseShop);
}

void Shop::OnStart() {
    instance = this;
}

void Shop::OpenShop() {
    if (!shopMenu) {
        // Without its screen the shop closes at once, so the keeper still says good-bye.
        Log::Warning("[Shop] No shopMenu is set; the shop closes again", this);
        CloseShop();
        return;
    }
    shopMenu->SetActive(true);
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
    if (GameManager* game = GameManager::instance) game->shopActive = true;
}

void Shop::CloseShop() {
    if (shopMenu) shopMenu->SetActive(false);
    if (GameManager* game = GameManager::instance) game->shopActive = false;
    DialogManager* dialogs = DialogManager::instance;
    if (!dialogs) return;
    dialogs->isShop = false;
    // Before the good-bye, which lifts it again when the keeper has nothing to say.
    dialogs->dontOpenDialogAgain = true;
    dialogs->SayGoodBye(sayGoodBye, true);
}

Sequence Shop::PromptCo() {
    if (goldprompt) goldprompt->SetActive(true);
    co_await Wait(1.5f);
    if (goldprompt) goldprompt->SetActive(false);
}

void Shop::ShowPrompt(const std::string& text) {
    if (Text* prompt = promptText) prompt->SetText(text);
    StartSequence(PromptCo());
}

}  // namespace rpg
