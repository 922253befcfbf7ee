#pragma once

#include <cstdint>
#include <string>

#include "Scripts/state/Item.h"
#include "Scripts/story/ChestObjectActivator.h"
#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// A treasure chest: confirmed while the player stands at it, it hands over its item (when the bag
// has room), its gold, or both, once per game; ChestManager remembers it opened, and its two
// looks show that on every later visit.
class Chest : public Component {
  public:
    std::string chestID;  // listed in the chests of ChestManager
    Ref<SceneObject> open;
    Ref<SceneObject> closed;
    Ref<ChestObjectActivator> openObject;    // switches the open look on for an opened chest
    Ref<ChestObjectActivator> closedObject;  // switches the closed look off for an opened chest
    int32_t openSound = 0;     // sound effects of the audio manager
    int32_t collectSound = 0;  // with the found-item notice
    bool item = false;
    Ref<Item> addItem;
    bool gold = false;
    int32_t addGoldAmount = 0;
    Hook onOpenChest;  // at every opening attempt
    int32_t numberOfItemsHeld = 0;
    int32_t numberOfEquipItemsHeld = 0;

    void OnCreate() override;
    void OnUpdate() override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

    static void Describe(ClassBuilder<Chest>& c);

  private:
    bool MayOpen() const;
    void TryToOpen();
    void OfferItem(bool fits, const std::string& bag);
    void OpenWithItem();
    void OpenWithGold();
    // The open look shows, the notice names what was found, and ChestManager records it.
    void Opened(const std::string& notice);

    bool isClosed = true;  // not opened during this visit of the scene
    bool canActivate = false;  // the player is inside the trigger area
};

}  // namespace rpg
