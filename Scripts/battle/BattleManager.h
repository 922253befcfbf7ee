#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/battle/BattleCharacter.h"
#include "Scripts/battle/BattleItemHost.h"
#include "Scripts/battle/BattleNotification.h"
#include "Scripts/battle/BattleSkill.h"
#include "Scripts/battle/BattleType.h"
#include "Scripts/battle/DamageNumber.h"
#include "Scripts/battle/Skill.h"
#include "Scripts/menus/ItemListScreen.h"
#include "Scripts/state/CharacterStatus.h"
#include "Scripts/state/Item.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Navigation.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/ValueBar.h"

namespace rpg {

class BattleTargetButton;
class ItemButton;
class ReadHilightedButton;
class SelectSkill;

// What a battle zone hands the battle before it starts: the screen's background and the music.
struct BattleLook {
    const Sprite* battleBG = nullptr;
    int32_t battleMusicIntro = 0, battleMusic = 0, victoryMusicIntro = 0, victoryMusic = 0;
};

// The one battle controller, persistent: sets up the battle screen and its battlers, orders
// the turns, hands each turn to the party or to the enemy's timed turn, applies damage and
// status effects, and ends the battle in victory (or an unbeatable loss), retreat or game over.
//
// By concern: BattleSetup.cpp (BattleStart, the battle music), BattleLoop.cpp (the per-frame
// loop, NextTurn, UpdateBattle), BattleStatusPanel.cpp (UpdateCharacterStatus), BattleDamage.cpp
// (DealDamage, effectiveness, poison), EnemyTurn.cpp, CommandMenu.cpp (the command buttons, the
// skill and enemy target lists, retreat), ItemMenu.cpp (the item list and the party target
// choice), BattleCancel.cpp (stepping back through the menus), PartyAttack.cpp (the attack
// sequence), PartyItems.cpp (items and support skills on party members), BattleEnd.cpp (end of
// battle, game over).
//
// A turn is counted up whenever it passes; every timed step remembers the turn it belongs to
// and gives up once that turn is over or the battle has ended, so a step never acts for another
// battler and nothing acts after a battle.
class BattleManager : public BattleItemHost, public ItemListScreen {
  public:
    static inline Ref<BattleManager> instance;

