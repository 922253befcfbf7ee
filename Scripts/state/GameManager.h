#pragma once

#include <string>
#include <vector>

#include "Scripts/state/CharacterStatus.h"
#include "Scripts/state/Item.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// The persistent game state: party roster, the two bags, gold, difficulty, cheats, and the
// screen-ownership flags from which it decides every frame whether the player may walk.
class GameManager : public Component {
  public:
    static inline Ref<GameManager> instance;

    int loadedSaveId = 0;  // save slot the loading scene restores
    int toolbar = 0;
    std::string currentTab;
    std::vector<Ref<SceneObject>> characterSlots;  // a member takes part while its object is active
    std::vector<Ref<CharacterStatus>> characterStatus;

    // Screen-ownership flags: each screen raises its own while it owns the screen.
    bool cutSceneActive = false;
    bool gameMenuOpen = false;
    bool dialogActive = false;
    bool fadingBetweenAreas = false;
    bool shopActive = false;
    bool battleActive = false;
    bool saveMenuActive = false;
    bool innActive = false;
    bool itemCharChoiceMenu = false;
    bool loadPromt = false;
    bool quitPromt = false;
    bool itemMenu = false;
    bool equipMenu = false;
    bool statsMenu = false;
    bool skillsMenu = false;
    bool questJournalActive = false;
    bool confirmCanMove = false;  // mirror of this frame's movement permission

    std::vector<Ref<Item>> existingItems;  // the item catalogue
    std::vector<Ref<Item>> startingItems;  // by slot; an empty entry leaves its slot free
    std::vector<int> startingItemsAmount;
    std::vector<std::string> itemsHeld;  // consumables bag: "" marks a free slot
    std::vector<int> numberOfItems;
    std::vector<Ref<Item>> startingEquipItems;
    std::vector<int> startingEquipItemsAmount;
    std::vector<std::string> equipItemsHeld;  // equipment bag: "" marks a free slot
    std::vector<int> numberOfEquipItems;

    int currentGold = 0;

    bool easy = false;
    bool normal = false;
    bool hard = false;

    bool infiniteHP = false;
    bool infiniteSP = false;
    bool infiniteGold = false;
    bool noEncounters = false;

    void OnStart() override;
    void OnUpdate() override;

    // The first catalogue entry of that name, or nullptr.
    Item* GetItemDetails(const std::string& itemToGrab) const;
    void SortItems();
    void SortEquipItems();
    // One unit of a bought or found item, into the bags that the shop's selectedItem belongs to.
    void AddItem(const std::string& itemToAdd);
    void AddRewardItem(const std::string& itemToAdd);
    void AddRewardEquipItem(const std::string& itemToAdd);
    // Puts back a piece a member takes off; false, with nothing changed, when the bag has no place
    // for it or the catalogue does not know it, in which case the member must keep it.
    bool EquipItem(const std::string& itemToAdd);
    // Taking one unit of that item out of the equipment bag frees its slot.
    bool IsLastEquipUnit(const std::string& item);
    // One unit after use, from the bags that the game menu's activeItem belongs to.
    void RemoveItem(const std::string& itemToRemove);
    // One unit after a sale, from the bags that the shop's selectedItem belongs to.
    void RemoveSoldItem(const std::string& itemToRemove);
    bool HasItem(const std::string& searchItem) const;
    // One unit thrown away from the consumables bag, or from the equipment bag.
    void DiscardOne(const std::string& itemToDiscard, bool fromEquipment);

    // The game state's part of save slot `saveSlot` (Scripts/save/GameStateSlot).
    void SaveData(int saveSlot);
    // Changes nothing when the slot names no scene.
    void LoadData(int saveSlot);

    static void Describe(ClassBuilder<GameManager>& c);

  private:
    struct Bag;
    Bag Consumables();
    Bag Equipment();
    void AddTo(Bag bag, const std::string& itemToAdd, const std::string& noSpaceWarning);
    void RemoveOfKind(const Item* kind, const std::string& itemToRemove);
};

}  // namespace rpg
