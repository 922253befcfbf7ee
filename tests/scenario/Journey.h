#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Scripts/battle/SelectSkill.h"
#include "Scripts/menus/ItemButton.h"
#include "Scripts/story/DialogChoiceButton.h"
#include "Scripts/story/DialogManager.h"
#include "engine/StateDump.h"
#include "platform/Image.h"
#include "platform/TouchStick.h"
#include "tests/scenario/BattleScenario.h"
#include "tools/battleodds/PartyPolicy.h"

namespace rpg::test {

// The sample game as a player meets it, with the keys or with taps and drags alone: walking
// (the keys, or a finger on the on-screen stick), talking, answering, choosing buttons, and
// fighting every battle that starts on the way through the battle's menus, as the battle odds
// tool's party does: the strongest skill, heals, revives and cures on need, potions when low.
class Journey : public BattleScenario {
  protected:
    // The objects of the game in play, which a new game and a load make anew.
    void Refresh() {
        game = GameManager::instance;
        battle = BattleManager::instance;
    }

    // ---- Walking ---------------------------------------------------------------------------

    // Pushes the way the player walks, or lets go at (0, 0): the keys, or by touch a finger on
    // the on-screen stick, pushed to its rim that way.
    void Steer(float h, float v) {
        if (!mobile) {
            engine->Input().Devices().SetAxis("Horizontal", h);
            engine->Input().Devices().SetAxis("Vertical", v);
            return;
        }
        if (h == 0 && v == 0) {
            if (stickHeld) engine->Input().FingerUp(stickFinger);
            stickHeld = false;
            return;
        }
        Rect base = GameMenu::instance->touchController->GetComponent<TouchStick>()->ScreenRect();
        Vec2 centre{base.x + base.width / 2, base.y + base.height / 2};
        if (!stickHeld) engine->Input().FingerDown(stickFinger, centre);
        stickHeld = true;
        // Canvas pixels run down, the world up.
        engine->Input().FingerMove(stickFinger, {centre.x + 200 * h, centre.y - 200 * v});
    }

    // Walks towards the point as WalkTo does, each axis pushed until the player is within a
    // tenth of a unit; every battle that starts on the way is fought to its end. Stops when a
    // dialog opens or the scene changes; true when the player arrived.
    bool Walk(Vec2 to, int maxFrames = 900) {
        const std::string scene = Scenes::ActiveName();
        for (int frame = 0; frame < maxFrames; ++frame) {
            Refresh();
            if (game->battleActive) {
                Steer(0, 0);
                FightTheBattle();
                continue;
            }
            if (game->dialogActive || Scenes::ActiveName() != scene) break;
            Vec3 at = PlayerAt();
            float h = Push(at.x, to.x, "Horizontal"), v = Push(at.y, to.y, "Vertical");
            Steer(h, v);
            Frames(1);
            // A battle that starts on arriving (on leaving a zone) is fought before going on.
            if (h == 0 && v == 0 && !GameManager::instance->battleActive) return true;
        }
        Steer(0, 0);
        return false;
    }
    // The push along one axis: towards the target until within a tenth of a unit. In touch
    // play the stick's value eases back over several frames and the player goes on for a frame
    // or two, so near the target a push the other way stops a moving player at once.
    float Push(float from, float to, const char* axis) {
        float gap = to - from, easing = mobile ? engine->Input().Virtual().Axis(axis) : 0;
        if (std::abs(easing) > 0.5f && std::abs(gap) < 0.25f) return easing > 0 ? -1.0f : 1.0f;
        if (std::abs(gap) >= 0.1f) return gap > 0 ? 1.0f : -1.0f;
        return 0;
    }
    // Walks the way, point by point; fails the test where the player is stopped.
    void Route(std::initializer_list<Vec2> way) {
        for (Vec2 to : way)
            ASSERT_TRUE(Walk(to)) << "on the way to " << to.x << ", " << to.y << ": stopped at "
                                  << PlayerAt().x << ", " << PlayerAt().y << " in "
                                  << Scenes::ActiveName() << Blocked()
                                  << (Talking() ? " by a dialog: " + Said() : std::string());
    }
    // Walks on that way until the scene has changed and the next one has faded in.
    void WalkThroughTheExit(float h, float v, const std::string& scene) {
        const std::string from = Scenes::ActiveName();
        for (int frame = 0; frame < 240 && Scenes::ActiveName() == from; ++frame) {
            Steer(h, v);
            Frames(1);
        }
        Steer(0, 0);
        ASSERT_EQ(Scenes::ActiveName(), scene) << Logged();
        PlayUntil([] { return !GameManager::instance->fadingBetweenAreas; }, 3);
        Frames(30);
        Refresh();
    }
    // Walks to and fro across the middle of a zone of random encounters, half a unit at a time,
    // until `battles` more battles have been won there; stops where the last one ended.
    void RoamTheGrass(Vec2 middle, float reach, int battles) {
        const int until = wonBattles + battles;
        Route({middle});
        float x = middle.x, way = -1;
        for (int step = 0; step < 2000 && wonBattles < until; ++step) {
            if (std::abs(x + way * 0.5f - middle.x) > reach) way = -way;
            x += way * 0.5f;
            Walk({x, middle.y});
        }
        ASSERT_GE(wonBattles, until) << "no encounters at " << middle.x << ", " << middle.y;
    }

