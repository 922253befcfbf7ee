/*
 * Waits, then hands over either to the suspended game or to the chosen slot's scene. OnUpdate
 * counts waitToLoad down and calls LoadSlot when it runs out; OnStart calls it at once if there
 * was nothing to wait for. Every failure in LoadSlot ends in BackToTitle.
 */
#include "Scripts/save/LoadingScene.h"

#include "Scripts/save/SaveKeys.h"
#include "Scripts/save/SaveSlot.h"
#include "Scripts/save/Suspend.h"
#include "Scripts/state/GameManager.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(LoadingScene);

void LoadingScene::Describe(ClassBuilder<LoadingScene>& c) {
    c.Field("waitToLoad", &LoadingScene::waitToLoad).Field("titleScene", &LoadingScene::titleScene);
}

void LoadingScene::OnStart() {
    if (waitToLoad > 0) return;
    Log::Error("[LoadingScene] waitToLoad must be greater than 0; the slot loads at once", this);
    LoadSlot();
}

void LoadingScene::OnUpdate() {
    // Keeps LoadSlot from running again in later frames. With 0.02 left and frames of 0.016, the
    // first leaves 0.004, the second goes below zero and loads, and any further one stops here.
    if (waitToLoad <= 0) return;
    waitToLoad -= Time::Delta();
    if (waitToLoad <= 0) LoadSlot();
}

void LoadingScene::LoadSlot() {
    if (Suspend* suspend = Suspend::instance; suspend && suspend->resuming) {
        if (!suspend->Resume()) BackToTitle();
        return;
    }
    GameManager* game = GameManager::instance;
    int slot = game ? game->loadedSaveId : 0;
    std::string key = SaveKeys::CurrentScene(slot);
    std::string scene = Prefs::GetString(key, "");
    if (scene.empty()) {
        Log::Error("Cannot load scene: No scene name found in the preference store for '" + key +
                   "'. Make sure the scene name is saved correctly.");
        BackToTitle();
        return;
    }
    // Both checks come before SaveSlot::Read, so a slot that cannot be entered changes nothing in
    // the running game.
    if (!Scenes::Exists(scene)) {
        Log::Error("Cannot load scene \"" + scene + "\" of save slot " + std::to_string(slot) +
                   ": the game has no such scene");
        BackToTitle();
        return;
    }
    if (game) game->cutSceneActive = false;
    // The scene loads at the end of this frame, so its objects start with the slot restored.
    Scenes::Load(scene);
    SaveSlot::Read(slot);
}

void LoadingScene::BackToTitle() {
    // With no title scene set, nothing is loaded and this scene stays.
    if (!titleScene.empty()) Scenes::Load(titleScene);
}

}  // namespace rpg
