#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/ContentLibrary.h"
#include "engine/InputSystem.h"
#include "engine/PreferenceStore.h"
#include "engine/SequenceScheduler.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// A part of the engine that joins the frame at fixed points (physics, rendering, audio).
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual void FixedStep(float) {}  // after the fixed-step callbacks
    virtual void Draw() {}            // step 6
    virtual void ObjectDestroyed(SceneObject&) {}
};

// Installs a part of the engine (its asset kinds, its subsystem) into every engine as it is made.
// Register from a static initialiser in that part's source file.
using EngineModule = void (*)(Engine& engine);
bool RegisterEngineModule(EngineModule install);

struct EngineSettings {
    std::string contentDir = "content";
    // Where generated assets mirror the content folder's layout (art, audio).
    std::vector<std::string> assetDirs;
    uint64_t seed = 0;
    float fixedStep = 0.02f;
    int maxFixedSteps = 5;                   // per frame, so a stall does not snowball
    std::unique_ptr<PreferenceStore> prefs;  // an in-memory store when empty
    bool mobile = false;                     // played with the on-screen touch controls
    bool battleLog = false;                  // the battle writes a line for every action
};

// The object model and the frame loop. One engine runs at a time; the platform's free functions
// (Objects::, Time::, Input::, Prefs:: ...) reach the current one.
class Engine {
  public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // ---- Objects
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // A new object held inactive (when it has no parent) until Release: loaders build with it.
    SceneObject* CreateHeld(std::string name, SceneObject* parent);
    // Turns a held tree into a template: never active, kept for the engine's life.
    void MakeTemplate(SceneObject& root);
    // Copies a tree; references inside it are pointed into the copy. The copy's root is held
    // inactive until Release, so that fields can be set before any creation callback.
    SceneObject* Copy(const SceneObject& original, SceneObject* parent, bool hold);
    SceneObject* Clone(const SceneObject& original, Vec3 position, float rotation,
                       SceneObject* parent);
    void Release(SceneObject& heldRoot);
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component);
    SceneObject* Find(std::string_view name) const;
    void ForEachComponent(const std::function<void(Component&)>& visit) const;
    // Every object of the scenes (not templates) in creation order.
    void ForEachObject(const std::function<void(const SceneObject&)>& visit) const;
    // The objects without a parent, in scene order.
    const std::vector<SceneObject*>& Roots() const { return roots; }
    size_t ObjectCount() const { return objects.size(); }

    // ---- Scenes
    void RequestScene(std::string name) { requestedScene = std::move(name); }
    // Loads at once; a broken scene is refused with its faults in the log and leaves the
    // current scene as it was.
    bool LoadScene(const std::string& name);
    const std::string& ActiveScene() const { return activeScene; }
    // A requested load of that scene was refused at the end of the last frame.
    bool SceneRefused(const std::string& name) const {
        return refusedInFrame == frame && refusedScene == name;
    }
    // Loads the active scene again from its files at the end of this frame (or of the next, when
    // another scene loads in this one), reading anew every template and map it uses. Objects kept
    // across scenes stay, where they stand: the new scene's start callbacks do not move them.
    // A scene that does not load leaves the scene, templates and maps as they were. `done`
    // hears the faults; none: it reloaded.
    using ReloadDone = std::function<void(const std::vector<std::string>& faults)>;
    void RequestReload(ReloadDone done) { reloadDone = std::move(done); }

    // ---- Frame
    void RunFrame(double delta);
    uint64_t Frame() const { return frame; }
    double Now() const { return now; }
    float Delta() const { return delta; }
    float FixedDelta() const { return settings.fixedStep; }
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    struct Display {
        int width = 1280, height = 720;
        bool fullScreen = false;
        uint64_t requests = 0;  // how many requests were made, so a backend sees new ones
    };
    void RequestResolution(int width, int height, bool fullScreen) {
        display = {width, height, fullScreen, display.requests + 1};
    }
    const Display& DisplayRequest() const { return display; }
    bool IsMobile() const { return settings.mobile; }
    bool BattleLogOn() const { return settings.battleLog; }

    // ---- Going to the background and coming back
    // The app goes to the background, where the system may end it without another word (a
    // closed window ends it too): the game's handler hears it, then the store commits. Frames
    // run in the background only count: nothing else happens in them. A second call before
    // EnterForeground does nothing, and so does EnterForeground in the foreground.
    void EnterBackground();
    void EnterForeground();
    bool InBackground() const { return inBackground; }
    // One handler: true on going, false on coming back.
    using BackgroundHandler = std::function<void(bool inBackground)>;
    void SetBackgroundHandler(BackgroundHandler handler) { backgroundHandler = std::move(handler); }

    // ---- Services
    InputSystem& Input() { return input; }
    PreferenceStore& Prefs() { return *prefs; }
    SequenceScheduler& Sequences() { return sequences; }
    ContentLibrary& Content() { return content; }
    // Subsystems live as long as the engine and go after every object.
    template <class T>
    T& AddSubsystem(std::unique_ptr<T> subsystem) {
        T& added = *subsystem;
        subsystems.push_back(std::move(subsystem));
        return added;
    }
    template <class T>
    T* FindSubsystem() const {
        // Every widget, renderer and canvas asks as it is enabled or updated. Subsystems are only
        // ever added at the end, so a found one stays the first match for the engine's life; the
        // answer is kept per kind with the engine's serial number, which no other engine shares.
        static struct {
            uint64_t serial = 0;
            T* subsystem = nullptr;
        } found;
        if (found.serial == serial) return found.subsystem;
        for (auto& s : subsystems) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = {serial, t};
                return t;
            }
        }
        return nullptr;
    }
    // True once the component's destruction has begun: subsystems calling game code while objects
    // go skip it.
    static bool IsDestroyed(const Component& component) { return component.destroyed; }

    // ---- Called by SceneObject and Component
    uint64_t NextCreationOrder() { return nextCreationOrder++; }
    void Adopt(std::unique_ptr<SceneObject> object);
    void ParentChanged(SceneObject& object, SceneObject* oldParent);
    void ComponentEnabled(Component& component);
    void ObjectDeactivated(SceneObject& object);

  private:
    // A new object, linked to no parent and to no roots yet.
    SceneObject* NewObject(std::string name);
    // Puts a new object under its parent, or among the roots when it has none.
    void Link(SceneObject& object, SceneObject* parent);
    SceneObject* CopyTree(const SceneObject& source, SceneObject* parent);
    void PublishClock() const;
    static bool UpdatesBefore(const Component* a, const Component* b);
    void RunPendingStarts();
    void FixedSteps();
    void ProcessDestroys();
    void DestroyNow(const std::vector<SceneObject*>& doomedRoots,
                    const std::vector<Component*>& doomedComponents);
    void SwitchScene();
    void Reload();
    // Puts the new scene in place of the old one's objects that are not kept.
    void Enter(const std::string& name, const std::vector<SceneObject*>& built);
    void PutKeptBack();
    // Components by one callback, ordered by class priority, then creation order; the stretches
    // of one class are found again only after the list changed, not on every pass.
    struct CallbackList {
        struct Stretch {
            const ComponentClass* info;
            size_t first, last;
        };
        std::vector<Component*> components;
        // Each component's class, so that finding the stretches reads no component.
        std::vector<const ComponentClass*> classes;
        std::vector<Stretch> stretches;
        bool changed = false;
    };
    static void InsertSorted(CallbackList& list, Component& component);
    static void RemoveDestroyed(CallbackList& list, const std::vector<Component*>& destroyed);
    static void RunCallbacks(CallbackList& list, ComponentClass::CallbackRun ComponentClass::*run);

    EngineSettings settings;
    Engine* previous = nullptr;
    std::unique_ptr<PreferenceStore> prefs;
    InputSystem input;
    SequenceScheduler sequences;
    ContentLibrary content;
    std::vector<std::unique_ptr<Subsystem>> subsystems;
    uint64_t serial;  // unique among the engines of a run, from 1

    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<SceneObject*> roots;
    uint64_t nextCreationOrder = 1;
    std::unordered_map<const ComponentClass*, int> frameRanks;
    // Plain pointers: every component dies through DestroyNow, which takes the destroyed out.
    std::vector<Component*> pendingStarts;
    CallbackList fixedList, updateList, afterList;
    struct TimedDestroy {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys;
    std::vector<Ref<SceneObject>> pendingDestroys;
    std::vector<Ref<Component>> pendingComponentDestroys;

    std::string activeScene;
    std::string requestedScene;
    std::string refusedScene;
    uint64_t refusedInFrame = 0;  // the frame that follows the refusal
    ReloadDone reloadDone;
    struct Place {
        Ref<SceneObject> object;
        Vec3 position;
    };
    std::vector<Place> keptPlaces;  // of a reload, until the new scene has started
    uint64_t frame = 0;
    double now = 0;
    float delta = 0;
    double fixedAccumulator = 0;
    bool quitRequested = false;
    Display display;
    bool inBackground = false;
    BackgroundHandler backgroundHandler;
};

}  // namespace rpg
