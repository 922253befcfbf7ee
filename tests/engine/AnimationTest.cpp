/*
 * Drives an Animator through a running engine, frame by frame, and compares its state, its time in
 * that state and the sprite on the SpriteRenderer with values worked out by hand. Most checks use
 * the Fighter controller written below; others use the sample game's controllers and art. Counts
 * of frames stand for time at 60 frames a second, so one picture of a 10 fps clip lasts 6 of them.
 * Triggers and parameters set between frames move the state machine when the next frame runs, so a
 * check on a transition comes after a call to Frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/SceneLoader.h"
#include "engine/render/Atlas.h"
#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

namespace {

// One state machine over the test atlas: idle, walk (directional), a one-shot attack and a
// looping dizzy state, with every kind of parameter.
const char* const kFighter = R"({
  "atlas": "test",
  "parameters": [
    {"name": "moveX", "type": "float"}, {"name": "moveY", "type": "float"},
    {"name": "lastMoveX", "type": "float"}, {"name": "lastMoveY", "type": "float", "default": -1},
    {"name": "hp", "type": "int", "default": 3}, {"name": "stunned", "type": "bool"},
    {"name": "Attack", "type": "trigger"}, {"name": "Hit", "type": "trigger"}
  ],
  "start": "Idle",
  "states": [
    {"name": "Walk", "direction": ["lastMoveX", "lastMoveY"],
     "clips": {"down": "walk_down", "left": "walk_left", "right": "walk_right", "up": "walk_up"}},
    {"name": "Idle", "direction": ["lastMoveX", "lastMoveY"],
     "clips": {"down": "idle_down", "left": "idle_left", "right": "idle_right", "up": "idle_up"}},
    {"name": "Attack", "clip": "attack"},
    {"name": "Quick", "clip": "walk_down", "fps": 20},
    {"name": "Dizzy", "frames": ["idle_left", "idle_up", "idle_right"], "fps": 5},
    {"name": "Down", "clip": "idle_down"}
  ],
  "transitions": [
    {"from": "*", "to": "Down", "when": ["hp < 1"]},
    {"from": "*", "to": "Dizzy", "when": ["Hit"]},
    {"from": "Idle", "to": "Walk", "when": ["moveX > 0.01"]},
    {"from": "Idle", "to": "Walk", "when": ["moveX < -0.01"]},
    {"from": "Idle", "to": "Walk", "when": ["moveY > 0.01"]},
    {"from": "Idle", "to": "Walk", "when": ["moveY < -0.01"]},
    {"from": "Walk", "to": "Idle", "when": ["moveX < 0.01", "moveX > -0.01", "moveY < 0.01",
                                            "moveY > -0.01"]},
    {"from": "Idle", "to": "Attack", "when": ["Attack"]},
    {"from": "Attack", "to": "Idle", "afterClip": true},
    {"from": "Dizzy", "to": "Idle", "when": ["!stunned", "hp != 2"]}
  ]
})";

// The SpriteRenderer comes first, which makes the Animator component 1, the index that the test of
// controller faults expects in its messages. The name goes into the JSON unescaped, so it must
// hold no quotes or backslashes.
std::string WithAnimator(const std::string& controller) {
    return R"({"objects": [{"name": "Hero", "components": [{"class": "SpriteRenderer"},
        {"class": "Animator", "controller": ")" +
           controller + R"("}]}]})";
}

}  // namespace

class AnimationTest : public EngineFixture {
  protected:
    // Runs before the test body, so the directories and Fighter.json are in place when the engine
    // starts.
    AnimationTest() {
        // The test atlas, then the sample game's controllers and its generated art.
        assetDirs = {SourceDir() + "/tests/data/render", SourceDir() + "/content",
                     BinaryDir() + "/assets"};
        content.Write("animations/Fighter.json", kFighter);
    }
    // The part before the colon names the file under animations, the part after it the character
    // whose sprites are used: with "Fighter:a" the clip "idle_down" shows the sprite
    // "a_idle_down".
    void StartHero(const std::string& controller = "Fighter:a") {
        StartWith(WithAnimator(controller));
        hero = engine->Find("Hero")->GetComponent<Animator>();
    }
    // Reads what the animator last put on the renderer, without running a frame. An empty renderer
    // gives "(none)", so that a comparison fails with a readable name.
    std::string Shown() const {
        const Sprite* sprite = hero->Owner().GetComponent<SpriteRenderer>()->sprite;
        return sprite ? sprite->spriteName : "(none)";
    }

    // Belongs to the scene's Hero and is null until StartHero has run, so Shown needs StartHero
    // first.
    Animator* hero = nullptr;
};

TEST_F(AnimationTest, FramesAdvanceAtTheClipsRate) {
    // The cases lie on both sides of each change: Walk still shows its first picture after 5
    // frames and its second after 6. After 12 and 60 frames it has made one and five whole passes,
    // so the first picture is back.
    const struct {
        const char* state;
        int frames;  // frames run after entering the state
        const char* shown;
    } cases[] = {
        // walk_down: 2 frames at 10 fps, 6 engine frames each
        {"Walk", 0, "a_walk_down_0"},
        {"Walk", 5, "a_walk_down_0"},
        {"Walk", 6, "a_walk_down_1"},
        {"Walk", 11, "a_walk_down_1"},
        {"Walk", 12, "a_walk_down_0"},
        {"Walk", 60, "a_walk_down_0"},
        // the same clip at the state's own 20 fps
        {"Quick", 2, "a_walk_down_0"},
        {"Quick", 3, "a_walk_down_1"},
        {"Quick", 6, "a_walk_down_0"},
        // inline frames at 5 fps, 12 engine frames each, looping
        {"Dizzy", 11, "a_idle_left"},
        {"Dizzy", 12, "a_idle_up"},
        {"Dizzy", 36, "a_idle_left"},
    };
    StartHero();
    // Without it Dizzy would leave for Idle at once, since hp starts at 3 and passes "hp != 2".
    hero->SetBool("stunned", true);
    // Walk goes back to Idle only while both axes lie within 0.01 of zero, and -1 fails "moveY >
    // -0.01".
    hero->SetFloat("moveY", -1);  // keeps Walk walking
    for (const auto& c : cases) {
        // Play must start a state over even when it is the current one. The second Walk case runs
        // 6 frames; added to the one frame of the first case they would already show
        // a_walk_down_1.
        hero->Play(c.state);
        // For the Walk case with 6 this runs 7 frames, and the seventh shows the clip at 6/60 s,
        // where its second picture begins.
        Frames(c.frames + 1);  // the frame it was entered in shows the first frame too
        EXPECT_EQ(hero->StateName(), c.state);
        EXPECT_EQ(Shown(), c.shown) << c.state << " after " << c.frames << " frames";
    }
}

// Follows a trigger through its three fates: used up by the transition it causes, kept while the
// current state has no transition that tests it, and dropped by ResetTrigger.
TEST_F(AnimationTest, ATriggerStartsAOneShotClipThatReturnsWhenItHasPlayed) {
    StartHero();
    EXPECT_EQ(hero->StateName(), "Idle");
    EXPECT_EQ(Shown(), "a_idle_down") << "the first frame shows before any frame runs";
    hero->SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(hero->StateName(), "Attack");
    EXPECT_EQ(Shown(), "a_attack_0");
    // Counting the frame that entered the state, the last of these shows the clip at 17/60 s, and
    // 17 / 6 rounds down to picture 2.
    Frames(17);  // 3 frames at 10 fps: 18 engine frames in all
    EXPECT_EQ(Shown(), "a_attack_2");
    // Now the clip's 0.3 seconds are over and the "afterClip" transition fires.
    Frames(1);
    EXPECT_EQ(hero->StateName(), "Idle");
    Frames(5);
    EXPECT_EQ(hero->StateName(), "Idle") << "taking the transition used the trigger up";

    hero->SetTrigger("Attack");
    Frames(1);
    hero->SetTrigger("Attack");  // nothing tests it during the attack: it waits
    // The frame that ends the attack enters Idle but does not also take the waiting trigger; that
    // needs the frame after it.
    Frames(18);
    EXPECT_EQ(hero->StateName(), "Idle");
    Frames(1);
    EXPECT_EQ(hero->StateName(), "Attack") << "the waiting trigger is taken from Idle";
    // Plays the second attack to its end, so that the reset is tried in Idle, where a trigger
    // still set would start an attack in the next frame.
    Frames(18);
    hero->SetTrigger("Attack");
    hero->ResetTrigger("Attack");
    Frames(2);
    EXPECT_EQ(hero->StateName(), "Idle") << "a reset trigger is gone";
}

TEST_F(AnimationTest, AnyStateTransitionsComeFirstAndRestartOnlyOnATrigger) {
    StartHero();
    hero->SetTrigger("Attack");
    // The attack has 15 of its 18 frames left, so only Hit can end it in the next one.
    Frames(3);
    hero->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(hero->StateName(), "Dizzy") << "from any state, here Attack";
    // Has to be set before another frame runs, because Dizzy would go to Idle in that frame.
    hero->SetBool("stunned", true);
    Frames(10);
    EXPECT_NEAR(hero->StateTime(), 11 / 60.0, 1e-6) << "entered a frame before";
    // StateTime stands at 11/60 s here, so only a restart can bring it down to 1/60 s.
    hero->SetTrigger("Hit");
    Frames(1);
    EXPECT_NEAR(hero->StateTime(), 1 / 60.0, 1e-6) << "a trigger into the same state restarts it";

    // With stunned set, Dizzy's own transition is shut, which leaves the one from "*" as the way
    // to Down.
    hero->SetInt("hp", 0);
    Frames(1);
    EXPECT_EQ(hero->StateName(), "Down");
    // "hp < 1" holds in all 30 frames; if it restarted the state each time, StateTime would stay
    // at 1/60 s.
    Frames(30);
    EXPECT_EQ(hero->StateName(), "Down");
    EXPECT_NEAR(hero->StateTime(), 31 / 60.0, 1e-6) << "a condition alone does not restart it";

    // It takes exactly 2 here: below 1 the animator would fall back to Down, and any other value
    // would let Dizzy go, as stunned is cleared too.
    hero->SetInt("hp", 2);
    hero->SetBool("stunned", false);
    // Down has no transitions of its own, so the test moves on with Play instead of a condition.
    hero->Play("Dizzy");
    Frames(3);
    EXPECT_EQ(hero->StateName(), "Dizzy") << "hp != 2 holds it";
    // All conditions of a transition must hold together: "!stunned" was true already, and 3 makes
    // "hp != 2" true as well.
    hero->SetInt("hp", 3);
    Frames(1);
    EXPECT_EQ(hero->StateName(), "Idle");
}

TEST_F(AnimationTest, FourDirectionsOfWalkAndIdleFromTheMoveParameters) {
    // moveX and moveY choose between Idle and Walk, lastMoveX and lastMoveY choose the facing. The
    // row with moveX 0.005 therefore stands still and faces right because of its lastMoveX of 1.
    const struct {
        float moveX, moveY, lastMoveX, lastMoveY;
        const char* state;
        const char* shown;
    } cases[] = {
        {0, 0, 0, -1, "Idle", "mira_idle_down"},      {0, 0, -1, 0, "Idle", "mira_idle_left"},
        {0, 0, 1, 0, "Idle", "mira_idle_right"},      {0, 0, 0, 1, "Idle", "mira_idle_up"},
        {0, -1, 0, -1, "Walk", "mira_walk_down_0"},   {-1, 0, -1, 0, "Walk", "mira_walk_left_0"},
        {1, 0, 1, 0, "Walk", "mira_walk_right_0"},    {0, 1, 0, 1, "Walk", "mira_walk_up_0"},
        {-1, 1, -1, 1, "Walk", "mira_walk_left_0"},    // a tie faces sideways
        {0.3f, 1, 0.3f, 1, "Walk", "mira_walk_up_0"},  // the longer axis
        {0.005f, 0, 1, 0, "Idle", "mira_idle_right"},  // too small to walk
    };
    StartHero("Walker:mira");
    EXPECT_EQ(Shown(), "mira_idle_down") << "lastMoveY starts at -1";
    for (const auto& c : cases) {
        // Each row starts from Idle, so that a walking row enters Walk in its single frame and
        // shows picture 0. Walking on from the row before would carry that row's clip time along.
        hero->Play("Idle");
        hero->SetFloat("moveX", c.moveX);
        hero->SetFloat("moveY", c.moveY);
        hero->SetFloat("lastMoveX", c.lastMoveX);
        hero->SetFloat("lastMoveY", c.lastMoveY);
        Frames(1);
        EXPECT_EQ(hero->StateName(), c.state) << c.moveX << ", " << c.moveY;
        EXPECT_EQ(Shown(), c.shown) << c.moveX << ", " << c.moveY;
    }
    // The facing kept here is the one the table's last row left, right. A row added after it
    // changes the sprite expected below.
    hero->SetFloat("moveX", 0);
    hero->SetFloat("moveY", 0);
    hero->SetFloat("lastMoveX", 0);
    hero->SetFloat("lastMoveY", 0);
    Frames(1);
    EXPECT_EQ(Shown(), "mira_idle_right") << "no direction at all keeps the facing";
    // A parameter name the controller lacks only logs a warning and changes nothing, so this check
    // shows that all four names exist in Walker.
    EXPECT_EQ(log.Count(Log::Level::Warning), 0u) << Faults();
}

// Takes the characters from the atlas's own sprite names, so one added to the art is checked
// without a change here.
TEST_F(AnimationTest, EveryCharacterOfTheSampleAtlasesHasItsControllers) {
    const struct {
        const char* controller;
        const char* atlas;
        std::string marker;  // the sprite every character of the atlas has
        // Makes the test fail when the marker matches too few sprites, since a loop that finds
        // none would check nothing.
        size_t atLeast;
    } cases[] = {
        {"Walker", "characters", "_idle_down", 4},
        {"Battler", "battle", "_battle_idle_0", 6},
    };
    Start();
    for (const auto& c : cases) {
        std::string error;
        const Atlas* atlas = Atlas::Find(engine->Content(), c.atlas, error);
        // Ends the test here, because the loop below reads the atlas through this pointer.
        ASSERT_NE(atlas, nullptr) << error;
        size_t found = 0;
        for (const Sprite& sprite : atlas->sprites) {
            const std::string& name = sprite.spriteName;
            // Passes over sprites that do not end in the marker, and over one named exactly like
            // it, which would leave no character name.
            if (name.size() <= c.marker.size() ||
                name.compare(name.size() - c.marker.size(), c.marker.size(), c.marker) != 0)
                continue;
            // "mira_idle_down" has 14 characters and "_idle_down" has 10, so the first 4 remain
            // and give "Walker:mira".
            std::string controller =
                std::string(c.controller) + ":" + name.substr(0, name.size() - c.marker.size());
            // A failure here does not stop the loop, so one run reports all the characters whose
            // controller cannot be loaded.
            EXPECT_NE(engine->Content().Asset("animator", controller, error), nullptr) << error;
            ++found;
        }
        EXPECT_GE(found, c.atLeast) << c.controller;
    }
}

TEST_F(AnimationTest, TheBattlerControllerAnswersTheBattleTriggers) {
    StartHero("Battler:mira");
    // Turns a clip's length into engine frames. The clip must exist, as the result of Find is used
    // directly.
    auto frames = [](const char* clip) {
        // Rounded, because the product may fall just short of a whole number and the cast alone
        // would then drop a frame: 3 pictures at 10 fps have to give 18.
        return int(std::lround(Assets::Find<AnimationClip>(clip)->Duration() * 60));
    };
    // Read from the clips, so the steps below follow the art when a clip's length changes.
    const int attack = frames("battle#mira_attack"), hurt = frames("battle#mira_hurt");
    EXPECT_EQ(Shown(), "mira_battle_idle_0");
    // The steps run on from one another, so their order matters. The second Take_Damage comes
    // after 6 frames of Hurt; the hurt - 1 frames that follow still find Hurt only because the
    // clip began again, and one frame more brings Idle. The last two steps show Battle_idle
    // cutting a hurt clip short.
    const struct {
        const char* trigger;  // "" runs frames without one
        int frames;
        const char* state;
        const char* shown;  // "" when it does not matter
    } steps[] = {
        {"Attack", 1, "Attack", "mira_attack_0"},
        {"", attack - 1, "Attack", ""},
        {"", 1, "Idle", "mira_battle_idle_0"},
        {"Take_Damage", 1, "Hurt", "mira_hurt_0"},
        {"", 5, "Hurt", ""},
        {"Take_Damage", 1, "Hurt", "mira_hurt_0"},  // hit again: the hurt clip starts over
        {"", hurt - 1, "Hurt", ""},
        {"", 1, "Idle", ""},
        {"Defeated", 1, "Defeated", "mira_defeated_0"},
        {"", 120, "Defeated", "mira_defeated_0"},
        {"Battle_idle", 1, "Idle", "mira_battle_idle_0"},
        {"Take_Damage", 1, "Hurt", ""},
        {"Battle_idle", 1, "Idle", "mira_battle_idle_0"},
    };
    for (const auto& step : steps) {
        if (*step.trigger) hero->SetTrigger(step.trigger);
        Frames(step.frames);
        EXPECT_EQ(hero->StateName(), step.state) << step.trigger << " +" << step.frames;
        if (*step.shown) {
            EXPECT_EQ(Shown(), step.shown) << step.trigger << " +" << step.frames;
        }
    }
}

TEST_F(AnimationTest, AControllerReplacedAtRunTimeKeepsSharedParameters) {
    StartHero("Walker:mira");
    // Facing and movement are set away from their starting values, so that the checks after the
    // swap can tell kept parameters from reset ones.
    hero->SetFloat("lastMoveX", -1);
    hero->SetFloat("lastMoveY", 0);
    hero->SetFloat("moveX", -1);
    Frames(4);
    EXPECT_EQ(hero->StateName(), "Walk");
    const auto* tobin = Assets::Find<AnimatorController>("Walker:tobin");
    ASSERT_NE(tobin, nullptr) << Faults();
    hero->SetController(tobin);
    EXPECT_EQ(hero->Controller(), tobin);
    // No frame has run since the swap: SetController itself enters the start state and shows its
    // sprite, with the facing taken from the kept lastMoveX of -1.
    EXPECT_EQ(hero->StateName(), "Idle") << "the new controller starts over";
    EXPECT_EQ(Shown(), "tobin_idle_left") << "facing the same way";
    // moveX is still -1 too, so the first frame already leads from Idle to Walk.
    Frames(1);
    EXPECT_EQ(Shown(), "tobin_walk_left_0");
    // Read through reflection, the controller comes out as its asset name, the same string a scene
    // file gives for the field.
    const FieldInfo* field = ComponentClasses::Find("Animator")->FindField("controller");
    EXPECT_EQ(field->get(hero), Value("Walker:tobin"));

    // Written while the engine is running; the Find below loads it by name all the same.
    content.Write("animations/Stand.json", R"({"atlas": "test", "parameters": [
        {"name": "lastMoveX", "type": "float"}, {"name": "lastMoveY", "type": "float"},
        {"name": "hp", "type": "int", "default": 3}],
        "states": [{"name": "Stand", "direction": ["lastMoveX", "lastMoveY"], "clips":
          {"down": "idle_down", "left": "idle_left", "right": "idle_right", "up": "idle_up"}}]})");
    hero->SetController(Assets::Find<AnimatorController>("Stand:b"));
    EXPECT_EQ(Shown(), "b_idle_left") << "another file and atlas, the same parameter names";
    EXPECT_EQ(hero->GetInt("hp"), 3) << "a parameter new to it starts at its default";
    // Clearing the controller leaves no current state, hence the empty name, and the frame after
    // it shows that the animator still runs without one.
    hero->SetController(nullptr);
    EXPECT_EQ(hero->StateName(), "");
    Frames(1);
    EXPECT_EQ(Shown(), "b_idle_left") << "without a controller the sprite stays";
}

TEST_F(AnimationTest, UnknownParametersAndStatesWarnOnceAndChangeNothing) {
    StartHero();
    // Nine calls give two warnings: setting and getting "speed" share one, and using the float
    // moveX as a trigger gives the other.
    for (int i = 0; i < 3; ++i) {
        hero->SetFloat("speed", 2);
        hero->SetTrigger("moveX");
        EXPECT_EQ(hero->GetFloat("speed"), 0);
    }
    // Counted at this point because the faulty calls further down log warnings of their own.
    EXPECT_EQ(log.Count(Log::Level::Warning), 2u) << Faults();
    EXPECT_TRUE(log.Contains("animator \"Fighter:a\" has no parameter \"speed\""));
    EXPECT_TRUE(
        log.Contains("parameter \"moveX\" of animator \"Fighter:a\" is a float, not a trigger"));
    // The refused SetTrigger did not write to the float.
    EXPECT_EQ(hero->GetFloat("moveX"), 0);
    hero->Play("Fly");
    EXPECT_TRUE(log.Contains("cannot play state \"Fly\""));
    EXPECT_EQ(hero->StateName(), "Idle");

    hero->SetController(nullptr);
    hero->SetFloat("moveX", 1);
    EXPECT_TRUE(log.Contains("has no controller"));
    Frames(1);
}

TEST_F(AnimationTest, ControllerFaultsNameTheFileThePlaceAndWhatWasExpected) {
    // Makes a faulty copy of the Fighter controller by replacing the first occurrence of `from`,
    // which must be in the text. So "type": "trigger"} hits Attack, parameter 6, and not Hit. The
    // case of facing by a trigger matches across a line break to reach Idle instead of Walk, so it
    // depends on the indentation of kFighter.
    auto fighterWith = [](const std::string& from, const std::string& to) {
        std::string text = kFighter;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // The numbers in the expected places count entries of kFighter from 0, so reordering its
    // states, parameters or transitions changes them. The case without a file must stay first, as
    // its message spells out Bad0. The malformed text is 10 characters long, which puts its fault
    // at column 11, just past the end.
    const struct {
        const char* what;
        std::string file;      // written as animations/Bad<n>.json, "" for none
        std::string suffix;    // after "Bad<n>" in the asset's name
        std::string expected;  // after "<file>: ", or the whole message when there is no file
    } cases[] = {
        {"no file", "", "", "unknown animator \"Bad0\": there is no animations/Bad0.json"},
        {"malformed", "{\"atlas\": ", "", "line 1, column 11: malformed JSON"},
        {"unknown atlas", fighterWith("\"atlas\": \"test\"", "\"atlas\": \"ghost\""), "",
         "/atlas: atlas \"ghost\" is missing or broken: there is no art/ghost.atlas.json"},
        {"missing clip of one character", kFighter, ":zed",
         "/states/0/clips/down: atlas " + SourceDir() +
             "/tests/data/render/art/test.atlas.json has no animation or sprite \"zed_walk_down\""},
        {"unknown entry", fighterWith("\"fps\": 20", "\"speed\": 20"), ":a",
         "/states/3/speed: unknown entry \"speed\" (name, clip, clips, frames, fps, loop, "
         "direction)"},
        {"two clip sources",
         fighterWith("\"clip\": \"attack\"", "\"clip\": \"attack\", \"frames\": []"), ":a",
         "/states/2: expected exactly one of \"clip\", \"clips\" (by facing) and \"frames\""},
        {"missing facing", fighterWith("\"down\": \"idle_down\", ", ""), ":a",
         "/states/1/clips: expected an entry \"down\" (string)"},
        {"facing by a trigger",
         fighterWith("[\"lastMoveX\", \"lastMoveY\"],\n     \"clips\": {\"down\": \"idle",
                     "[\"lastMoveX\", \"Hit\"],\n     \"clips\": {\"down\": \"idle"),
         ":a",
         "/states/1/direction/1: \"Hit\" is a trigger parameter; a facing needs float or int"},
        {"frames without a rate", fighterWith(", \"fps\": 5", ""), ":a",
         "/states/4: expected an entry \"fps\" (float)"},
        {"unknown type", fighterWith("\"type\": \"int\"", "\"type\": \"number\""), ":a",
         "/parameters/4/type: expected float, int, bool or trigger, got \"number\""},
        {"a second parameter", fighterWith("\"name\": \"moveY\"", "\"name\": \"moveX\""), ":a",
         "/parameters/1/name: a second parameter named \"moveX\""},
        {"unknown start", fighterWith("\"start\": \"Idle\"", "\"start\": \"Rest\""), ":a",
         "/start: unknown state \"Rest\" (Walk, Idle, Attack, Quick, Dizzy, Down)"},
        {"unknown target", fighterWith("\"to\": \"Down\"", "\"to\": \"Run\""), ":a",
         "/transitions/0/to: unknown state \"Run\""},
        {"unknown parameter", fighterWith("\"hp < 1\"", "\"health < 1\""), ":a",
         "/transitions/0/when/0: unknown parameter \"health\" (moveX, moveY, lastMoveX"},
        {"broken condition", fighterWith("\"hp < 1\"", "\"hp <\""), ":a",
         "/transitions/0/when/0: expected \"<trigger or bool>\", \"!<bool>\" or \"<parameter> "
         "<op> <number>\", got \"hp <\""},
        {"not a number", fighterWith("\"hp < 1\"", "\"hp < one\""), ":a",
         "/transitions/0/when/0: expected a number after \"<\", got \"one\""},
        {"a float alone", fighterWith("\"hp < 1\"", "\"moveX\""), ":a",
         "/transitions/0/when/0: \"moveX\" is a float parameter: compare it, as in \"moveX > "
         "0.5\""},
        {"a float compared equal", fighterWith("\"hp < 1\"", "\"moveX == 1\""), ":a",
         "/transitions/0/when/0: \"moveX\" is a float parameter: compare it with > or <"},
        {"a trigger compared", fighterWith("\"hp < 1\"", "\"Hit > 0\""), ":a",
         "/transitions/0/when/0: \"Hit\" is a trigger parameter: name it alone"},
        {"a trigger negated", fighterWith("\"hp < 1\"", "\"!Hit\""), ":a",
         "/transitions/0/when/0: \"Hit\" is a trigger parameter: a trigger cannot be negated"},
        {"any state without a condition",
         fighterWith("\"when\": [\"hp < 1\"]", "\"afterClip\": true"), ":a",
         "/transitions/0: a transition from any state (\"*\") needs a condition"},
        {"a trigger default",
         fighterWith("\"type\": \"trigger\"}", "\"type\": \"trigger\", \"default\": 1}"), ":a",
         "/parameters/6/default: a trigger starts unset and has no default"},
    };
    // Each file carries its case's index, so the cases cannot pick up one another's controllers.
    for (size_t i = 0; i < std::size(cases); ++i)
        if (!cases[i].file.empty())
            content.Write("animations/Bad" + std::to_string(i) + ".json", cases[i].file);
    Start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = "Bad" + std::to_string(i) + cases[i].suffix;
        // New for each case, so a fault of an earlier one cannot satisfy a later one.
        std::vector<std::string> faults;
        // The scene itself is sound; what fails is the lookup of the controller named in it, and
        // the loader reports that in `faults`.
        SceneLoader(*engine).LoadSceneText(WithAnimator(name), "Scene.json", faults);
        std::string expected =
            cases[i].file.empty() ? cases[i].expected
                                  : content.Path("animations/Bad" + std::to_string(i) + ".json: ") +
                                        cases[i].expected;
        // One fault must both begin with the place in the scene and contain the expected text.
        // Because containing is enough, an expected text may stop early, as the list of parameters
        // after "health" does.
        bool found = false;
        for (const std::string& fault : faults)
            found = found || (fault.find("Scene.json: /objects/0/components/1/controller: unknown "
                                         "animator \"" +
                                         name + "\"") == 0 &&
                              fault.find(expected) != std::string::npos);
        EXPECT_TRUE(found) << cases[i].what << ": expected \"" << expected << "\" among:\n"
                           << ::testing::PrintToString(faults);
    }
}

}  // namespace rpg::test
