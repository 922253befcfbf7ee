/*
 * Builds a known game world, plays it forward and reports how a world differs from the played one,
 * so that save tests can compare before and after. A typical test calls StartWorld and Play,
 * saves, calls StartWorld again over the same preferences, loads, and expects Differences to be
 * empty or to name what did not come back. Play and Differences spell out the same values, so a
 * change in one needs the same change in the other. The pointers lead into the current engine and
 * are set anew by StartWorld.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/Skill.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/PlayerController.h"
#include "engine/PreferenceStore.h"
#include "platform/Objects.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

// A small world to save and load, built in code inside the scene "Harbour": the game state with
// the party member objects Mira (two skills), Tobin (three) and Sela (in reserve) as its children,
// the battle's skill catalogue, four items, bags of three places, the player, and the three story
// managers.
class SaveFixture : public EngineFixture {
  protected:
    // A new engine over `prefs` (in memory when empty) with the world in its fresh state.
    void StartWorld(std::unique_ptr<PreferenceStore> prefs = nullptr) {
        // The file must exist before LoadScene asks for it. It holds no objects; they are made in
        // code below.
        content.Write("scenes/Harbour.json", R"({"objects": []})");
        EngineSettings settings;
        settings.contentDir = content.Dir();
        settings.prefs = std::move(prefs);
        // The old world goes first. Without the clear, a second call would leave twelve skills in
        // the catalogue, and the reset destroys the old engine before the new one is built.
        // Pointers a test kept from the earlier world must not be used after this.
        catalogue.clear();
        engine.reset();
        engine = std::make_unique<Engine>(std::move(settings));
        ASSERT_TRUE(engine->LoadScene("Harbour")) << Faults();

        SceneObject* skills = engine->CreateObject("Skills");
        // Heal stands here twice, as two objects of one name. SkillNamed stops at the first, index
        // 3, so Tobin's two Heals below are the same object listed twice.
        for (const char* name : {"Slash", "Rally", "Fireball", "Heal", "Heal", "Quake"}) {
            Skill* skill = engine->CreateObject(name, skills)->AddComponent<Skill>();
            skill->skill.skillName = name;
            catalogue.push_back(skill);
        }
        engine->CreateObject("Battle")->AddComponent<BattleManager>()->skillList = catalogue;
        SceneObject* state = engine->CreateObject("Game");
        // Has to come before the items and members, which are entered in it or created under it.
        game = state->AddComponent<GameManager>();
        engine->CreateObject("Shop")->AddComponent<Shop>();
        engine->CreateObject("Menu")->AddComponent<GameMenu>();
        for (const char* name : {"Potion", "Ether", "Bronze Sword", "Leather Armor"}) {
            Item* item = engine->CreateObject(name)->AddComponent<Item>();
            item->itemName = name;
            game->existingItems.push_back(item);
        }
        mira = Member("Mira", {"Slash", "Rally"});
        tobin = Member("Tobin", {"Fireball", "Heal", "Heal"});
        sela = Member("Sela", {});
        // Sela starts switched off and Tobin on. Play turns both round, so a load that leaves this
        // alone is noticed.
        sela->Owner().SetActive(false);
        game->characterStatus = {mira, tobin, sela};
        // Names and counts are parallel lists: place i of one belongs to place i of the other, and
        // an empty place is "" with a count of 0.
        game->itemsHeld = {"Potion", "", ""};
        game->numberOfItems = {2, 0, 0};
        game->equipItemsHeld = {"Bronze Sword", "", ""};
        game->numberOfEquipItems = {1, 0, 0};
        game->currentGold = 100;
        player = engine->CreateObject("Player")->AddComponent<PlayerController>();
        player->Owner().SetPosition({3, 1, 0});

        SceneObject* story = engine->CreateObject("Story");
        events = story->AddComponent<EventManager>();
        // Entry 0 is an empty name in the three story lists, so the real entries count from 1:
        // "Bell Rung" is number 2, the index at which its marker is set and checked.
        events->events = {"", "Gate Opened", "Bell Rung"};
        quests = story->AddComponent<QuestManager>();
        quests->quests = {"", "Relight the Lantern", "The Lost Net"};
        chests = story->AddComponent<ChestManager>();
        chests->chests = {"", "c1", "c2"};
        // Comes last, so that the first frame finds the world complete.
        Frames(1);
    }

    // A party member object under the game state, holding the named skills of the catalogue.
    CharacterStatus* Member(const std::string& name, const std::vector<std::string>& skills) {
        // Needs `game` to be set and the catalogue to be filled. A skill name that is not in the
        // catalogue adds an empty reference, not an error.
        auto* member = engine->CreateObject(name, &game->Owner())->AddComponent<CharacterStatus>();
        member->characterName = name;
        for (const std::string& skill : skills)
            member->skills.push_back(SkillNamed(skill));
        return member;
    }
    // The first catalogue entry of that name.
    Skill* SkillNamed(const std::string& name) const {
        for (const Ref<Skill>& skill : catalogue)
            if (skill->skill.skillName == name) return skill;
        return nullptr;
    }

    // A played game, different from the fresh world in every saved value.
    void Play() {
        // These coordinates have exact binary values, so Differences can compare them with ==.
        player->Owner().SetPosition({12.5f, -7.25f, 0.5f});
        struct Values {
            CharacterStatus* member;
            int level, exp, hp, maxHp, sp, maxSp, strength, defence, agility, weapon, armour;
            const char* weaponName;
            const char* armourName;
        };
        // The numbers follow the order of the fields: Mira gets level 4, 310 EXP, 95 of 140 HP and
        // 12 of 38 SP. Tobin carries no weapon or armour. Sela is not listed, so her numbers stay
        // as they were created.
        for (const Values& v : {Values{mira, 4, 310, 95, 140, 12, 38, 15, 12, 11, 5, 3,
                                       "Bronze Sword", "Leather Armor"},
                                Values{tobin, 3, 150, 60, 90, 40, 55, 7, 6, 9, 0, 0, "", ""}}) {
            CharacterStatus& m = *v.member;
            m.level = v.level;
            m.currentEXP = v.exp;
            m.currentHP = v.hp;
            m.maxHP = v.maxHp;
            m.currentSP = v.sp;
            m.maxSP = v.maxSp;
            m.strength = v.strength;
            m.defence = v.defence;
            m.agility = v.agility;
            m.offenseStrength = v.weapon;
            m.defenseStrength = v.armour;
            m.equippedOffenseItem = v.weaponName;
            m.equippedDefenseItem = v.armourName;
        }
        // Mira grows to three skills and Tobin shrinks to two, so a load has to lengthen one list
        // and shorten the other. The lists are changed in place, so call Play once per StartWorld:
        // a second call would give Mira Quake twice and leave Tobin with Fireball alone.
        mira->skills.push_back(SkillNamed("Quake"));
        tobin->skills.pop_back();
        // Being switched on and belonging to the party are separate values. Tobin is off but still
        // in the party, so a load cannot derive one from the other.
        tobin->Owner().SetActive(false);
        tobin->activeInParty = true;  // waits in reserve
        sela->Owner().SetActive(true);
        sela->activeInParty = true;
        // Items change places as well as counts: Potion goes from place 0 with 2 to place 1 with
        // 5, so a load that restored the counts but not the order would be caught.
        game->itemsHeld = {"Ether", "Potion", ""};
        game->numberOfItems = {1, 5, 0};
        game->equipItemsHeld = {"Leather Armor", "Bronze Sword", ""};
        game->numberOfEquipItems = {1, 2, 0};
        game->currentGold = 345;
        events->MarkEventComplete("Bell Rung");
        // One quest is only started and the other is also completed, so the two lists end up
        // different and cannot be mistaken for each other.
        quests->MarkQuestStarted("Relight the Lantern");
        quests->MarkQuestStarted("The Lost Net");
        quests->MarkQuestComplete("The Lost Net");
        chests->MarkChestOpened("c2");
    }

    // The values Play set, as the world now holds them; "" when all match.
    std::string Differences() const {
        // Each group that fails adds its name and a line break, in the order of the checks. Tests
        // compare the whole text, so they depend on these names. A wrong level and a wrong EXP for
        // Mira still give the single line "Mira's numbers".
        std::string found;
        auto check = [&](bool same, const std::string& what) {
            if (!same) found += what + "\n";
        };
        check(player->Owner().Position() == Vec3{12.5f, -7.25f, 0.5f}, "position");
        check(mira->level == 4 && mira->currentEXP == 310 && mira->currentHP == 95 &&
                  mira->maxHP == 140 && mira->currentSP == 12 && mira->maxSP == 38 &&
                  mira->strength == 15 && mira->defence == 12 && mira->agility == 11 &&
                  mira->offenseStrength == 5 && mira->defenseStrength == 3,
              "Mira's numbers");
        check(mira->equippedOffenseItem == "Bronze Sword" &&
                  mira->equippedDefenseItem == "Leather Armor",
              "Mira's equipment");
        // Three values stand for Tobin's record here; the full set of numbers is compared on Mira.
        check(tobin->level == 3 && tobin->currentSP == 40 && tobin->equippedOffenseItem.empty(),
              "Tobin's record");
        // Compared by name and order, so this does not tell the two Heal objects apart.
        check(SkillNames(*mira) == std::vector<std::string>{"Slash", "Rally", "Quake"},
              "Mira's skills");
        check(SkillNames(*tobin) == std::vector<std::string>{"Fireball", "Heal"},
              "Tobin's skills");
        check(!tobin->Owner().ActiveSelf() && sela->Owner().ActiveSelf() &&
                  mira->Owner().ActiveSelf(),
              "who is active");
        check(tobin->activeInParty && sela->activeInParty, "who is in the party");
        check(game->itemsHeld == std::vector<std::string>{"Ether", "Potion", ""} &&
                  game->numberOfItems == std::vector<int>{1, 5, 0},
              "consumables");
        check(game->equipItemsHeld == std::vector<std::string>{"Leather Armor", "Bronze Sword", ""} &&
                  game->numberOfEquipItems == std::vector<int>{1, 2, 0},
              "equipment");
        check(game->currentGold == 345, "gold");
        // Comparing whole lists checks their length too: each must have three entries, the unused
        // entry 0 included.
        check(events->completedEvents == std::vector<bool>{false, false, true}, "events");
        check(quests->startedQuests == std::vector<bool>{false, true, true}, "started quests");
        check(quests->completedQuests == std::vector<bool>{false, false, true}, "completed quests");
        check(chests->openedChests == std::vector<bool>{false, false, true}, "chests");
        return found;
    }

    static std::vector<std::string> SkillNames(const CharacterStatus& member) {
        std::vector<std::string> names;
        // An empty reference gets a text of its own instead of being followed, so a lost skill
        // shows up as a difference.
        for (const Ref<Skill>& skill : member.skills)
            names.push_back(skill ? skill->skill.skillName : "(none)");
        return names;
    }

    // Holds the six skills in the order they were created, which decides which of two equal names
    // SkillNamed finds.
    std::vector<Ref<Skill>> catalogue;
    // This pointer and those below are null until the first StartWorld. They point to components
    // of the engine's objects and do not own them.
    GameManager* game = nullptr;
    CharacterStatus* mira = nullptr;
    CharacterStatus* tobin = nullptr;
    CharacterStatus* sela = nullptr;
    PlayerController* player = nullptr;
    EventManager* events = nullptr;
    QuestManager* quests = nullptr;
    ChestManager* chests = nullptr;
};

}  // namespace rpg::test
