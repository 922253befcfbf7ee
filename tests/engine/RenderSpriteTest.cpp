/*
 * Checks how sprites and animation clips come out of atlas JSON and how a SpriteRenderer refers to
 * them by a name of the form "<atlas>#<name>". A sound atlas from the test data serves the
 * lookups, sizes and frame times, while broken scenes and atlases must be refused with the place
 * and the reason. The last test follows a sprite through a hook call, a template copy and the way
 * back from pointer to name. Tests that need files of their own write them before they start the
 * engine.
 */
#include <gtest/gtest.h>

#include "engine/SceneLoader.h"
#include "platform/Objects.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

namespace {

// One broken input and a part of the message it must cause; `json` is a scene in one test and an
// atlas in the other.
struct FaultCase {
    const char* what;
    std::string json;
    std::string expected;  // one fault must contain this (atlases: after "<file>: ")
};

// `entries` lands inside the component's object, right after its class, so it must be one or more
// "key": value pairs without braces. The renderer is the first component of the first object,
// hence the /objects/0/components/0 in the expected faults.
std::string RendererWith(const std::string& entries) {
    return R"({"objects": [{"name": "A", "components": [{"class": "SpriteRenderer", )" + entries +
           "}]}]}";
}

// The head of the atlas is valid, a 32x16 image at 16 pixels per unit, so that a fault can come
// only from the lists passed in.
std::string AtlasWith(const std::string& sprites, const std::string& animations = "[]") {
    return R"({"image": "x.png", "width": 32, "height": 16, "pixelsPerUnit": 16, "sprites": )" +
           sprites + R"(, "animations": )" + animations + "}";
}

// Valid by itself, as 16x16 at 0, 0 fits the 32x16 image. The cases use it where the fault lies
// elsewhere, such as in an animation, or list it twice to get a repeated name.
const char* const kSprite = R"({"name": "s", "x": 0, "y": 0, "w": 16, "h": 16, "pivotX": 0.5,
                                "pivotY": 0})";

}  // namespace

class RenderSpriteTest : public EngineFixture {
  protected:
    RenderSpriteTest() { assetDirs = {SourceDir() + "/tests/data/render"}; }