    // What holds the player, for a failure's message.
    std::string Blocked() const {
        const GameManager& g = *GameManager::instance;
        std::string held;
        for (auto [on, what] : {std::pair{g.battleActive, "battle"},
                                {g.gameMenuOpen, "menu"},
                                {g.shopActive, "shop"},
                                {g.cutSceneActive, "cut scene"},
                                {g.fadingBetweenAreas, "fade"},
                                {g.saveMenuActive, "save menu"},
                                {g.innActive, "inn"}})
            if (on) held += std::string(" (") + what + ")";
        return held;
    }
    static Vec3 PlayerAt() { return PlayerController::instance->Owner().Position(); }

    // ---- Talking ---------------------------------------------------------------------------

    bool Talking() const { return GameManager::instance->dialogActive; }
    static bool BoxOpen() { return IsShown(DialogManager::instance->dialogBox); }
    static std::string Said() { return DialogManager::instance->dialogText->text; }
    // Confirm: the key, or a tap on the on-screen confirm button.
    void Act() {
        if (mobile)
            TapOn(*GameMenu::instance->touchConfirmButton->GetComponent<Image>());
        else
            Press();
        Frames(2);
    }
    // Walks to `standAt`, turns to face `towards` (a short push that way) and, unless a dialog
    // opened by itself, confirms; then follows the dialog to its end, picking `answer`.
    void TalkTo(Vec2 standAt, Vec2 towards, const std::string& answer = "") {
        Route({standAt});
        if (HasFatalFailure()) return;
        Face(towards);
        if (!Talking()) Act();
        ASSERT_TRUE(Talking()) << "no one talks at " << standAt.x << ", " << standAt.y;
        FollowTheDialog(answer);
    }
    // A push towards the point: the player turns to it and walks up until stopped against it or
    // near it (a dialog may open on the way).
    void Face(Vec2 towards) {
        Vec3 at = PlayerAt();
        float dx = towards.x - at.x, dy = towards.y - at.y;
        bool across = std::abs(dx) > std::abs(dy);
        for (int frame = 0; frame < 60 && !Talking(); ++frame) {
            Steer(across ? (dx > 0 ? 1.0f : -1.0f) : 0, across ? 0 : (dy > 0 ? 1.0f : -1.0f));
            Frames(1);
            Vec3 now = PlayerAt();
            float moved = std::abs(now.x - at.x) + std::abs(now.y - at.y);
            float gap = across ? std::abs(towards.x - now.x) : std::abs(towards.y - now.y);
            at = now;
            if (frame >= 2 && gap < 0.3f) break;
            // Against it, once the stick (which eases in) is pushed fully.
            const char* axis = across ? "Horizontal" : "Vertical";
            float pushed = mobile ? std::abs(engine->Input().Virtual().Axis(axis)) : 1.0f;
            if (frame >= 2 && pushed > 0.9f && moved < 0.005f) break;
        }
        Steer(0, 0);
        Frames(mobile ? 12 : 2);  // a stick let go eases back to the middle
    }
    // Moves the dialog on (the confirm key, or a tap on the box) until it closes, picking the
    // answer of that text whenever answers are offered (the first one for "").
    void FollowTheDialog(const std::string& answer = "") {
        DialogManager& dialogs = *DialogManager::instance;
        for (int step = 0; step < 60 && BoxOpen(); ++step) {
            SceneObject* choices = dialogs.dialogChoices;
            if (choices->ActiveInHierarchy() && !choices->Children().empty()) {
                ASSERT_NO_FATAL_FAILURE(Choose(Answer(answer)));
            } else if (mobile) {
                TapOn(*dialogs.dialogBox->GetComponent<Image>());
            } else {
                Press();
            }
            Frames(4);
        }
        ASSERT_FALSE(BoxOpen()) << "the dialog never ends: " << dialogs.dialogText->text;
        Frames(10);
    }
    Button& Answer(const std::string& text) {
        const auto& offered = DialogManager::instance->dialogChoices->Children();
        for (SceneObject* choice : offered)
            if (text.empty() || choice->GetComponentInChildren<Text>()->text == text)
                return *choice->GetComponent<Button>();
        ADD_FAILURE() << "no answer " << text;
        return *offered.front()->GetComponent<Button>();
    }

