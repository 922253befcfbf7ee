#include "backends/sdl/WindowRunner.h"

#include "backends/headless/ScriptedRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "backends/sdl/FontFiles.h"
#include "backends/sdl/FramePacer.h"
#include "backends/sdl/KeyBindings.h"
#include "backends/sdl/MixerAudioDevice.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSystem.h"
#include "platform/Log.h"

namespace rpg {

namespace {

constexpr const char* kTitle = "The Dark Lantern";
constexpr const char* kFullScreenKey = "WINDOW_FULLSCREEN";
constexpr double kLongestFrame = 0.1;  // seconds: a stall does not leap the game ahead

// SDL and its libraries, for as long as the run lasts.
class SdlSession {
  public:
    bool Start(std::string& error) {
        // On Android the back button is one of the cancel keys, not the end of the app.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = SDL_GetError();
            return false;
        }
        video = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warning(std::string("No game pads: ") + SDL_GetError());
        if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG))
            Log::Warning(std::string("PNG images may not load: ") + IMG_GetError());
        if (TTF_Init() != 0) Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
        return true;
    }
    ~SdlSession() {
        if (!video) return;
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }

  private:
    bool video = false;
};

// Without any display server named, SDL would go on to the console's own drivers.
bool DisplayNamed() {
#if defined(__linux__) && !defined(__ANDROID__)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

std::string PrefFolder() {
    char* folder = SDL_GetPrefPath("DarkLantern", "TheDarkLantern");
    std::string path = folder ? folder : "";
    SDL_free(folder);
    return path;
}

std::unique_ptr<PreferenceStore> OpenPrefs(const RunOptions& run) {
    std::string path = run.prefsPath;
    if (path.empty()) {
        std::string folder = PrefFolder();
        if (folder.empty()) {
            Log::Warning(std::string("No preference folder (") + SDL_GetError() +
                         "); preferences last only for this run");
            return nullptr;
        }
        path = folder + "prefs.sqlite";
    }
    return OpenSqlitePreferenceStore(path);
}

// A name in the preference folder that no earlier screenshot has.
std::string ScreenshotPath() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = PrefFolder() + "screenshot-" + stamp;
    std::string path = base + ".png";
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(path, ignored); ++n)
        path = base + "-" + std::to_string(n) + ".png";
    return path;
}

class WindowRun {
  public:
    WindowRun(const WindowOptions& options, Engine& engine, SdlWindow& window,
              ScriptedRun& scripted)
        : options(options),
          engine(engine),
          window(window),
          scripted(scripted),
          renderer(window.Renderer(), FontFiles(engine)),
          input(engine.Input(), KeyBindings::Load(engine.Prefs()),
                [&window](Vec2 point) { return window.ToCanvas(point); }),
          pacer(PacePeriod()) {
        RenderSystem::Of(engine).SetTarget(&renderer);
        if (auto device = MixerAudioDevice::Open()) {
            mixer = device.get();
            AudioSystem::Of(engine).SetDevice(std::move(device));
        }
        displayRequests = engine.DisplayRequest().requests;
    }
    ~WindowRun() { RenderSystem::Of(engine).SetTarget(nullptr); }

    int Run();

  private:
    void Handle(const SDL_Event& event);
    bool HandleWindowKey(const SDL_KeyboardEvent& key);
    void Pause(bool pause);
    // The system may end a backgrounded app without another word: the game and the store hear
    // it first.
    void EnterBackground();
    void ApplyDisplayRequest();
    void ReloadBindings();
    bool Screenshot(const std::string& path);
    // Saves the screenshots the script asks for by now; false if one could not be written.
    bool ScriptedScreenshots();
    double PacePeriod() const;

    const WindowOptions& options;
    Engine& engine;
    SdlWindow& window;
    ScriptedRun& scripted;
    SdlRenderer renderer;
    SdlInput input;
    FramePacer pacer;
    MixerAudioDevice* mixer = nullptr;  // owned by the audio system
    uint64_t displayRequests = 0;
    uint64_t bindingsVersion = 0;
    bool running = true, paused = false;
};

double WindowRun::PacePeriod() const {
    if (options.fps == WindowOptions::kDisplayPace) return 1.0 / window.RefreshRate();
    return options.fps > 0 ? 1.0 / options.fps : 0;
}

void WindowRun::Pause(bool pause) {
    if (pause == paused) return;
    paused = pause;
    if (paused) input.ReleaseAll();
    if (mixer) mixer->SetMuted(paused);
    Log::Info(paused ? "Paused and muted in the background" : "Playing again");
}

void WindowRun::EnterBackground() {
    engine.EnterBackground();
    scripted.NoticeBackground(engine);
}

bool WindowRun::Screenshot(const std::string& path) {
    // The last list drawn again: what the player saw, whenever this is asked for.
    renderer.Render(RenderSystem::Of(engine).LastFrame());
    std::string error;
    if (!window.SavePng(path, error)) {
        Log::Error("Cannot write the screenshot " + path + ": " + error);
        return false;
    }
    Log::Info("Screenshot saved: " + path);
    return true;
}