    // One line that contains the text is enough; other faults may stand beside it.
    static bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(RenderSpriteTest, SpritesAndClipsCarryTheirAtlasRecords) {
    Start();
    const Sprite* wide = Assets::Find<Sprite>("test#wide");
    ASSERT_NE(wide, nullptr) << Faults();
    EXPECT_EQ(wide->name, "test#wide");
    EXPECT_EQ(wide->atlas, "test");
    EXPECT_EQ(wide->spriteName, "wide");
    EXPECT_EQ(wide->image, SourceDir() + "/tests/data/render/art/test.png");
    // Position first, then size: x 16, y 0, 32 wide and 16 high. At 32 pixels per unit that gives
    // the size of 1 by 0.5 expected below, where the atlas's 16 would give 2 by 1.
    EXPECT_EQ(wide->rect, (PixelRect{16, 0, 32, 16}));
    EXPECT_EQ(wide->pivot, (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(wide->pixelsPerUnit, 32) << "a sprite's own pixels per unit win";
    EXPECT_EQ(wide->Size(), (Vec2{1, 0.5f}));
    EXPECT_EQ(Assets::Find<Sprite>("test#block")->Size(), (Vec2{1, 1})) << "the atlas's 16";

    const AnimationClip* attack = Assets::Find<AnimationClip>("test#a_attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->frames.size(), 3u);
    // Frames point at the very records that Assets::Find gives, so comparing addresses is enough.
    EXPECT_EQ(attack->frames[1], Assets::Find<Sprite>("test#a_attack_1"));
    // Three frames at 10 per second.
    EXPECT_FLOAT_EQ(attack->Duration(), 0.3f);
    const AnimationClip* still = Assets::Find<AnimationClip>("test#block");
    ASSERT_NE(still, nullptr) << "a sprite plays as a still clip";
    EXPECT_EQ(still->frames, std::vector<const Sprite*>{Assets::Find<Sprite>("test#block")});

    const AnimationClip* walk = Assets::Find<AnimationClip>("test#a_walk_down");  // 2 at 10 fps
    // Walk loops and attack does not: at 0.2 s walk would be at frame 2 of 2 and wraps to 0, while
    // attack at 9 s stays on its last frame, 2. A time before the start gives frame 0. The float 6
    // / 60.0f is not quite the double 0.1, yet both must land on frame 1.
    const struct {
        const AnimationClip* clip;
        double seconds;
        size_t frame;
    } frames[] = {{walk, 0, 0},   {walk, 0.099, 0}, {walk, 0.1, 1},    {walk, 6 / 60.0f, 1},
                  {walk, 0.2, 0}, {walk, -1, 0},    {attack, 0.25, 2}, {attack, 9.0, 2}};
    for (const auto& c : frames)
        EXPECT_EQ(c.clip->FrameIndexAt(c.seconds), c.frame) << c.clip->name << " at " << c.seconds;
}

TEST_F(RenderSpriteTest, SpriteFieldFaultsNameTheFieldAndTheReason) {
    // The paths count from 0, so the hook case, whose Recorder is the second component, is
    // reported under components/1 and its first onStart entry.
    const FaultCase cases[] = {
        {"missing atlas", RendererWith(R"("sprite": "nope#x")"),
         "Bad.json: /objects/0/components/0/sprite: unknown sprite \"nope#x\": there is no "
         "art/nope.atlas.json in the content folder or the generated assets"},
        {"missing sprite", RendererWith(R"("sprite": "test#ghost")"),
         "/objects/0/components/0/sprite: unknown sprite \"test#ghost\": atlas " + SourceDir() +
             "/tests/data/render/art/test.atlas.json has no sprite \"ghost\""},
        {"no atlas in the name", RendererWith(R"("sprite": "block")"),
         "/sprite: unknown sprite \"block\": expected \"<atlas>#<name>\""},
        {"not a name", RendererWith(R"("sprite": 3)"),
         "/sprite: expected a sprite name, got int 3"},
        {"unknown sorting layer", RendererWith(R"("sortingLayer": "Sky")"),
         "/objects/0/components/0/sortingLayer: expected sorting layer (one of Default, "
         "Background, Player, Foreground), got string \"Sky\""},
        {"hook argument", R"({"objects": [{"name": "A", "components": [{"class": "SpriteRenderer"},
             {"class": "Recorder", "onStart": [{"target": "A", "component": "SpriteRenderer",
              "operation": "SetSprite", "argument": "test#ghost"}]}]}]})",
         "/objects/0/components/1/onStart/0/argument: unknown sprite \"test#ghost\""},
    };
    Start();
    for (const FaultCase& bad : cases) {
        std::vector<std::string> faults;
        // One bad field is enough for the loader to give back nothing for the whole scene, even
        // when the rest of it is sound.
        EXPECT_TRUE(SceneLoader(*engine).LoadSceneText(bad.json, "Bad.json", faults).empty())
            << bad.what;
        EXPECT_TRUE(AnyContains(faults, bad.expected))
            << bad.what << ": expected \"" << bad.expected << "\" among:\n"
            << ::testing::PrintToString(faults);
    }
}

TEST_F(RenderSpriteTest, BrokenAtlasesAreRefusedWithTheFileAndThePlace) {
    // Most cases break one thing in an otherwise valid atlas. In the one outside the image, x 24
    // plus a width of 16 ends at 40, past the image's 32.
    const FaultCase cases[] = {
        {"malformed", "{", "line 1, column 2: malformed JSON"},
        {"not a record", "[]", "/: expected an atlas record, got list of 0"},
        {"no size", R"({"image": "x.png", "sprites": []})", "/: expected an entry \"width\" (int)"},
        {"zero size", R"({"image": "x.png", "width": 0, "height": 16, "pixelsPerUnit": 16,
                          "sprites": []})",
         "/width: expected a whole number above 0, got 0"},
        {"unknown entry", AtlasWith(R"([{"name": "s", "x": 0, "y": 0, "w": 16, "h": 16,
                                         "pivotX": 0, "pivotY": 0, "colour": 1}])"),
         "/sprites/0/colour: unknown entry \"colour\" (name, x, y, w, h, pivotX, pivotY, "
         "pixelsPerUnit)"},
        {"missing entry", AtlasWith(R"([{"name": "s", "x": 0, "y": 0, "w": 16, "pivotX": 0,
                                         "pivotY": 0}])"),
         "/sprites/0: expected an entry \"h\" (int)"},
        {"wrong type", AtlasWith(R"([{"name": "s", "x": 0, "y": 0, "w": "16", "h": 16,
                                      "pivotX": 0, "pivotY": 0}])"),
         "/sprites/0/w: expected int, got string \"16\""},
        {"outside the image", AtlasWith(R"([{"name": "s", "x": 24, "y": 0, "w": 16, "h": 16,
                                             "pivotX": 0, "pivotY": 0}])"),
         "/sprites/0: sprite \"s\" (24, 0, 16x16) lies outside the 32x16 image"},
        {"a second sprite", AtlasWith("[" + std::string(kSprite) + ", " + kSprite + "]"),
         "/sprites/1: a second sprite named \"s\""},
        {"unknown frame",
         AtlasWith("[" + std::string(kSprite) + "]",
                   R"([{"name": "a", "frames": ["s", "t"], "fps": 8,
                                         "loop": true}])"),
         "/animations/0/frames/1: no sprite \"t\" in this atlas"},
        {"no rate",
         AtlasWith("[" + std::string(kSprite) + "]",
                   R"([{"name": "a", "frames": ["s"], "fps": 0, "loop": true}])"),
         "/animations/0/fps: expected frames per second above 0, got 0"},
    };
    // Each case gets an atlas of its own, bad0, bad1 and so on, so that no broken file hides
    // another and the number in a message leads back to its case.
    for (size_t i = 0; i < std::size(cases); ++i)
        content.Write("art/bad" + std::to_string(i) + ".atlas.json", cases[i].json);
    Start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string error;
        std::string atlas = "bad" + std::to_string(i);
        // An atlas is refused as a whole: asking for "s" fails even where that sprite is valid and
        // only an animation is at fault.
        EXPECT_EQ(engine->Content().Asset("sprite", atlas + "#s", error), nullptr) << cases[i].what;
        std::string expected = content.Path("art/" + atlas + ".atlas.json: ") + cases[i].expected;
        EXPECT_NE(error.find(expected), std::string::npos)
            << cases[i].what << ": expected \"" << expected << "\" in:\n"
            << error;
    }
}

