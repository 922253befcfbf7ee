#pragma once

#include "Scripts/state/Item.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// The buy-and-sell screen of a shop keeper. Its selectedItem is the item that buying, selling
// and every gift act on, so givers point it at the item they hand over.
class Shop : public Component {
  public:
    static inline Ref<Shop> instance;

    Ref<Item> selectedItem;

    void OnStart() override;

    static void Describe(ClassBuilder<Shop>& c);
};

}  // namespace rpg