bool WindowRun::ScriptedScreenshots() {
    bool written = true;
    for (const std::string& file : scripted.TakeScreenshots())
        written = Screenshot(file) && written;
    return written;
}

bool WindowRun::HandleWindowKey(const SDL_KeyboardEvent& key) {
    SDL_Scancode code = key.keysym.scancode;
    bool altEnter = code == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT);
    if (code == SDL_SCANCODE_F11 || altEnter) {
        if (key.repeat) return true;
        bool fullScreen = !window.FullScreen();
        window.SetFullScreen(fullScreen);
        engine.Prefs().SetInt(kFullScreenKey, fullScreen ? 1 : 0);
        return true;
    }
    if (code == SDL_SCANCODE_F12) {
        if (!key.repeat) Screenshot(ScreenshotPath());
        return true;
    }
    return false;
}

void WindowRun::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Closing ends the game as the system ends a backgrounded app: the game hears it.
            EnterBackground();
            running = false;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Pause(true);
            EnterBackground();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.EnterForeground();
            Pause(false);
            return;
        case SDL_WINDOWEVENT:
            // A game maker's editor has the focus while the watched game shows the edit.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !options.run.watch) Pause(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Pause(false);
            if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                pacer.SetPeriod(PacePeriod());
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED && paused) {
                renderer.Render(RenderSystem::Of(engine).LastFrame());
                window.Present();
            }
            return;
        case SDL_RENDER_TARGETS_RESET:
            renderer.TargetsReset();
            return;
        case SDL_RENDER_DEVICE_RESET:
            renderer.DeviceReset();
            return;
        case SDL_KEYDOWN:
            if (HandleWindowKey(event.key)) return;
            break;
        default:
            break;
    }
    // A script drives a scripted run alone: the devices would overwrite what it holds.
    if (!paused && !scripted.HasScript()) input.Handle(event);
}

// The game rewrote the bindings in the store (the settings window): the next frame plays by them.
void WindowRun::ReloadBindings() {
    uint64_t version = engine.Input().BindingsVersion();
    if (version == bindingsVersion) return;
    bindingsVersion = version;
    input.Rebind(KeyBindings::Load(engine.Prefs()));
}

void WindowRun::ApplyDisplayRequest() {
    const Engine::Display& request = engine.DisplayRequest();
    if (request.requests == displayRequests) return;
    displayRequests = request.requests;
    // The player's own choice of full screen outlasts the game's requests.
    if (!engine.Prefs().HasKey(kFullScreenKey)) window.SetFullScreen(request.fullScreen);
    window.Resize(request.width, request.height);
}

int WindowRun::Run() {
    double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    uint64_t frames = 0;
    uint64_t lastFrame = scripted.Frames(0);
    bool shotsWritten = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Handle(event);
        if (!running) break;
        ApplyDisplayRequest();
        if (paused) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double delta = std::min(double(now - last) / frequency, kLongestFrame);
        last = now;
        // A scripted run plays at the script's frame times, so that it is repeatable.
        double frameTime = scripted.BeforeFrame(engine, delta);
        // What the script asks to see is the frame drawn last, before this one runs.
        shotsWritten = ScriptedScreenshots() && shotsWritten;
        engine.RunFrame(frameTime);
        if (!scripted.HasScript()) input.FrameDone();
        ReloadBindings();
        window.Present();
        double rest = pacer.Rest(double(SDL_GetPerformanceCounter()) / frequency);
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        ++frames;
        if (engine.QuitRequested() || frames == lastFrame) running = false;
    }
    int code = scripted.Finish(engine);
    shotsWritten = ScriptedScreenshots() && shotsWritten;
    if (!options.screenshotFile.empty() && !Screenshot(options.screenshotFile)) return 1;
    return shotsWritten ? code : 1;
}

}  // namespace

int RunWindow(const WindowOptions& options) {
    if (!DisplayNamed()) {
        Log::Warning("Neither DISPLAY nor WAYLAND_DISPLAY is set");
        return kNoDisplay;
    }
    SdlSession session;
    std::string error;
    if (!session.Start(error)) {
        Log::Warning("No video: " + error);
        return kNoDisplay;
    }
    ScriptedRun scripted(stderr);
    if (!scripted.Load(options.run)) return 1;
    EngineSettings settings = SettingsFor(options.run);
    settings.seed = scripted.Seed();
    settings.prefs = OpenPrefs(options.run);
    Engine engine(std::move(settings));

    const Engine::Display& display = engine.DisplayRequest();
    bool fullScreen = engine.Prefs().GetInt(kFullScreenKey, display.fullScreen ? 1 : 0) != 0;
    std::unique_ptr<SdlWindow> window =
        SdlWindow::Open(kTitle, display.width, display.height, fullScreen,
                        options.fps == WindowOptions::kDisplayPace, error);
    if (!window) {
        Log::Warning("No window: " + error);
        return kNoDisplay;
    }
    WindowRun run(options, engine, *window, scripted);
    if (!scripted.Start(engine) || !LoadStartScene(engine, options.run)) return 1;
    return run.Run();
}

}  // namespace rpg
