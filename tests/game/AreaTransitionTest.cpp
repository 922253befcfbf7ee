/*
 * Plays the way from one scene to another: the player touches an exit in the village, the screen
 * fades, the meadow loads, and its arrival point takes the player in or leaves it alone. The name
 * in areaTransitionName links the two ends, since the exit writes it and the arrival point
 * compares it with its own. The tests build both scenes from JSON text, run frames and read the
 * flags shared by player, game and fade. Further tests cover a refused scene and the fade by
 * itself.
 */
#include <gtest/gtest.h>

#include "Scripts/world/TeleportFrom.h"
#include "Scripts/world/TeleportTo.h"
#include "platform/Objects.h"
#include "platform/SpriteRenderer.h"
#include "tests/game/WorldFixture.h"

namespace rpg::test {

namespace {

// The village's exit "Gate" covers the Player Start; `time` is its transition time.
std::string Village(float time) {
    // The time is spliced in as text, so 0.5 becomes 0.500000, a plain JSON number. Marker exists
    // to be switched off by onTeleport, which lets a test see that the hook ran.
    return WorldFixture::Scene(R"({"name": "Player Start"},
        {"name": "Marker"},
        {"name": "Gate", "position": [0, -0.5], "components": [
          {"class": "BoxArea", "size": [2, 2], "trigger": true},
          {"class": "TeleportTo", "scene": "Meadow", "teleportName": "Gate", "transitionTime": )" +
                               std::to_string(time) + R"(,
           "onTeleport": [{"target": "Marker", "operation": "SetActive", "argument": false}]}]})");
}

// The meadow's doorway: its exit names the arrival point, whose own name is left to the exit.
const std::string kMeadow = WorldFixture::Scene(R"({"name": "Spawned", "active": false},
    {"name": "To Village", "position": [20, 20], "components": [
      {"class": "BoxArea", "trigger": true},
      {"class": "TeleportTo", "scene": "Village", "teleportName": "Gate",
       "entry": "From Village#TeleportFrom"}]},
    {"name": "From Village", "position": [7, 8], "components": [
      {"class": "TeleportFrom", "facePlayerDown": true, "facePlayerUp": true,
       "onSpawn": [{"target": "Spawned", "operation": "SetActive", "argument": true}]}]})");

}  // namespace

class AreaTransitionTest : public WorldFixture {
  protected:
    void PlayVillage(float time) {
        Play("Village", false, {{"Village", Village(time)}, {"Meadow", kMeadow}});
        Frames(1);
    }
    // Runs frames until the player has walked into an exit, at most a second.
    bool UntilExitEntered() {
        // The name must be empty beforehand, or the loop ends at once and reports an exit that
        // nobody entered. A test that presets the name has to wait on something else.
        for (int i = 0; i < 60 && Player().areaTransitionName.empty(); ++i)
            Frames(1);
        return !Player().areaTransitionName.empty();
    }
    static SpriteRenderer& Sprite() {
        return *Player().Owner().GetComponentInChildren<SpriteRenderer>(true);
    }
};

TEST_F(AreaTransitionTest, AnExitWithoutTransitionTimeChangesSceneInTheFrameAfterTheContact) {
    PlayVillage(0);
    ASSERT_TRUE(UntilExitEntered());
    // No frame is run between the two checks, so the load must be complete when the frame of the
    // contact ends.
    EXPECT_EQ(engine->ActiveScene(), "Meadow") << "the next frame runs in the new scene";
}

