/*
 * Runs short cut scenes and checks what a CommonEvents component does to the player, the party,
 * the screen fade, the touch buttons, the light and the story's flags. CutScene and Events
 * assemble the scene as JSON text, PlayCutScene loads it and runs one frame, and Show switches
 * objects on or off to choose when a component acts. Some actions happen once at the start, others
 * repeat each frame, so tests often undo an effect by hand and run another frame to see which kind
 * it is. The static helpers read the running world through its shared instances.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Scripts/battle/BattleCharacter.h"
#include "Scripts/battle/BattleManager.h"
#include "Scripts/story/CommonEvents.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/DirectionalLight.h"
#include "platform/GlobalLight.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "tests/game/WorldFixture.h"

namespace rpg::test {

namespace {

// The story's flags, a camera that starts the scene's music (track 0) after the start-ups, and
// the given cut-scene objects.
std::string CutScene(const std::string& objects) {
    // The given objects follow a comma, so they must be at least one object, separated by commas
    // and with none at the end.
    return WorldFixture::Scene(R"({"name": "Story", "components": [
        {"class": "EventManager", "events": ["", "Bell Rung"]},
        {"class": "QuestManager", "quests": ["", "Relight the Lantern"],
         "startedQuests": [false, true]}]},
      {"name": "Camera", "components": [{"class": "Camera"},
        {"class": "CameraController", "musicToPlay": 0}]}, )" +
                               objects);
}

// An object carrying one CommonEvents with the given fields.
std::string Events(const std::string& name, const std::string& fields, bool active = true) {
    // The comma before the fields is written only when there are fields, as a comma followed by a
    // closing brace would not be valid JSON.
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"class": "CommonEvents")" + (fields.empty() ? "" : ", " + fields) +
           "}]}";
}

}  // namespace

class CommonEventsTest : public WorldFixture {
  protected:
    void PlayCutScene(const std::string& objects, bool touch = false) {
        Play("Main", touch, {{"Main", CutScene(objects)}});
        // The first frame runs the start actions, so a test can check their effects straight away.
        Frames(1);
    }
    static SpriteRenderer& Sprite() {
        return *Player().Owner().GetComponentInChildren<SpriteRenderer>(true);
    }
    static float Facing(const char* parameter) { return Player().animator->GetFloat(parameter); }
    static float FadeAlpha() { return Fade().fadeScreenImage->color.a; }
    static bool Playing(int track) { return AudioManager::instance->IsPlaying(track); }
    static bool EventDone() { return EventManager::instance->CheckIfComplete("Bell Rung"); }
    static GlobalLight& Light() {
        return *DirectionalLight::instance->Owner().GetComponent<GlobalLight>();
    }
    // A top-level object of the scene, active or not.
    SceneObject& Root(const std::string& name) const {
        for (SceneObject* object : engine->Roots())
            if (object->Name() == name) return *object;
        // Throwing names the misspelt object in the failure, where a null reference would crash
        // the run.
        throw std::runtime_error("no object " + name);
    }
    CommonEvents& On(const std::string& name) const {
        return *Root(name).GetComponent<CommonEvents>();
    }
    void Show(const std::string& name, bool shown = true) const { Root(name).SetActive(shown); }
};

TEST_F(CommonEventsTest, StartActionsRunOnceInTheirOrderAndTheMusicChangesAfterTheScenesOwn) {
    // Sets many start actions on one component, so their order shows: of the three facings the
    // last one applied, up, must be left as (0, 1).
    PlayCutScene(Events("Arrival", R"("blackScreen": true, "changeBGM": true, "BGM": 1,
        "transposePlayer": true, "x": 4, "y": -2, "z": 0.5,
        "ChangePlayerSize": true, "newSize": [2, 2, 1], "hidePlayer": true,
        "facePlayerDown": true, "facePlayerLeft": true, "facePlayerUp": true)"));
    EXPECT_EQ(FadeAlpha(), 1) << "black at once";
    EXPECT_FALSE(Fade().fadeFromBlack);
    EXPECT_TRUE(Playing(1) && !Playing(0)) << "the camera's track 0 started first and was replaced";
    EXPECT_EQ(Player().Owner().Position(), (Vec3{4, -2, 0.5f}));
    EXPECT_EQ(Player().Owner().LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(Sprite().sortingLayer, SortingLayer::Default) << "hidden beneath the map";
    EXPECT_EQ(Facing("lastMoveX"), 0) << "up, the last of the facings, wins";
    EXPECT_EQ(Facing("lastMoveY"), 1);

    // Moves the player off the spot; an action repeated each frame would put it back at (4, -2,
    // 0.5).
    Player().Owner().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(Player().Owner().Position(), (Vec3{0, 0, 0})) << "start actions run once";

    // Facing right overrides all three before it; a later component without hidePlayer shows
    // the player again.
    Show("Arrival", false);
    SceneObject* later = engine->CreateObject("Later");
    // The start actions wait for the next frame, so the fields set after adding the component
    // still count.
    auto* events = later->AddComponent<CommonEvents>();
    events->facePlayerDown = events->facePlayerLeft = events->facePlayerUp = true;
    events->facePlayerRight = true;
    Frames(1);
    EXPECT_EQ(Sprite().sortingLayer, SortingLayer::Player);
    EXPECT_EQ(Facing("lastMoveX"), 1);
    EXPECT_EQ(Facing("lastMoveY"), 0);
}

TEST_F(CommonEventsTest, ReplacingTheLeaderMovesItsStatusToTheFrontAndKeepsTheOthersInOrder) {
    // Swap starts inactive, because the party and the battlers it works on are only built below.
    // The scene's own Sela object lends the animator named in playerAnimator.
    PlayCutScene(Events("Swap", R"("replacePlayer": true, "playerAnimator": "Sela#Animator",
        "currentPartyMemberSlot": 0, "nextPartyMemberSlot": 2)",
                        false) +
                 R"(, {"name": "Sela", "components": [{"class": "SpriteRenderer"},
                      {"class": "Animator", "controller": "Walker:sela"}]})");
    GameManager& game = Game();
    // Builds three lists that belong together by index: the member objects, their status and the
    // battlers.
    std::vector<CharacterStatus*> members;
    for (const char* name : {"Mira", "Tobin", "Sela"}) {
        SceneObject* member = engine->CreateObject(name, &game.Owner());
        members.push_back(member->AddComponent<CharacterStatus>());
        game.characterSlots.push_back(member);
        game.characterStatus.push_back(members.back());
    }
    auto* battle = engine->CreateObject("Battle")->AddComponent<BattleManager>();
    // Set by hand before Swap is shown, so the swap finds the battlers through the shared
    // instance.
    BattleManager::instance = battle;
    std::vector<BattleCharacter*> battlers;
    for (const char* name : {"Mira Battler", "Tobin Battler", "Sela Battler"})
        battlers.push_back(engine->CreateObject(name)->AddComponent<BattleCharacter>());
    battle->characterPrefabs.assign(battlers.begin(), battlers.end());
    Show("Swap");
    Frames(1);

    ASSERT_EQ(game.characterStatus.size(), 3u);
    // The new leader is taken out and put in front, not exchanged: Mira, Tobin, Sela becomes Sela,
    // Mira, Tobin. An exchange would have put Tobin before Mira.
    EXPECT_EQ(game.characterStatus[0].Get(), members[2]);
    EXPECT_EQ(game.characterStatus[1].Get(), members[0]);
    EXPECT_EQ(game.characterStatus[2].Get(), members[1]);
    EXPECT_EQ(battle->characterPrefabs[0].Get(), battlers[2]) << "battles pair both by place";
    EXPECT_EQ(battle->characterPrefabs[1].Get(), battlers[0]);
    EXPECT_EQ(battle->characterPrefabs[2].Get(), battlers[1]);
    // characterSlots keeps its order, so index 0 is still Mira, now inactive, and index 2 is Sela.
    // Her object is active and comes first among its siblings instead.
    EXPECT_FALSE(game.characterSlots[0]->ActiveSelf());
    EXPECT_TRUE(game.characterSlots[2]->ActiveSelf());
    EXPECT_EQ(game.characterSlots[2]->SiblingIndex(), 0u);
    EXPECT_EQ(Player().animator->Controller()->name, "Walker:sela");

    // A slot the party does not have changes nothing and says so.
    SceneObject* wrong = engine->CreateObject("Wrong");
    auto* events = wrong->AddComponent<CommonEvents>();
    events->replacePlayer = true;
    // Three members fill slots 0 to 2, so 3 is the first one out of range.
    events->nextPartyMemberSlot = 3;
    Frames(1);
    EXPECT_EQ(game.characterStatus[0].Get(), members[2]);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "[CommonEvents] There is no party slot 3"));
}

TEST_F(CommonEventsTest, TheCutSceneFlagEndsEachFrameWithTheValueOfTheLastComponentToRun) {
    // Each active component writes the flag every frame. Blocking sets it and Open, running after
    // it, clears it, so the value at the end of a frame depends on the order in which they run.
    PlayCutScene(Events("Blocking", R"("blockGameMenu": true)") + ", " + Events("Open", "", false));
    EXPECT_TRUE(Game().cutSceneActive);
    Show("Open");
    Frames(1);
    EXPECT_FALSE(Game().cutSceneActive) << "the one without blockGameMenu runs last";
    Show("Open", false);
    Frames(1);
    EXPECT_TRUE(Game().cutSceneActive);
    // No active component is left to write the flag, so it keeps the true from the frame before.
    Show("Blocking", false);
    Frames(1);
    EXPECT_TRUE(Game().cutSceneActive) << "an inactive cut scene leaves the flag alone";
}

TEST_F(CommonEventsTest, TouchButtonsHideEveryFrameAndShowOnlyInTouchPlay) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keys");
        PlayCutScene(Events("Hide", R"("hideTouchButtons": true)") + ", " +
                         Events("Show", R"("showTouchButtons": true)", false),
                     touch);
        GameMenu& menu = *GameMenu::instance;
        // Asks for the buttons after Hide has already run once, so finding them off again proves
        // that it acts on later frames too.
        menu.ShowTouchControls(true);
        Frames(1);
        EXPECT_FALSE(menu.touchController->ActiveSelf() || menu.touchMenuButton->ActiveSelf() ||
                     menu.touchConfirmButton->ActiveSelf());
        Show("Hide", false);
        Show("Show");
        Frames(1);
        // The same request turns the buttons on in touch play and leaves them off with keys, hence
        // the comparison with touch.
        EXPECT_EQ(menu.touchController->ActiveSelf(), touch);
        EXPECT_EQ(menu.touchMenuButton->ActiveSelf(), touch);
        EXPECT_EQ(menu.touchConfirmButton->ActiveSelf(), touch);
    }
}

// The gate lets the player walk every frame; a locking cut scene runs after it.
TEST_F(CommonEventsTest, ALockedPlayerStaysPutAgainstTheMovementGate) {
    PlayCutScene(Events("Lock", R"("lockPlayer": true)"));
    // The axis stays pushed to the end of the test, so the player walks whenever nothing holds it.
    engine->Input().Devices().SetAxis("Horizontal", 1);
    Vec3 before = Player().Owner().Position();
    Frames(30);
    // The gate itself allows walking; the lock shows in the player's canMove, which the cut scene
    // clears after the gate has set it.
    EXPECT_TRUE(Game().confirmCanMove) << "no screen flag holds the player";
    EXPECT_FALSE(Player().canMove);
    EXPECT_EQ(Player().Owner().Position(), before);

    Show("Lock", false);
    Frames(30);
    // No new input is needed: half a second with the axis still held must take the player more
    // than one unit.
    EXPECT_GT(Player().Owner().Position().x, before.x + 1) << "unlocked, it walks at once";
}

TEST_F(CommonEventsTest, MarksAfterTheFadeHappenOnlyWithTheFadeWhenItsHoldEnds) {
    // framesToMark is the hold in frames at 60 a second: 0.5 seconds give 30, and no hold marks on
    // the first frame. Without the fade the same two mark options do nothing.
    const struct {
        const char* what;
        const char* fields;
        int framesToMark;  // -1: never
    } cases[] = {
        {"no hold: the first frame", R"("activateScreenFade": true, "fadeTime": 0)", 1},
        {"half a second of hold", R"("activateScreenFade": true, "fadeTime": 0.5)", 30},
        {"without the fade", R"("fadeTime": 0)", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayCutScene(Events("Fade", std::string(c.fields) + R"(, "eventToMark": "Bell Rung",
            "markEventCompleteAfterFade": true, "questToMark": "Relight the Lantern",
            "markQuestCompleteAfterFade": true)",
                            false));
        // The object was loaded inactive, so its hold begins here and the frame run by
        // PlayCutScene is not counted.
        Show("Fade");
        int frames = 0;
        // Counts frames until the event is marked. The limit of 60 is twice the longest hold, so
        // the case that never marks also ends.
        for (; frames < 60 && !EventDone(); ++frames)
            Frames(1);
        if (c.framesToMark < 0) {
            EXPECT_FALSE(EventDone());
            EXPECT_FALSE(QuestManager::instance->CheckIfComplete("Relight the Lantern"));
            EXPECT_FALSE(Fade().fading);
            continue;
        }
        EXPECT_EQ(frames, c.framesToMark);
        EXPECT_TRUE(QuestManager::instance->CheckIfComplete("Relight the Lantern"));
        EXPECT_FALSE(On("Fade").activateScreenFade) << "cleared when done";
        EXPECT_TRUE(Fade().fadeFromBlack) << "fading back";
        EXPECT_FALSE(Fade().fading);
    }
}

TEST_F(CommonEventsTest, MarkingEveryFrameMarksAgainAndClearsTheCutSceneFlag) {
    PlayCutScene(Events("Bell", R"("blockGameMenu": true, "markEventComplete": true,
        "eventToMark": "Bell Rung")"));
    // Already true after the first frame. The flag is down as well, although blockGameMenu raises
    // it in that same frame.
    EXPECT_TRUE(EventDone());
    EXPECT_FALSE(Game().cutSceneActive) << "the mark lifts the flag the same frame";
    // Takes the mark back, so only a fresh marking in the next frame can restore it.
    EventManager::instance->MarkEventIncomplete("Bell Rung");
    Frames(1);
    EXPECT_TRUE(EventDone()) << "marked again";
    // Switched off before the mark is taken back a second time, so nothing is left to restore it.
    Show("Bell", false);
    EventManager::instance->MarkEventIncomplete("Bell Rung");
    Frames(1);
    EXPECT_FALSE(EventDone()) << "switched off, it stops";
}

TEST_F(CommonEventsTest, ChangingSceneFadesForItsTimeThenPlacesThePlayerAndLoads) {
    // Calls Play directly, because the change needs a second scene to load.
    Play("Main", false,
         {{"Main", CutScene(Events("Leave", R"("changeScene": true, "scene": "Next",
             "transitionTime": 0.5, "newPosition": [7, -3])"))},
          {"Next", Scene()}});
    // The transition of 0.5 seconds takes about 30 frames: after 20 the fade is still running in
    // the old scene, and after 32 the new one is loaded.
    Frames(20);
    EXPECT_EQ(engine->ActiveScene(), "Main");
    EXPECT_TRUE(Fade().fading);
    Frames(12);
    EXPECT_EQ(engine->ActiveScene(), "Next");
    // newPosition has two numbers, and the player's z comes out as 0.
    EXPECT_EQ(Player().Owner().Position(), (Vec3{7, -3, 0}));
}

TEST_F(CommonEventsTest, NightAndDayLightTheWorldOnceAndClearThemselves) {
    PlayCutScene(Events("Night", R"("nightTime": true)"));
    EXPECT_FLOAT_EQ(Light().intensity, 0.1f);
    EXPECT_EQ(Light().color, (Color{0, 0.2f, 1, 1}));
    EXPECT_FALSE(On("Night").nightTime);
    // A value that neither night nor day sets. It survives the next frame because nightTime
    // cleared itself when the light was changed.
    Light().intensity = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(Light().intensity, 0.5f) << "once";
    // Set on a component that has long since started, so the request must be noticed during a
    // normal frame and not just at the start.
    On("Night").dayTime = true;
    Frames(1);
    EXPECT_FLOAT_EQ(Light().intensity, 1.4f);
    EXPECT_EQ(Light().color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(On("Night").dayTime);
}

}  // namespace rpg::test