    std::vector<int32_t> turnOrder;  // battler indexes in acting order
    int32_t currentTurn = 0;         // position in turnOrder of the battler whose turn it is
    bool waitForTurn = false;        // the loop has not taken up the current turn yet
    std::vector<Ref<BattleCharacter>> activeBattlers;  // party in party order, then enemies
    std::vector<Ref<CharacterStatus>> playerStats;     // the members of the party battlers
    bool battleActive = false;                         // a battle is set up and running
    Ref<SpriteRenderer> spriteRenderer;                // shows the background
    const Sprite* battleBG = nullptr;
    Ref<SceneObject> battleScene;  // root of the battle screen
    Ref<BattleNotification> battlePrompts;
    Ref<SceneObject> battleMenu;  // the command menu
    Ref<SceneObject> statusMenu;  // the party status panel
    Ref<SceneObject> targetCharacterMenu;
    Ref<SceneObject> targetEnemyMenu;
    Ref<SceneObject> skillMenu;
    Ref<SceneObject> itemMenu;
    // The status panel, one entry per party slot.
    std::vector<Ref<SceneObject>> CharacterSlot;
    std::vector<Ref<SceneObject>> currentTurnIndicator;
    std::vector<Ref<Image>> portrait;
    std::vector<Ref<Text>> characterName;
    std::vector<Ref<Text>> characterHP;
    std::vector<Ref<ValueBar>> HPSlider;
    std::vector<Ref<Text>> characterSP;
    std::vector<Ref<ValueBar>> SPSlider;
    std::vector<Ref<Text>> characterLevel;
    std::vector<Ref<SceneObject>> poison;
    std::vector<Ref<SceneObject>> silence;
    std::vector<Ref<SceneObject>> strUp;
    std::vector<Ref<SceneObject>> strDwn;
    std::vector<Ref<SceneObject>> defUp;
    std::vector<Ref<SceneObject>> defDwn;
    Ref<SceneObject> touchBackButton;
    std::vector<Ref<SceneObject>> characterPositions;    // slot markers of the party battlers
    std::vector<Ref<SceneObject>> enemyPositions;        // slot markers of the enemies
    std::vector<Ref<BattleCharacter>> characterPrefabs;  // in the order of the party roster
    std::vector<Ref<BattleCharacter>> enemyPrefabs;
    Ref<SceneObject> characterTurnIndicator;  // drawn on the current battler; removes itself
    Ref<DamageNumber> theDamageNumber;
    std::vector<Ref<Skill>> skillList;  // every skill, found by name
    int32_t battleMusicIntro = 0;       // indexes into the audio manager's music
    int32_t battleMusic = 0;
    int32_t victoryMusicIntro = 0;
    int32_t victoryMusic = 0;
    int32_t retreatRate = 35;  // percent
    bool retreating = false;   // the battle ends by a retreat
    bool noRetreat = false;
    bool unbeatable = false;  // a lost battle ends as a won one
    std::string gameOverScene;
    int32_t rewardXP = 0;
    int32_t rewardGold = 0;
    std::vector<std::string> rewardItems;
    std::vector<std::string> rewardEquipItems;
    // The command buttons.
    Ref<Button> attackButton;
    Ref<Button> skillButton;
    Ref<Button> itemButton;
    Ref<Button> retreatButton;
    // The command menus: the first entries of the lists, which the menus focus.
    Ref<Button> skillButton0;
    Ref<Button> itemButton0;
    Ref<Button> targetCharacterButton1;                       // the first party target entry
    Ref<Button> useItemButton;                                // in the item details
    std::vector<Ref<BattleTargetButton>> targetEnemyButtons;  // one per enemy slot
    // The same entries as focus targets, and their objects.
    Ref<Button> targetEnemyMenuButton0;
    Ref<Button> targetEnemyMenuButton1;
    Ref<Button> targetEnemyMenuButton2;
    Ref<Button> targetEnemyMenuButton3;
    Ref<Button> targetEnemyMenuButton4;
    Ref<Button> targetEnemyMenuButton5;
    Ref<SceneObject> objTargetMenuButton0;
    Ref<SceneObject> objTargetMenuButton1;
    Ref<SceneObject> objTargetMenuButton2;
    Ref<SceneObject> objTargetMenuButton3;
    Ref<SceneObject> objTargetMenuButton4;
    Ref<SceneObject> objTargetMenuButton5;
    std::vector<Ref<SelectSkill>> skillButtons;  // the skill entries, and the same as buttons
    std::vector<Ref<Button>> skillButtonsB;
    Ref<Text> skillDescriptionText;
    // The item entries, one per bag slot: what pressing, selecting and highlighting one does.
    std::vector<Ref<ItemButton>> itemButtons;
    std::vector<Ref<Button>> itemButtonsB;
    std::vector<Ref<ReadHilightedButton>> hilightedBattleItem;
    // The item details.
    Ref<Image> itemSprite;
    Ref<Text> battleUseButtonText;
    Ref<Text> battleItemName;
    Ref<Text> battleItemDescription;
    std::vector<Ref<Text>> targetCharacterName;  // labels of the party target entries
    Navigation customNav;                        // given to the item entries that hold an item
    int32_t buttonValue = 0;                     // the highlighted item entry
    int32_t skillCost = 0;  // SP taken for the attack skill whose target is being chosen
    // The party's actions.
    Ref<Item> activeItem;           // the item of the item details
    bool usable = false;            // an item used in battle took effect
    int32_t selectCharForItem = 0;  // the party battler an item or support skill is used on
    std::string selectedSkill;      // the support skill chosen, with its values
    int32_t selectedSkillCost = 0;
    int32_t selectedSkillPower = 0;
    bool healStatusEffect = false;
    bool revive = false;

    void OnStart() override;
    void OnUpdate() override;

    // From the battle zone, before the battle starts.
    void Dress(const BattleLook& look);
    void SetReward(const BattleType& team);

    // Sets up the battle screen with the active party and the enemies by slot ("" leaves a slot
    // empty); a battle already running is left as it is.
    void BattleStart(std::vector<std::string> enemiesToSpawn, bool setCannotFlee);
    // Hands the turn to the next battler; nothing while a dialog is open (its closing calls this
    // again) or when no battle runs.
    void NextTurn();
    // Raises negative HP to 0, sets every battler's look, ends the battle when a side has
    // fallen, and otherwise moves the turn past fallen battlers.
    void UpdateBattle();
    // The party status panel and the enemies' bars and markers.
    void UpdateCharacterStatus();
    void ResetBattleScene();

    // The current battler uses `skill` on battler `target`: a cure, a modifier, or damage.
    void DealDamage(int32_t target, int32_t movePower, const BattleSkill& skill);
    float GetEffectiveness(const BattleCharacter& target, const BattleSkill& skill) const;
    // The current battler, an enemy, acts: a random skill on a random standing party member, or
    // a cure of its own status effects.
    void EnemyAttack();
    // The party's attack: the skill named `moveName` on battler `selectedTarget`.
    void PlayerAttack(std::string moveName, int32_t selectedTarget);

