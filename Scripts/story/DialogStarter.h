#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/state/Item.h"
#include "Scripts/story/Dialog.h"
#include "Scripts/story/DialogChoices.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace rpg {

struct DialogHandOver;

// On every talking character, sign or scripted spot: opens its dialog when the player faces it
// and confirms, or by itself when the player arrives; turns the character towards the player;
// and, as the dialog opens, hands over items and gold, takes items, lets the character join the
// party and prepares an inn or a shop, leaving the rest to the dialog box's end.
class DialogStarter : public Component {
  public:
    // Appearance: turning needs both renderers, or a walking animator.
    Ref<SpriteRenderer> headSpriteRenderer;
    Ref<SpriteRenderer> bodySpriteRenderer;
    const Sprite* headUp = nullptr;
    const Sprite* headDown = nullptr;
    const Sprite* headLeft = nullptr;
    const Sprite* headRight = nullptr;
    const Sprite* bodyUp = nullptr;
    const Sprite* bodyDown = nullptr;
    const Sprite* bodyLeft = nullptr;
    const Sprite* bodyRight = nullptr;
    Ref<Animator> animator;  // a walker faces by its "lastMoveX" and "lastMoveY"
    bool saveDefaultRotation = false;
    const Sprite* originalHeadSprite = nullptr;
    const Sprite* originalBodySprite = nullptr;

    Ref<Dialog> dialog;
    std::vector<DialogChoices> dialogChoices;

    bool activateOnAwake = false;
    bool activateOnButtonPress = false;  // only consulted when the player leaves
    bool activateOnEnter = false;
    bool waitBeforeActivatingDialog = false;
    float waitTime = 0;

    bool displayName = true;
    bool addNewPartyMember = false;
    int32_t partyMemberToAdd = 0;  // into characterSlots of the game state
    bool destroyAfterJoining = false;

    bool isInn = false;
    int32_t innPrice = 0;

    bool isShop = false;
    std::vector<Ref<Item>> shopItems;
    std::vector<std::string> ItemsForSale = std::vector<std::string>(40);

    bool receiveItem = false;
    Ref<Item> itemToReceive;
    bool giveItem = false;
    Ref<Item> itemToGive;
    bool receiveGold = false;
    int32_t goldAmount = 0;

    std::string questToMark;
    bool markComplete = false;
    std::string eventToMark;
    bool markEventComplete = false;

    Hook onCanActivate;
    Hook onDialogStart;

    int32_t numberOfItemsHeld = 0;
    int32_t numberOfEquipItemsHeld = 0;

    void OnStart() override;
    void OnUpdate() override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

    // The look remembered at start, given back when the dialog ends through its last line.
    void RestoreDefaultRotation();

    static void Describe(ClassBuilder<DialogStarter>& c);

  private:
    void StartByItself();
    void StartByButton();
    bool MayStart() const;
    void HoldPlayer() const;
    void OpenUnlessHeldBack(bool confirmOpened);
    void TurnTowardsPlayer();
    void Face(const Sprite* head, const Sprite* body, Vec2 direction);
    void OpenDialog(bool confirmOpened);
    void HandOverItem(DialogHandOver& handOver);
    void TakeItem(DialogHandOver& handOver);
    Sequence DelayCo();

    bool canActivate = false;  // the player's interaction area is inside the trigger area
    Vec2 originalFacing;
};

}  // namespace rpg