    // ---- Menus -----------------------------------------------------------------------------

    using ScenarioFixture::Choose;
    void Choose(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        Choose(*button);
    }
    void Choose(const Ref<SceneObject>& object) {
        Choose(Ref<Button>(object->GetComponent<Button>()));
    }
    void OpenTheMenu() {
        if (mobile)
            Choose(GameMenu::instance->touchMenuButton);
        else
            Press("RPGMenuPC");
        Frames(2);
    }
    // The cancel key, or the on-screen back button.
    void Back() {
        if (mobile)
            Choose(GameMenu::instance->touchBackButton);
        else
            Press("RPGCancelPC");
        Frames(2);
    }

    // ---- Battles ---------------------------------------------------------------------------

    // Fights the battle that is starting through its menus until the party is back on the map,
    // closing the reward screen; fails the test on a game over.
    void FightTheBattle() {
        Refresh();
        const int won = wonBattles;
        for (int frame = 0; frame < 60 * 300 && game->battleActive; ++frame) {
            const RewardScreen& reward = *RewardScreen::instance;
            if (CommandReady()) {
                ASSERT_NO_FATAL_FAILURE(TakeATurn());
            } else if (IsShown(reward.rewardScreen) && reward.closeButton->IsInteractable()) {
                ++wonBattles;
                Choose(reward.closeButton);
            } else {
                Frames(1);
            }
        }
        ASSERT_FALSE(game->battleActive) << "the battle never ends\n" << Logged();
        ASSERT_EQ(wonBattles, won + 1) << "the party fell\n" << Logged();
        Frames(2);
    }
    // The current member's action, carried out through the command menu.
    void TakeATurn() {
        const PartyPolicy::Choice choice = policy.Choose(*battle);
        if (!choice.item.empty()) {
            Choose(battle->itemButton);
            Choose(battle->itemButtonsB.at(size_t(BagSlot(choice.item))));
            Choose(battle->useItemButton);
            Choose(PartyTarget(choice.target));
            return;
        }
        if (choice.skill.empty()) {
            Choose(battle->attackButton);
        } else {
            Choose(battle->skillButton);
            Choose(SkillEntry(choice.skill));
        }
        if (battle->activeBattlers.at(size_t(choice.target))->character)
            Choose(PartyTarget(choice.target));
        else
            Choose(EnemyTarget(choice.target));
    }
    // Where the item lies in its bag, or -1.
    int BagSlot(const std::string& item, bool equipment = false) const {
        const std::vector<std::string>& bag = equipment ? game->equipItemsHeld : game->itemsHeld;
        for (size_t i = 0; i < bag.size(); ++i)
            if (bag[i] == item) return int(i);
        return -1;
    }
    Button& SkillEntry(const std::string& skill) const {
        for (size_t i = 0; i < battle->skillButtons.size(); ++i)
            if (battle->skillButtons[i]->Owner().ActiveSelf() &&
                battle->skillButtons[i]->skill == skill)
                return *battle->skillButtonsB.at(i);
        ADD_FAILURE() << "no skill entry " << skill;
        return *battle->skillButton0;
    }
    // Entry i of the party targets aims at party battler i.
    Button& PartyTarget(int battler) const {
        return *battle->targetCharacterName.at(size_t(battler))
                    ->Owner()
                    .Parent()
                    ->GetComponent<Button>();
    }
    Button& EnemyTarget(int battler) const {
        for (const Ref<BattleTargetButton>& entry : battle->targetEnemyButtons)
            if (entry->Owner().ActiveInHierarchy() && entry->activeBattlerTarget == battler)
                return *entry->Owner().GetComponent<Button>();
        ADD_FAILURE() << "no target entry for battler " << battler;
        return *battle->targetEnemyMenuButton0;
    }