    // The command menus: the enemy target list for a plain attack or an attack skill, the skill
    // list, the item list, retreat.
    void OpenTargetEnemyMenu(std::string attackName);
    void OpenSkillMenu();
    void ShowItems();
    void Retreat();
    // Shows an item in the item details, and makes it the one to use.
    void SelectBattleItem(Ref<Item> newItem);
    // The party target choice, for the item of the details or the support skill chosen.
    void OpenItemCharChoice();
    void CloseItemCharChoice();
    void PlayButtonSound(int32_t buttonSound);
    // The item, or the support skill, on party battler `selectChar`.
    void UseItem(int32_t selectChar);

    // The entries of the skill and item lists.
    void ItemHighlighted(ItemList list, int slot, Item* item) override;
    void EmptySlotHighlighted(ItemList list, int slot, const EmptySlotText& shown) override;
    void ItemPressed(ItemList list, int slot, Item* item) override;
    void EmptySlotPressed(ItemList list, int slot) override;
    void SkillHighlighted(ItemList list, int slot) override;
    void SkillPressed(SelectSkill& entry) override;

    // Sets the prompt line's text and shows it.
    void ShowPrompt(const std::string& text);
    // The prompt line has gone: the status panel shows again, and the command menu unless a
    // list is open, which it would share the screen with.
    void ShowMenusAfterPrompt();

    // The last skill of that name in skillList, or nullptr.
    const BattleSkill* FindSkill(const std::string& name) const;
    // The battler whose turn it is, or nullptr.
    BattleCharacter* CurrentBattler() const;
    // Counts up whenever a turn passes and at every battle start.
    uint64_t Turn() const { return turn; }
    // The command buttons take input (a party member's turn, no poison step pending).
    bool CommandsOpen() const { return commandsOpen; }

    BattleCharacter* ItemTarget(int index) override;
    void ItemTakesEffect() override;
    void ItemUsedUp() override;

    static void Describe(ClassBuilder<BattleManager>& c);

  private:
    // The command menu as every turn starts with it.
    void ReopenCommands();
    // Steps back one menu when a cancel button was pressed this frame.
    void HandleCancel();
    // A party member's action has begun: the menus take no other until the turn passes.
    void TakeTurn();
    // Fills a skill entry from the catalogue, as highlighting it does.
    void FillSkillEntry(SelectSkill& entry) const;
    void SetSkillEntriesInteractable(bool interactable, const std::string& except = {});
    // The item details of an empty slot, or of nothing chosen.
    void ShowNoItem(const EmptySlotText& shown = ItemLists::EmptySlotShown(ItemList::BattleItems));
    // Uses the chosen support skill on party battler selectChar (on every member, for a skill
    // that hits all); false when it refuses, which leaves the target choice open.
    bool UseSupportSkill(int32_t selectChar);
    // The turn of the current battler begins: silence counts down, poison strikes.
    void BeginTurn();
    bool StillTurn(uint64_t ofTurn) const { return battleActive && turn == ofTurn; }
    // Gives the keyboard and pad selection to the button through the game menu (none in touch
    // play), or takes it from the battle's buttons.
    void Focus(const Ref<Button>& button);
    void ClearFocus();
    void SetCommandButtonsInteractable(bool interactable);
    void SetTurnMarker(int32_t battler, bool shown);
    BattleCharacter* Battler(int32_t index) const;
    void CreateNumber(const BattleCharacter& at, int32_t amount, bool critical);
    void CreateEffect(const BattleSkill& skill, const BattleCharacter& at);
    void ChangeModifier(BattleCharacter& actor, BattleCharacter& target, int32_t movePower,
                        const BattleSkill& skill, bool strength);
    void Hit(BattleCharacter& actor, BattleCharacter& target, int32_t movePower,
             const BattleSkill& skill);
    void CloseBattle();
    void OpenRewardScreen();
    // The player walks again, to the area's music.
    void ReturnToMap();

    Sequence BattleMusicCo(uint64_t ofBattle);
    Sequence AfterHitCo(int32_t target, Ref<BattleCharacter> actor);
    Sequence PoisonCo(uint64_t ofTurn);
    Sequence EnemyTurnCo(uint64_t ofTurn);
    Sequence SilencedEnemyCo(Ref<BattleCharacter> enemy);
    Sequence AttackCo(std::string moveName, int32_t selectedTarget, uint64_t ofTurn);
    Sequence ItemCo(Ref<Item> item, bool supportSkill, uint64_t ofTurn);
    Sequence EndOfBattleCo();
    Sequence GameOverCo();

    uint64_t turn = 0;
    uint64_t battle = 0;     // counts battle starts, for the music of the one that runs
    uint64_t turnTaken = 0;  // the turn whose party member has begun its action
    bool commandsOpen = false;
};

}  // namespace rpg
