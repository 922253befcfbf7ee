#pragma once

#include <string>
#include <vector>

#include "Scripts/state/Item.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Text.h"

namespace rpg {

// The buy-and-sell screen of a shop keeper. Its selectedItem is the item that buying, selling
// and every gift act on, so givers point it at the item they hand over.
class Shop : public Component {
  public:
    static inline Ref<Shop> instance;

    Ref<SceneObject> shopMenu;              // the whole shop
    Ref<SceneObject> goldprompt;            // the timed notice
    Ref<Text> promptText;                   // the notice's text
    std::vector<std::string> itemsForSale;  // the keeper's goods by buy-list entry; "" for none
    std::vector<std::string> sayGoodBye;    // the keeper's words when the shop closes
    Ref<Item> selectedItem;

    void OnStart() override;

    // At the end of a shop keeper's dialog.
    void OpenShop();
    // Back to the keeper, who says good-bye.
    void CloseShop();
    // Shows the notice for a second and a half; the caller sets promptText first.
    Sequence PromptCo();
    // Sets promptText and shows the notice.
    void ShowPrompt(const std::string& text);

    static void Describe(ClassBuilder<Shop>& c);
};

}  // namespace rpg
