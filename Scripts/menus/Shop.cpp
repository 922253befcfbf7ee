#include "Scripts/menus/Shop.h"

namespace rpg {

RPG_COMPONENT(Shop);

void Shop::Describe(ClassBuilder<Shop>& c) {
    c.Field("selectedItem", &Shop::selectedItem);
}

void Shop::OnStart() {
    instance = this;
}

}  // namespace rpg
