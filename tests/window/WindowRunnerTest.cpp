/*
 * Runs the window runner from start to exit on SDL's dummy drivers and judges it by what it leaves
 * behind: the return value, the captured log, screenshots, the state dump and the preference
 * store. The tests share one pattern: set the drivers, capture the log, make a scratch folder,
 * fill in a WindowOptions, call RunWindow and inspect the results. Two small components act inside
 * the running scenes, one asking for a window size and the other feeding events into SDL's queue.
 * Screenshots are loaded back and sampled at fixed pixels, so the sample points depend on the
 * layout of the scenes.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "backends/sdl/WindowRunner.h"
#include "engine/LogSink.h"
#include "engine/PreferenceStore.h"
#include "platform/App.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "tests/support/TestContent.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

// Asks for another window size when it starts, as a title screen does.
class ResolutionRequest : public Component {
  public:
    // Defaults for a scene that gives no size. The letterbox test sets 800 by 360, so a request
    // still carrying these values would show in the size of its screenshot.
    int width = 1280, height = 720;
    void OnStart() override { App::RequestResolution(width, height, false); }
    static void Describe(ClassBuilder<ResolutionRequest>& c) {
        c.Field("width", &ResolutionRequest::width).Field("height", &ResolutionRequest::height);
    }
};

// Plays the system: on its second frame the app goes to the background and comes back, on its
// fourth the window closes. Every background change the game hears is kept in `heard`.
class SystemEvents : public Component {
  public:
    // Static because the scene creates the component and the test holds no pointer to it. The list
    // outlives a run, so a test must clear it before starting one.
    static inline std::vector<bool> heard;
    int frames = 0;
    void OnStart() override {
        App::SetBackgroundHandler([](bool inBackground) { heard.push_back(inBackground); });
    }
    void OnUpdate() override {
        // Counted before the checks below, so the first update is frame 1.
        ++frames;
        auto push = [](Uint32 type) {
            // Zeroed so that the fields besides the type hold no stray data. SDL_PushEvent copies
            // the event into its queue, so the local may go out of scope at once.
            SDL_Event event{};
            event.type = type;
            SDL_PushEvent(&event);
        };
        if (frames == 2) {
            // The queue keeps the order of the pushes, so the foreground event is read after both
            // background events.
            push(SDL_APP_WILLENTERBACKGROUND);
            push(SDL_APP_DIDENTERBACKGROUND);
            push(SDL_APP_DIDENTERFOREGROUND);
        }
        // The test sets no frame count and relies on this event to end the run.
        if (frames == 4) push(SDL_QUIT);
    }
    static void Describe(ClassBuilder<SystemEvents>& c) {
        c.Field("frames", &SystemEvents::frames);
    }
};

}  // namespace rpg::test

namespace rpg {
using test::ResolutionRequest;
using test::SystemEvents;
// Scene files name the classes by these bare words, so the using declarations bring them into rpg
// first.
RPG_COMPONENT(ResolutionRequest);
RPG_COMPONENT(SystemEvents);
}  // namespace rpg

namespace rpg::test {
namespace {

// SDL's dummy video driver draws in software with no display: this runs everywhere.
class DummyDriver {
  public:
    // SDL reads these variables when it starts video and audio, so the object must exist before
    // RunWindow is called. The last argument, 1, replaces a value already in the environment.
    DummyDriver() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummyDriver() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
};

// An image file held in memory for sampling. It owns both the surface as loaded and a copy in a
// fixed pixel format; the accessors read the copy, so check Loaded() before calling them.
class Picture {
  public:
    explicit Picture(const std::string& path) : surface(IMG_Load(path.c_str())) {
        // RGBA32 means the bytes lie in the order r, g, b, a on any machine, which At relies on.
        // If loading or converting fails, the copy stays null and Loaded() is false.
        if (surface) converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    }
    ~Picture() {
        // SDL_FreeSurface accepts null, so a picture that failed to load needs no special case.
        SDL_FreeSurface(converted);
        SDL_FreeSurface(surface);
    }
    bool Loaded() const { return converted != nullptr; }
    int Width() const { return converted->w; }
    int Height() const { return converted->h; }
    // Steps down by the pitch, the real length of a row in bytes, which may exceed width times 4.
    // The coordinates are not checked and must lie inside the image.
    SDL_Color At(int x, int y) const {
        const Uint8* p =
            static_cast<const Uint8*>(converted->pixels) + y * converted->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Counts nearly white pixels, each adding 0 or 1. All three channels must be above 200, so the
    // marker's (200, 50, 50) does not count. The right and bottom edges are left out: {72, 555,
    // 570, 45} covers x 72 to 641 and y 555 to 599.
    int CountBright(SDL_Rect area) const {
        int count = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                count += At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b > 200;
        return count;
    }

  private:
    SDL_Surface* surface;
    SDL_Surface* converted = nullptr;
};

// A run of the fixture scene with its store in `work`.
WindowOptions FixtureRun(const TestContent& work) {
    WindowOptions options;
    options.run.contentDir = SourceDir() + "/tests/window/content";
    options.run.assetDirs = {BinaryDir() + "/assets"};
    options.run.scene = "WindowFixture";
    // Kept in the test's own folder, so stored preferences do not pass from one test to another.
    options.run.prefsPath = work.Path("prefs.sqlite");
    return options;
}

// Puts the sampled colour into the failure message. The channels are cast to int because a Uint8
// would be streamed as a character.
testing::AssertionResult Looks(SDL_Color c, const char* what, bool matches) {
    if (matches) return testing::AssertionSuccess();
    return testing::AssertionFailure() << what << " expected, the pixel is (" << int(c.r) << ", "
                                       << int(c.g) << ", " << int(c.b) << ")";
}

TEST(WindowRunner, DrawsTheFixtureSceneIntoItsScreenshotAndKeepsTheKeyBindings) {
    DummyDriver driver;
    LogCapture log;
    TestContent work;
    WindowOptions options = FixtureRun(work);
    options.run.frames = 3;
    options.screenshotFile = work.Path("shot.png");
    // The last log line explains a failed start. The test for an empty log is needed because
    // back() on an empty list is undefined.
    ASSERT_EQ(RunWindow(options), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_EQ(log.Count(Log::Level::Error), 0u);

    IMG_Init(IMG_INIT_PNG);
    Picture shot(options.screenshotFile);
    ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
    EXPECT_EQ(shot.Width(), 1280);
    EXPECT_EQ(shot.Height(), 720);
    // The marker has a flat colour and is compared exactly below. The other points lie on artwork,
    // so they are judged by which channel is strongest and survive small changes of shade.
    SDL_Color marker = shot.At(80, 50), grass = shot.At(300, 150), path = shot.At(300, 390),
              water = shot.At(1000, 500), hero = shot.At(640, 290), panel = shot.At(600, 650);
    EXPECT_TRUE(Looks(marker, "the marker's red (200, 50, 50)",
                      marker.r == 200 && marker.g == 50 && marker.b == 50));
    EXPECT_TRUE(Looks(grass, "green grass", grass.g > grass.r && grass.g > grass.b));
    EXPECT_TRUE(Looks(path, "a sandy path", path.r > path.g && path.g > path.b));
    EXPECT_TRUE(Looks(water, "blue water", water.b > water.r && water.b > water.g));
    EXPECT_TRUE(Looks(hero, "the hero, not grass", !(hero.g > hero.r && hero.g > hero.b)));
    EXPECT_TRUE(Looks(panel, "the dark blue panel", panel.b > panel.r && panel.b > panel.g));
    EXPECT_GT(shot.CountBright({72, 555, 570, 45}), 300);  // the line of text
    EXPECT_EQ(shot.CountBright({72, 610, 570, 45}), 0);    // and nothing under it
    IMG_Quit();

    // The defaults of the key bindings were written for players to change.
    std::unique_ptr<PreferenceStore> prefs = OpenSqlitePreferenceStore(options.run.prefsPath);
    // Read through a newly opened store after the run has ended, which shows that the bindings
    // reached the file and not just the runner's memory.
    EXPECT_EQ(prefs->GetString("INPUT_KEY_RPGConfirmPC", ""), "Return,Space,Z");
}

TEST(WindowRunner, TheWindowTakesTheSizeTheGameAsksForAndLetterboxesTheCanvas) {
    DummyDriver driver;
    LogCapture log;
    TestContent work;
    // Anchors and pivot of [0, 1] pin the marker's top left corner to the canvas's, and the offset
    // moves it 20 right and 20 down. Its colour #c83232 is (200, 50, 50).
    work.Write("scenes/Small.json", R"({"objects": [
        {"name": "Title", "components": [{"class": "ResolutionRequest", "width": 800,
                                          "height": 360}]},
        {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
          {"name": "Marker", "components": [
            {"class": "RectLayout", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "size": [120, 60], "offset": [20, -20]},
            {"class": "Image", "color": "#c83232ff"}]}]}]})");
    WindowOptions options;
    options.run.contentDir = work.Dir();
    options.run.scene = "Small";
    options.run.frames = 3;
    options.run.prefsPath = work.Path("prefs.sqlite");
    options.screenshotFile = work.Path("shot.png");
    ASSERT_EQ(RunWindow(options), 0);

    IMG_Init(IMG_INIT_PNG);
    Picture shot(options.screenshotFile);
    ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
    // The scale is 360 / 720 = 0.5, so the canvas is 640 wide and leaves (800 - 640) / 2 = 80
    // pixels on each side. Vertically the marker runs from 10 to 40, so row 25 crosses it.
    EXPECT_EQ(shot.Width(), 800);
    EXPECT_EQ(shot.Height(), 360);
    // Half the canvas's scale, 80 pixels in from the left: the marker spans x 90 to 150.
    SDL_Color bar = shot.At(40, 25), marker = shot.At(120, 25), past = shot.At(160, 25);
    EXPECT_TRUE(Looks(bar, "a black bar", bar.r == 0 && bar.g == 0 && bar.b == 0));
    EXPECT_TRUE(Looks(marker, "the marker's red", marker.r == 200 && marker.g == 50));
    EXPECT_TRUE(Looks(past, "black beside the marker", past.r == 0));
    IMG_Quit();
}

TEST(WindowRunner, PlaysAnInputScriptAndDumpsTheStateLikeAHeadlessRun) {
    DummyDriver driver;
    LogCapture log;
    TestContent work;
    // The scene expectation should hold and the log expectation should fail, so one run covers
    // both outcomes.
    work.Write("drive.txt",
               "wait 2\ntap Vertical\nexpect scene WindowFixture\n"
               "expect log no such line\n");
    WindowOptions options = FixtureRun(work);
    options.run.inputFile = work.Path("drive.txt");
    options.run.dumpStateFile = work.Path("state.json");
    EXPECT_EQ(RunWindow(options), 1) << "the failed expectation ends the run with an error";
    EXPECT_TRUE(log.Contains(Log::Level::Error, "no log line contains \"no such line\""));
    // Shows that the scene expectation passed and the error result came from the log line alone.
    EXPECT_FALSE(log.Contains("expected scene"));
    std::ifstream dump(options.run.dumpStateFile);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"scene\": \"WindowFixture\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"frame\": 4"), std::string::npos) << "as long as the script, plus one";
}

// A tour of the game saves a picture wherever its script says; one that cannot be written fails
// the run, as a broken expectation does.
TEST(WindowRunner, SavesTheScriptsScreenshotsAndFailsWhenOneCannotBeWritten) {
    DummyDriver driver;
    LogCapture log;
    TestContent work;
    work.Write("tour.txt", "wait 2\nscreenshot " + work.Path("early.png") +
                               "\nwait 2\nscreenshot " + work.Path("late.png") + "\n");
    WindowOptions options = FixtureRun(work);
    options.run.inputFile = work.Path("tour.txt");
    ASSERT_EQ(RunWindow(options), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
    IMG_Init(IMG_INIT_PNG);
    for (const char* name : {"early.png", "late.png"}) {
        Picture shot(work.Path(name));
        ASSERT_TRUE(shot.Loaded()) << name << ": " << IMG_GetError();
        EXPECT_EQ(shot.Width(), 1280);
        EXPECT_TRUE(Looks(shot.At(300, 150), "grass", shot.At(300, 150).g > shot.At(300, 150).r));
    }
    IMG_Quit();

    // The folder is not created, so the file cannot be opened. The wait after it gives the script
    // something left to do once the write has failed.
    work.Write("lost.txt",
               "wait 1\nscreenshot " + work.Path("no/such/folder/x.png") + "\nwait 1\n");
    options.run.inputFile = work.Path("lost.txt");
    EXPECT_EQ(RunWindow(options), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Cannot write the screenshot"));
}

// The game hears the background once for the system's two events, then the foreground, and a
// window closed during play as one more going: a phone's system and a player's close button may
// end the game there, so the state dump is written at once too.
TEST(WindowRunner, TheGameHearsTheBackgroundAndTheClosingOfTheWindow) {
    DummyDriver driver;
    LogCapture log;
    TestContent work;
    work.Write("scenes/Phone.json",
               R"({"objects": [{"name": "System", "components": [{"class": "SystemEvents"}]}]})");
    WindowOptions options;
    options.run.contentDir = work.Dir();
    options.run.scene = "Phone";
    options.run.prefsPath = work.Path("prefs.sqlite");
    options.run.dumpStateFile = work.Path("state.json");
    // The list is static and may still hold entries from an earlier run in this process.
    SystemEvents::heard.clear();
    ASSERT_EQ(RunWindow(options), 0);
    // The two background events give one true, the foreground event gives false, and the quit
    // event on frame 4 gives the last true. Closing the window is a normal end, hence the result 0
    // above.
    EXPECT_EQ(SystemEvents::heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(log.Contains(Log::Level::Info, "In the background: the state dump is written"));
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Paused and muted in the background"));
}

TEST(WindowRunner, ABrokenSceneEndsTheRunWithAnError) {
    DummyDriver driver;
    LogCapture log;
    TestContent work;
    WindowOptions options;
    // The content folder is the one the fixture runs use, so the missing scene name is what the
    // run should fail on.
    options.run.contentDir = SourceDir() + "/tests/window/content";
    options.run.scene = "NoSuchScene";
    options.run.prefsPath = work.Path("prefs.sqlite");
    EXPECT_EQ(RunWindow(options), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "NoSuchScene"));
}

}  // namespace
}  // namespace rpg::test