// The transition lasts one second, or 60 frames. After the contact the checks fall at 31 frames,
// still in the village, and at 71, in the meadow. The item message is switched on beforehand so
// that its closing can be seen.
TEST_F(AreaTransitionTest, WalkingIntoAnExitStopsThePlayerAndFadesToBlackUntilTheSceneLoads) {
    PlayVillage(1);
    Fade().fadeScreenImage->SetColor({0, 0, 0, 0});
    GameMenu::instance->gotItemMessage->SetActive(true);
    ASSERT_TRUE(UntilExitEntered());
    EXPECT_EQ(Player().areaTransitionName, "Gate");
    EXPECT_TRUE(Game().fadingBetweenAreas);
    EXPECT_TRUE(Fade().fading && Fade().fadeToBlack && !Fade().fadeFromBlack);
    EXPECT_FALSE(GameMenu::instance->gotItemMessage->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(Player().canMove);
    EXPECT_FALSE(engine->Find("Marker")) << "onTeleport runs while the transition runs";
    Frames(30);
    EXPECT_EQ(engine->ActiveScene(), "Village");
    Frames(40);
    EXPECT_EQ(engine->ActiveScene(), "Meadow");
}

// "Harbour" stands for an earlier transition and must come back when the load is refused. As the
// name is already set, the loop waits for fadingBetweenAreas instead. The wait of 0.5 seconds is
// 30 frames, so 31 get past it.
TEST_F(AreaTransitionTest, AnExitToASceneThatIsRefusedFadesBackAndLetsThePlayerGo) {
    Play("Village", false, {{"Village", Village(0.5f)}});  // no meadow
    Frames(1);
    Player().areaTransitionName = "Harbour";
    for (int i = 0; i < 60 && !Game().fadingBetweenAreas; ++i)
        Frames(1);
    ASSERT_EQ(Player().areaTransitionName, "Gate");
    Frames(31);
    EXPECT_EQ(engine->ActiveScene(), "Village");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "there is no scene \"Meadow\""));
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "[TeleportTo] \"Gate\" leads to the scene "
                             "\"Meadow\", which was refused"))
        << Faults();
    EXPECT_FALSE(Game().fadingBetweenAreas);
    EXPECT_TRUE(Fade().fadeFromBlack && !Fade().fadeToBlack && !Fade().fading);
    EXPECT_EQ(Player().areaTransitionName, "Harbour") << "the exit was never taken";
    Frames(1);
    EXPECT_TRUE(Player().canMove);
    Frames(60);
    EXPECT_EQ(Fade().fadeScreenImage->color.a, 0) << "the screen is clear again";
    // The exit must offer its full wait again, not whatever a countdown left of it.
    EXPECT_EQ(Objects::FindFirst<TeleportTo>()->transitionTime, 0.5f) << "ready for another try";
}

// Each case first sets the state that an arrival should undo: a far position, another sorting
// layer, a battle, and a fade to black. The exit's 5 seconds keep it from changing the scene
// before the test's own LoadScene does. Fade and movement are released in every case, but
// position, layer and battle change only for "Gate".
TEST_F(AreaTransitionTest, EveryArrivalPointFadesBackAndReleasesThePlayerTheMatchingOneReceivesIt) {
    const struct {
        const char* cameFrom;
        bool received;
    } cases[] = {{"Gate", true}, {"Harbour", false}, {"", false}};
    for (const auto& c : cases) {
        PlayVillage(5);
        Player().areaTransitionName = c.cameFrom;
        Player().Owner().SetPosition({-3, -4, 0});
        Sprite().SetSortingLayer("Foreground");
        Game().battleActive = true;
        Game().fadingBetweenAreas = true;
        Fade().FadeToBlack();
        ASSERT_TRUE(engine->LoadScene("Meadow"));
        Frames(1);
        SCOPED_TRACE(std::string("came from \"") + c.cameFrom + "\"");
        // The scene data gives the arrival point no name, so "Gate" can only have come from the
        // meadow's own exit through its entry.
        EXPECT_EQ(Objects::FindFirst<TeleportFrom>()->teleportName, "Gate");
        EXPECT_EQ(Player().Owner().Position(), (c.received ? Vec3{7, 8, 0} : Vec3{-3, -4, 0}));
        EXPECT_EQ(Sprite().sortingLayer,
                  c.received ? SortingLayer::Player : SortingLayer::Foreground);
        EXPECT_EQ(Game().battleActive, !c.received);
        EXPECT_EQ(Player().animator->GetFloat("lastMoveY"), c.received ? 1 : -1)
            << "down, then up: the later flag wins";
        EXPECT_TRUE(Fade().fadeFromBlack && !Fade().fadeToBlack && !Fade().fading);
        EXPECT_FALSE(Game().fadingBetweenAreas);
        EXPECT_TRUE(engine->Find("Spawned")) << "onSpawn runs either way";
    }
}

// At speed 2 the alpha gains 2 / 60 per frame: 0.5 after 15 frames and 1 after 30. The extra frame
// absorbs rounding in the sum and shows that the value stops at exactly 1 instead of overshooting.
// Once black, fadeToBlack is off but fading stays on until the way back is done.
TEST_F(AreaTransitionTest, TheFadeMovesAtItsSpeedAndLandsExactlyOnBlackAndBack) {
    PlayVillage(5);
    Image& image = *Fade().fadeScreenImage;
    image.SetColor({0.2f, 0.3f, 0.4f, 0});
    Fade().FadeToBlack();
    Frames(15);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f) << "fadeSpeed 2: half way in a quarter second";
    Frames(16);
    EXPECT_EQ(image.color.a, 1);
    EXPECT_FALSE(Fade().fadeToBlack);
    EXPECT_TRUE(Fade().fading);
    Fade().FadeFromBlack();
    Frames(31);
    EXPECT_EQ(image.color.a, 0);
    EXPECT_FALSE(Fade().fadeFromBlack || Fade().fading);
    EXPECT_EQ(image.color, (Color{0.2f, 0.3f, 0.4f, 0})) << "only the alpha moves";
}

}  // namespace rpg::test