  public:
    // ---- Milestones ------------------------------------------------------------------------

    // The dumped game state in a few lines: the scene, the party and the reserve with levels
    // and experience, gold, both bags, what each member wears, and the quests, events and
    // chests marked.
    std::string Milestone() const {
        nlohmann::json state = nlohmann::json::parse(DumpState(*engine));
        const nlohmann::json& kept = state["kept"];
        // The title and the credits keep no game.
        if (!kept.contains("GameManager(Clone)"))
            return "scene: " + std::string(state["scene"]) + "\n";
        const nlohmann::json& held = kept["GameManager(Clone)"]["GameManager"];
        const nlohmann::json& flags = kept["UIScreen(Clone)/StoryFlags"];
        std::string party, reserve, worn;
        for (size_t i = 0; i < held["characterStatus"].size(); ++i) {
            std::string path = held["characterStatus"][i];
            const nlohmann::json& member = kept[path.substr(0, path.find('#'))]["CharacterStatus"];
            if (!member["activeInParty"]) continue;
            std::string name = member["characterName"];
            std::string shown = name + " L" + std::to_string(int(member["level"])) + " (" +
                                std::to_string(int(member["currentEXP"])) + " EXP)";
            bool active = GameManager::instance->characterStatus.at(i)->Owner().ActiveSelf();
            Join(active ? party : reserve, shown);
            for (const char* piece : {"equippedOffenseItem", "equippedDefenseItem"})
                if (member[piece] != "") Join(worn, name + " " + std::string(member[piece]));
        }
        return "scene: " + std::string(state["scene"]) + "\nparty: " + party +
               "\nreserve: " + reserve + "\ngold: " + std::to_string(int(held["currentGold"])) +
               "\nitems: " + Bag(held["itemsHeld"], held["numberOfItems"]) +
               "\nequipment: " + Bag(held["equipItemsHeld"], held["numberOfEquipItems"]) +
               "\nworn: " + worn + "\nquests: " +
               Marked(flags["QuestManager"], "quests", "startedQuests", "completedQuests") +
               "\nevents: " + Marked(flags["EventManager"], "events", "", "completedEvents") +
               "\nchests: " + Marked(flags["ChestManager"], "chests", "", "openedChests") + "\n";
    }
    static void Join(std::string& list, const std::string& entry) {
        list += (list.empty() ? "" : ", ") + entry;
    }
    static std::string Bag(const nlohmann::json& names, const nlohmann::json& amounts) {
        std::string bag;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] != "")
                Join(bag, std::string(names[i]) + " " + std::to_string(int(amounts[i])));
        return bag;
    }
    // The marked names of a story list; with `started`, those only started end in "...".
    static std::string Marked(const nlohmann::json& flags, const char* names, const char* started,
                              const char* done) {
        std::string marked;
        for (size_t i = 0; i < flags[names].size(); ++i) {
            bool begun = *started && flags[started][i];
            if (flags[done][i] || begun)
                Join(marked, std::string(flags[names][i]) + (flags[done][i] ? "" : "..."));
        }
        return marked;
    }

    PartyPolicy policy{.skills = true, .items = true};
    int wonBattles = 0;

  private:
    static constexpr int stickFinger = 1;  // taps use finger 0
    bool stickHeld = false;
};

}  // namespace rpg::test