// The same field is filled in two ways, by a hook's argument and by copying a template, and both
// must end at the shared record that Assets::Find gives.
TEST_F(RenderSpriteTest, SpriteFieldsSurviveCopiesHookCallsAndGiveTheirNameBack) {
    content.Write("templates/Crate.json", R"({"name": "Crate",
        "components": [{"class": "SpriteRenderer", "sprite": "test#block"}]})");
    StartWith(R"({"objects": [{"name": "Lid", "components": [{"class": "SpriteRenderer"},
        {"class": "Recorder", "onStart": [{"target": "Lid", "component": "SpriteRenderer",
         "operation": "SetSprite", "argument": "test#wide"}]}]}]})");
    auto* lid = engine->Find("Lid")->GetComponent<SpriteRenderer>();
    // The hook belongs to onStart, so the field stays empty until the first frame has run.
    EXPECT_EQ(lid->sprite, nullptr);
    Frames(1);
    EXPECT_EQ(lid->sprite, Assets::Find<Sprite>("test#wide")) << "a hook's sprite argument";

    SceneObject* crate = Objects::Create(*Objects::Template("Crate"), {2, 3});
    ASSERT_NE(crate, nullptr);
    auto* copied = crate->GetComponent<SpriteRenderer>();
    EXPECT_EQ(copied->sprite, Assets::Find<Sprite>("test#block")) << Faults();
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Faults();

    // Reading through the field's record turns the pointer back into the "<atlas>#<name>" text
    // that the JSON uses; an empty pointer gives a null value and not an empty name.
    const FieldInfo* field = ComponentClasses::Find("SpriteRenderer")->FindField("sprite");
    EXPECT_EQ(field->get(copied), Value("test#block"));
    copied->sprite = nullptr;
    EXPECT_TRUE(field->get(copied).IsNull());
}

}  // namespace rpg::test
