/*
 * Checks the screen commands that canvases and their widgets produce. A test builds objects below
 * the fixture's canvas, runs a frame and reads the screen list, either as short strings from Drawn
 * or as the single command from OnlyCommand. Both helpers run the frame themselves, so a change
 * must be made before the call, and a second call without a change shows whether a kept drawing
 * still gives the same commands. The last test instead loads faulty scene text and searches the
 * reported faults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/SceneLoader.h"
#include "engine/widgets/WidgetSystem.h"
#include "platform/Font.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/ValueBar.h"
#include "tests/engine/WidgetTestFixture.h"

namespace rpg::test {

namespace {

// "image 3" (an image or rectangle by its red channel in tenths), "text Play", "clip", "pop".
std::string Describe(const ScreenList& list, const ScreenCommand& command) {
    // Red is rounded, not cut, so a tenth that float arithmetic leaves slightly low still gives
    // the digit that was passed to Shade.
    switch (command.kind) {
        case ScreenCommand::Kind::Text:
            return "text " + std::string(list.TextOf(command));
        case ScreenCommand::Kind::PushClip:
            return "clip";
        case ScreenCommand::Kind::PopClip:
            return "pop";
        default:
            return "image " + std::to_string(int(std::lround(command.color.r * 10)));
    }
}

}  // namespace

class WidgetDrawTest : public WidgetFixture {
  protected:
    // The three sprites fill the 64 x 16 sheet side by side, and a sprite is looked up by atlas
    // name, # and sprite name, as in "ui#frame". The font file is empty because the tests compare
    // the font's name, not its glyphs.
    WidgetDrawTest() {
        content.Write("art/ui.atlas.json", R"({"image": "ui.png", "width": 64, "height": 16,
            "pixelsPerUnit": 16, "sprites": [
            {"name": "frame", "x": 0, "y": 0, "w": 16, "h": 16, "pivotX": 0.5, "pivotY": 0.5},
            {"name": "wide", "x": 16, "y": 0, "w": 32, "h": 16, "pivotX": 0.5, "pivotY": 0.5},
            {"name": "lit", "x": 48, "y": 0, "w": 16, "h": 16, "pivotX": 0.5, "pivotY": 0.5}]})");
        content.Write("fonts/Pixel.ttf", "");
    }

    std::vector<std::string> Drawn() {
        Frames(1);
        std::vector<std::string> drawn;
        for (const ScreenCommand& command : Screen().Commands())
            drawn.push_back(Describe(Screen(), command));
        return drawn;
    }
    // Without a sprite the image is drawn as a plain rectangle. Only red varies: 3 tenths gives
    // the colour 0.3, 1, 1, 1, which Describe turns into "image 3".
    static Image* Shade(SceneObject* object, int tenths) {
        auto* image = object->AddComponent<Image>();
        image->color = {float(tenths) / 10, 1, 1, 1};
        return image;
    }
    static Text* Label(SceneObject* object, const std::string& text) {
        auto* label = object->AddComponent<Text>();
        label->text = text;
        return label;
    }
    // Returns a reference into the screen list, to be read before another frame runs. A wrong
    // count records a failure but does not stop the test, so an empty list yields a default
    // command instead of an access past its end.
    const ScreenCommand& OnlyCommand() {
        Frames(1);
        EXPECT_EQ(Screen().Commands().size(), 1u);
        static const ScreenCommand none;
        return Screen().Commands().empty() ? none : Screen().Commands()[0];
    }
};

// An object's image comes before its text, then its children follow; among canvases the lower
// order is drawn first. The hidden object, the disabled image, the empty text and the text with
// zero alpha must add nothing to the list.
TEST_F(WidgetDrawTest, CommandsFollowTheHierarchyAndTheCanvasOrder) {
    SceneObject* panel = Box(canvas, "Panel", {0, 0, 600, 400});
    Shade(panel, 2);
    SceneObject* button = Box(panel, "Button", {10, 10, 200, 50});
    Label(button, "Play");  // added before the image, drawn after it
    Shade(button, 3);
    Label(Box(button, "Label", {0, 0, 100, 20}), "Label");
    SceneObject* hidden = Box(panel, "Hidden", {0, 0, 10, 10});
    Shade(hidden, 9);
    hidden->SetActive(false);
    Shade(Box(panel, "Off", {0, 0, 10, 10}), 8)->SetEnabled(false);
    Label(Box(panel, "Blank", {0, 0, 10, 10}), "");
    Label(Box(panel, "Invisible", {0, 0, 10, 10}), "unseen")->color.a = 0;

    SceneObject* above = Objects::CreateEmpty("Above");
    above->AddComponent<Canvas>()->order = 5;
    Label(above, "Top");
    SceneObject* below = Objects::CreateEmpty("Below");  // made last, drawn first
    below->AddComponent<Canvas>()->order = -1;
    Shade(below, 1);

    EXPECT_EQ(Drawn(), (std::vector<std::string>{"image 1", "image 2", "image 3", "text Play",
                                                 "text Label", "text Top"}));
    panel->SetActive(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"image 1", "text Top"}));
    // -2 is below the other canvas's -1, so the two swap places although no widget has changed.
    above->GetComponent<Canvas>()->order = -2;
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"text Top", "image 1"})) << "a new order";
    panel->SetActive(true);
    button->SetActive(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"text Top", "image 1", "image 2"}));
    below->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"text Top", "image 2"}));
}

TEST_F(WidgetDrawTest, TextCarriesItsStyleAndWrapsAtItsWidth) {
    Text* text = Label(Box(canvas, "Text", {40, 30, 300, 90}), "Two\nlines");
    text->font = Assets::Find<Font>("Pixel");
    ASSERT_NE(text->font, nullptr) << Faults();
    text->fontSize = 18;
    text->color = {1, 0.5f, 0, 0.5f};
    text->horizontalAlignment = HorizontalAlignment::Center;
    text->verticalAlignment = VerticalAlignment::Bottom;
    const ScreenCommand& command = OnlyCommand();
    EXPECT_EQ(Screen().TextOf(command), "Two\nlines");
    EXPECT_EQ(Screen().FontOf(command), "Pixel");
    EXPECT_EQ(command.rect, (Rect{40, 30, 300, 90}));
    EXPECT_EQ(command.fontSize, 18);
    EXPECT_EQ(command.color, (Color{1, 0.5f, 0, 0.5f}));
    EXPECT_EQ(command.horizontal, HorizontalAlignment::Center);
    EXPECT_EQ(command.vertical, VerticalAlignment::Bottom);
    EXPECT_EQ(command.wrapWidth, 300) << "wrapping text breaks at its rectangle's width";
    text->wrap = false;
    text->font = nullptr;
    EXPECT_EQ(OnlyCommand().wrapWidth, 0);
    EXPECT_EQ(Screen().FontOf(Screen().Commands()[0]), "") << "the default font";

    // Typed out: the first characters show, counted as characters rather than bytes, and each
    // one more is drawn anew; none shown draws nothing.
    text->text = "N\u00e9e ici";
    EXPECT_EQ(OnlyCommand().visibleLength, -1) << "the whole text";
    // visibleLength counts bytes while visibleCharacters counts characters: the accented letter
    // takes two bytes in UTF-8, so 3 characters end after byte 4 and 4 after byte 5. The string
    // itself stays whole, and only the length limits what shows.
    for (int characters : {3, 4}) {
        text->visibleCharacters = characters;
        EXPECT_EQ(OnlyCommand().visibleLength, characters + 1) << characters;
        EXPECT_EQ(Screen().TextOf(Screen().Commands()[0]), "N\u00e9e ici") << "laid out whole";
    }
    text->visibleCharacters = 0;
    EXPECT_TRUE(Drawn().empty());
}

// A canvas nothing changed in gives its last commands again; these must be the very ones a new
// drawing would give, whatever changed around them.
TEST_F(WidgetDrawTest, AnUnchangedCanvasGivesTheSameCommandsAndEachChangeShows) {
    SceneObject* panel = Box(canvas, "Panel", {10, 20, 200, 100});
    Image* image = Shade(panel, 3);
    Text* label = Label(Box(canvas, "Label", {10, 20, 200, 30}), "HP 40/40");
    SceneObject* later = Objects::CreateEmpty("Later");
    later->AddComponent<Canvas>()->order = 1;
    Label(Box(later, "Note", {0, 0, 100, 30}), "steady");
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"image 3", "text HP 40/40", "text steady"}));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"image 3", "text HP 40/40", "text steady"}))
        << "a frame without changes";

    // The steps build on one another: the longer text and the shade of 7 stay for the steps after
    // them.
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> drawn;
    } steps[] = {
        // The text before the kept canvas's grows: its strings lie further on.
        {"a longer text",
         [&] { label->text = "HP 12/40 and falling"; },
         {"image 3", "text HP 12/40 and falling", "text steady"}},
        {"a colour",
         [&] { image->color.r = 0.7f; },
         {"image 7", "text HP 12/40 and falling", "text steady"}},
        {"an inactive label", [&] { label->Owner().SetActive(false); }, {"image 7", "text steady"}},
        {"the label back",
         [&] { label->Owner().SetActive(true); },
         {"image 7", "text HP 12/40 and falling", "text steady"}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(Drawn(), step.drawn) << step.what;
        EXPECT_EQ(Drawn(), step.drawn) << step.what << ", a frame later";
    }

    // The strings of Drawn show neither size nor place, so these changes are read from the
    // command. Half of the width 200 leaves 100, and the move from x 10 to 30 must keep that
    // filled width.
    image->fillMethod = ImageFill::Horizontal;
    image->fillAmount = 0.5f;
    ASSERT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(Screen().Commands()[0].rect, (Rect{10, 20, 100, 100})) << "a fill";
    panel->GetComponent<RectLayout>()->offset.x = 30;
    ASSERT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(Screen().Commands()[0].rect, (Rect{30, 20, 100, 100})) << "a new place";
    label->fontSize = 30;
    ASSERT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(Screen().Commands()[1].fontSize, 30) << "a font size";
    // Equal values with other bits are drawn anew, so the commands are those of a drawing.
    image->color.g = -0.0f;
    image->color.g = 0.0f;
    // This frame keeps a drawing with +0. The two zeros compare equal with ==, so a check by value
    // would take the -0 set next for no change and give the old command again.
    Frames(1);
    image->color.g = -0.0f;
    ASSERT_EQ(Drawn().size(), 3u);
    EXPECT_TRUE(std::signbit(Screen().Commands()[0].color.g)) << "-0 after 0";
}

TEST_F(WidgetDrawTest, ImagesSliceFillAndKeepTheirAspect) {
    Image* image = Shade(Box(canvas, "Image", {100, 100, 200, 100}), 5);
    // A horizontal fill keeps the left part, 0.25 of 200 being 50; a vertical one keeps the lower
    // part, so half of 100 starts at y 150. None ignores the amount, and 2 counts as 1.
    const struct {
        ImageFill fill;
        float amount;
        Rect expected;  // without a sprite the rectangle itself shrinks
    } plain[] = {
        {ImageFill::None, 0.3f, {100, 100, 200, 100}},
        {ImageFill::Horizontal, 0.25f, {100, 100, 50, 100}},
        {ImageFill::Vertical, 0.5f, {100, 150, 200, 50}},
        {ImageFill::Horizontal, 2, {100, 100, 200, 100}},
    };
    for (const auto& c : plain) {
        image->fillMethod = c.fill;
        image->fillAmount = c.amount;
        const ScreenCommand& command = OnlyCommand();
        EXPECT_EQ(command.kind, ScreenCommand::Kind::Rectangle);
        EXPECT_EQ(command.rect, c.expected) << int(c.fill) << " " << c.amount;
    }
    // The loop leaves the fill method at Horizontal, so the amount applies; with None the whole
    // rectangle would be drawn.
    image->fillAmount = 0;
    EXPECT_EQ(Drawn(), std::vector<std::string>{}) << "an empty fill draws nothing";

    image->sprite = Assets::Find<Sprite>("ui#frame");
    ASSERT_NE(image->sprite, nullptr) << Faults();
    image->borders = {4, 3, 2, 1};
    image->fillMethod = ImageFill::Vertical;
    image->fillAmount = 0.4f;
    // Here the fill amount must reach the command along with the full rectangle: shrinking the
    // rectangle too would apply the 0.4 twice.
    const ScreenCommand& sliced = OnlyCommand();
    EXPECT_EQ(sliced.kind, ScreenCommand::Kind::Image);
    EXPECT_EQ(sliced.sprite, image->sprite);
    EXPECT_EQ(sliced.rect, (Rect{100, 100, 200, 100})) << "a sprite is cut by the backend";
    EXPECT_EQ(sliced.image.borders, (Borders{4, 3, 2, 1}));
    EXPECT_EQ(sliced.image.fill, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(sliced.image.fillAmount, 0.4f);

    image->sprite = Assets::Find<Sprite>("ui#wide");  // 32 x 16 in 200 x 100: fits exactly
    image->preserveAspect = true;
    // In the square, the width of 200 allows a 2:1 sprite a height of 100. Half of the 100 left
    // over goes above it, giving y 100 + 50 = 150.
    image->Owner().GetComponent<RectLayout>()->size = {200, 200};
    EXPECT_EQ(OnlyCommand().rect, (Rect{100, 150, 200, 100})) << "centred, proportions kept";
}

TEST_F(WidgetDrawTest, ValueBarsDriveTheirFill) {
    SceneObject* barObject = Box(canvas, "Bar", {0, 0, 100, 10});
    auto* bar = barObject->AddComponent<ValueBar>();
    Image* fill = Shade(Box(barObject, "Fill", {0, 0, 100, 10}), 5);
    fill->fillMethod = ImageFill::Horizontal;
    bar->fill = fill;
    // The share is (value - min) / (max - min), held within 0 and 1: 15 in 10..20 gives 5 / 10 =
    // 0.5. An empty range gives 0 rather than a division by zero, and so does a reversed one,
    // where the plain formula would give 0.5 for 15 in 20..10.
    const struct {
        float min, max, value, expected;
    } cases[] = {{0, 100, 50, 0.5f}, {0, 100, 150, 1}, {0, 100, -5, 0},    {10, 20, 15, 0.5f},
                 {0, 0, 0, 0},       {20, 10, 15, 0},  {0, 3, 1, 1 / 3.0f}};
    for (const auto& c : cases) {
        bar->minValue = c.min;
        bar->maxValue = c.max;
        bar->value = c.value;
        // The bar sets the image's fill amount during the frame, so the image must not be read
        // before it has run.
        Frames(1);
        EXPECT_FLOAT_EQ(fill->fillAmount, c.expected) << c.min << ".." << c.max << ": " << c.value;
        EXPECT_FLOAT_EQ(bar->Normalized(), c.expected);
    }

    // A bar works through the fill amount, which an image without a fill method ignores, so the
    // log has to tell why this bar stays full.
    SceneObject* other = Box(canvas, "Other", {0, 0, 100, 10});
    Image* full = Shade(other, 5);
    other->AddComponent<ValueBar>()->fill = full;
    Frames(1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "has no fill method and always shows full"));
}

TEST_F(WidgetDrawTest, ButtonStatesTintAndSwapTheImage) {
    Button* button = AddButton(canvas, "Button", {100, 100, 100, 40});
    Image* image = button->Owner().GetComponent<Image>();
    image->color = {0.5f, 1, 1, 1};
    image->sprite = Assets::Find<Sprite>("ui#frame");
    button->selectedColor = {1, 0.5f, 1, 1};
    button->pressedColor = {1, 1, 0.5f, 1};
    button->disabledColor = {1, 1, 1, 0.5f};
    button->selectedSprite = Assets::Find<Sprite>("ui#lit");
    const Sprite* frame = image->sprite;
    const Sprite* lit = button->selectedSprite;
    // The state's colour is multiplied into the image's own: 0.5, 1, 1, 1 times the selected 1,
    // 0.5, 1, 1 gives 0.5, 0.5, 1, 1. The product must not end up in the image, or green would
    // still be 0.5 in the pressed case that follows. Pressed wins over selected, in the colour and
    // in the sprite.
    const struct {
        const char* state;
        std::function<void()> enter;
        ButtonState expected;
        Color color;
        const Sprite* sprite;
    } cases[] = {
        {"normal", [] {}, ButtonState::Normal, {0.5f, 1, 1, 1}, frame},
        {"selected", [&] { button->Select(); }, ButtonState::Selected, {0.5f, 0.5f, 1, 1}, lit},
        {"pressed by a finger",
         [&] {
             // This point lies inside the button, which spans 100 to 200 across and 100 to 140
             // down.
             engine->Input().FingerDown(0, {150, 120});
         },
         ButtonState::Pressed,
         {0.5f, 1, 0.5f, 1},
         frame},
        {"pressed by submit while selected",
         [&] {
             button->Select();
             engine->Input().Devices().SetButton("Submit", true);
         },
         ButtonState::Pressed,
         {0.5f, 1, 0.5f, 1},
         frame},
        {"disabled",
         [&] { button->interactable = false; },
         ButtonState::Disabled,
         {0.5f, 1, 1, 0.5f},
         frame},
    };
    for (const auto& c : cases) {
        button->interactable = true;
        c.enter();
        const ScreenCommand& command = OnlyCommand();
        EXPECT_EQ(button->State(), c.expected) << c.state;
        EXPECT_EQ(command.color, c.color) << c.state;
        EXPECT_EQ(command.sprite, c.sprite) << c.state;
        // Undoes whichever input or selection the case used, then runs a frame so that the button
        // has taken in the release before the next case starts.
        engine->Input().FingerUp(0);
        engine->Input().Devices().SetButton("Submit", false);
        WidgetSystem::Of(*engine).SetSelected(nullptr);
        Frames(1);
    }
}

// A canvas whose tree stood still through a rebuild keeps its widgets and drawing; each change
// below a canvas, however it comes, is drawn in the frame it happens.
TEST_F(WidgetDrawTest, ARebuildKeepsTheCanvasesThatStoodStillAndSeesEveryChange) {
    Text* first = Label(Box(canvas, "First", {0, 0, 100, 30}), "one");
    SceneObject* second = Objects::CreateEmpty("Second");
    second->AddComponent<Canvas>()->order = 1;
    SceneObject* row = Box(second, "Row", {0, 40, 100, 30});
    Label(row, "two");
    SceneObject* third = nullptr;
    // The steps depend on their order, as later ones use the third canvas made by the second. The
    // moved text comes out last because it becomes that canvas's last child, and it goes when the
    // canvas is destroyed.
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> drawn;
    } steps[] = {
        {"both", [] {}, {"text one", "text two"}},
        {"a canvas more",
         [&] {
             third = Objects::CreateEmpty("Third");
             third->AddComponent<Canvas>()->order = 2;
             Label(Box(third, "Note", {0, 80, 100, 30}), "three");
         },
         {"text one", "text two", "text three"}},
        {"a widget switched off", [&] { first->SetEnabled(false); }, {"text two", "text three"}},
        {"and on", [&] { first->SetEnabled(true); }, {"text one", "text two", "text three"}},
        {"a widget added",
         [&] { Shade(row, 5); },
         {"text one", "image 5", "text two", "text three"}},
        {"a text moved to another canvas",
         [&] { first->Owner().SetParent(third, false); },
         {"image 5", "text two", "text three", "text one"}},
        {"a canvas gone (at the end of its frame)",
         [&] {
             // The object goes only at the end of a frame, so one has to pass before Drawn runs
             // the frame that is compared.
             Objects::Destroy(third);
             Frames(1);
         },
         {"image 5", "text two"}},
        {"a row placed anew",
         [&] { row->GetComponent<RectLayout>()->offset.y = -60; },
         {"image 5", "text two"}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(Drawn(), step.drawn) << step.what;
        EXPECT_EQ(Drawn(), step.drawn) << step.what << ", a frame later";
    }
    // The strings hold no place, so the last step is checked by rectangle: the offset's y points
    // up, and -60 from the top edge puts the row at y 60 instead of 40.
    EXPECT_EQ(row->GetComponent<Text>()->ScreenRect(), (Rect{0, 60, 100, 30}))
        << "a kept canvas is laid out";
}

// A kept drawing of a steady canvas holds a button's image only while its button would shade it
// alike: each change of state or of the state's looks shows at once and stays.
TEST_F(WidgetDrawTest, AButtonImageInAKeptDrawingFollowsItsButton) {
    Button* button = AddButton(canvas, "Button", {100, 100, 100, 40});
    Image* image = button->Owner().GetComponent<Image>();
    image->sprite = Assets::Find<Sprite>("ui#frame");
    const Sprite* frame = image->sprite;
    const Sprite* lit = Assets::Find<Sprite>("ui#lit");
    const Sprite* wide = Assets::Find<Sprite>("ui#wide");
    // The steps change only the button, so watching the image alone would leave an outdated
    // command. Three of them in a row stay selected and edit just the tint or sprite, so comparing
    // states is not enough either. Once deselected or disabled, the button shows the image's own
    // sprite although a selected one is still set.
    const struct {
        const char* what;
        std::function<void()> change;
        Color color;
        const Sprite* sprite;
    } steps[] = {
        {"normal", [] {}, {1, 1, 1, 1}, frame},
        {"selected, same looks", [&] { button->Select(); }, {1, 0.85f, 0.45f, 1}, frame},
        {"the selected tint edited",
         [&] {
             button->selectedColor = {0.5f, 0.5f, 0.5f, 1};
         },
         {0.5f, 0.5f, 0.5f, 1},
         frame},
        {"a selected sprite given",
         [&] { button->selectedSprite = lit; },
         {0.5f, 0.5f, 0.5f, 1},
         lit},
        {"the selected sprite swapped",
         [&] { button->selectedSprite = wide; },
         {0.5f, 0.5f, 0.5f, 1},
         wide},
        {"deselected",
         [&] { WidgetSystem::Of(*engine).SetSelected(nullptr); },
         {1, 1, 1, 1},
         frame},
        {"disabled", [&] { button->interactable = false; }, {0.6f, 0.6f, 0.6f, 0.5f}, frame},
    };
    for (const auto& step : steps) {
        step.change();
        for (const char* when : {"", ", a frame later"}) {
            const ScreenCommand& command = OnlyCommand();
            EXPECT_EQ(command.color, step.color) << step.what << when;
            EXPECT_EQ(command.sprite, step.sprite) << step.what << when;
        }
    }
}

TEST_F(WidgetDrawTest, WidgetFieldFaultsNameTheFieldAndTheReason) {
    // Puts the component into the second object, hence /objects/1/components/0 in the full path.
    // The first object, "A", has no components and serves as the neighbour that is no button.
    auto one = [](const std::string& component) {
        return R"({"objects": [{"name": "A"}, {"name": "W", "components": [)" + component + "]}]}";
    };
    const struct {
        const char* what;
        std::string json;
        std::string expected;
    } cases[] = {
        {"missing font", one(R"({"class": "Text", "font": "Nope"})"),
         "Bad.json: /objects/1/components/0/font: unknown font \"Nope\": there is no "
         "fonts/Nope.ttf in the content folder or the generated assets, nor "
         "/usr/share/fonts/truetype/dejavu/Nope.ttf"},
        {"a font name reaching out", one(R"({"class": "Text", "font": "../fonts/Pixel"})"),
         "/font: unknown font \"../fonts/Pixel\": a font is named by its file name without "
         "folders"},
        {"fill method", one(R"({"class": "Image", "fillMethod": "Radial"})"),
         "/fillMethod: expected image fill (one of None, Horizontal, Vertical), got string"},
        {"navigation mode", one(R"({"class": "Button", "navigation": {"mode": "Sideways"}})"),
         "/navigation/mode: expected navigation mode (one of None, Automatic, Horizontal, "
         "Vertical, Explicit)"},
        {"a neighbour that is no button",
         one(R"({"class": "Button", "navigation": {"mode": "Explicit", "selectOnUp": "A"}})"),
         "/navigation/selectOnUp: expected reference to Button, but \"A\" has none"},
        {"padding", one(R"({"class": "ListLayout", "padding": {"middle": 3}})"),
         "/padding/middle: unknown field \"middle\" of padding"},
    };
    for (const auto& bad : cases) {
        std::vector<std::string> faults;
        // A faulty field makes the load return nothing, and the reasons come back through the
        // list, which is new for each case so that an earlier message cannot match.
        EXPECT_TRUE(SceneLoader(*engine).LoadSceneText(bad.json, "Bad.json", faults).empty())
            << bad.what;
        // The expected text may be any part of one fault, so the later cases leave out the file
        // and the object's path that the first one spells out.
        bool found = false;
        for (const std::string& fault : faults)
            found = found || fault.find(bad.expected) != std::string::npos;
        EXPECT_TRUE(found) << bad.what << ":\n" << ::testing::PrintToString(faults);
    }
}

}  // namespace rpg::test
