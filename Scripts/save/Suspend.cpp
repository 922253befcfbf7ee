/*
 * Ties the suspend snapshot to the app's background signal and to the loading scene. OnStart
 * registers a handler that hands each signal to Background, which writes or drops the snapshot.
 * Resume checks it, requests its scene, restores the state and leaves PutBackCo to finish a frame
 * later.
 */
#include "Scripts/save/Suspend.h"

#include <algorithm>
#include <cstdio>

#include "Scripts/state/GameManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(Suspend);

void Suspend::Describe(ClassBuilder<Suspend>& c) {
    c.Field("noSnapshotScenes", &Suspend::noSnapshotScenes)
        .SceneName()
        .Field("resuming", &Suspend::resuming);
}

void Suspend::OnCreate() {
    instance = this;
}

void Suspend::OnStart() {
    // The handler captures nothing and looks `instance` up at each signal, so it holds no pointer
    // to this component.
    App::SetBackgroundHandler([](bool inBackground) {
        if (Suspend* suspend = instance) suspend->Background(inBackground);
    });
}

namespace {

std::string Place(Vec3 at) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", at.x, at.y);
    return text;
}

}  // namespace

void Suspend::Background(bool inBackground) {
    // Testing `wrote` matters on the title: a return there must not delete the snapshot still on
    // offer from an earlier run.
    if (!inBackground) {
        // Back in play: the game goes on from here, not from the snapshot.
        if (wrote) Snapshot::Discard();
        wrote = false;
        return;
    }
    const std::string& scene = Scenes::ActiveName();
    // A snapshot that the title offers and that was not resumed yet stays.
    if (std::ranges::find(noSnapshotScenes, scene) != noSnapshotScenes.end()) return;
    if (std::string why = WhyNoSnapshot(); !why.empty()) {
        // An earlier snapshot goes as well, so the next launch cannot offer a state older than
        // this point.
        Snapshot::Discard();
        Log::Info("No suspend snapshot: " + why);
        return;
    }
    std::string failure;
    // WhyNoSnapshot has already found a player, so the log line below uses it without a test.
    wrote = Snapshot::Write(failure);
    if (wrote)
        Log::Info("Suspend snapshot written: " + scene + " " +
                  Place(PlayerController::instance->Owner().Position()));
    else
        Log::Error("The suspend snapshot could not be written: " + failure);
}

std::string Suspend::WhyNoSnapshot() const {
    const GameManager* game = GameManager::instance;
    if (!game || !PlayerController::instance) return "no game is being played";
    if (game->battleActive) return "a battle is under way";
    if (game->dialogActive || game->shopActive || game->innActive)
        return "a dialog, shop or inn is open and its end is still to come";
    return "";
}

bool Suspend::Resume() {
    // Cleared before the check, so a failed resume does not leave the request standing.
    resuming = false;
    if (std::string why = Snapshot::WhyNotResumable(); !why.empty()) {
        Snapshot::Discard();
        Log::Error("The suspend snapshot cannot be resumed: " + why);
        return false;
    }
    std::string scene = Snapshot::Scene();
    if (GameManager* game = GameManager::instance) game->cutSceneActive = false;
    // The scene loads at the end of this frame, so its objects start with the snapshot restored.
    Scenes::Load(scene);
    Snapshot::Afterwards afterwards = Snapshot::Read();
    // Has to follow Read, which still needs the keys.
    Snapshot::Discard();
    StartSequence(PutBackCo(afterwards));
    Log::Info("Resumed the suspend snapshot in " + scene);
    return true;
}

// The scene's objects have started by the next frame.
Sequence Suspend::PutBackCo(Snapshot::Afterwards afterwards) {
    // `afterwards` is a by-value parameter, because Resume's local is gone when the coroutine
    // continues.
    co_await NextFrame();
    afterwards.PutBack();
}

// Static, so the keys are deleted even when no component exists.
void Suspend::SetAside() {
    if (Suspend* suspend = instance) suspend->resuming = false;
    Snapshot::Discard();
}

}  // namespace rpg
