/*
 * Gives a scene the persistent objects it lacks, whichever scene the game is started in. Each call
 * to CreateMissing looks at one class's instance, copies the template if there is none, and
 * publishes the copy's component. When all the instances exist, nothing is made and the scene goes
 * on with what it has.
 */
#include "Scripts/world/MainObjectsLoader.h"

#include "Scripts/battle/BattleManager.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/AudioManager.h"
#include "Scripts/world/ControlManager.h"
#include "Scripts/world/DirectionalLight.h"
#include "Scripts/common/FrameOrder.h"
#include "Scripts/world/PersistentObjects.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"

namespace rpg {

RPG_COMPONENT(MainObjectsLoader);

void MainObjectsLoader::Describe(ClassBuilder<MainObjectsLoader>& c) {
    c.Priority(FrameOrder::Bootstrap);
    c.Field("UIScreen", &MainObjectsLoader::UIScreen)
        .Field("player", &MainObjectsLoader::player)
        .Field("gameMan", &MainObjectsLoader::gameMan)
        .Field("audioMan", &MainObjectsLoader::audioMan)
        .Field("battleMan", &MainObjectsLoader::battleMan)
        .Field("controllMan", &MainObjectsLoader::controllMan)
        .Field("directionalLight", &MainObjectsLoader::directionalLight)
        .Field("playerStart", &MainObjectsLoader::playerStart);
}

void MainObjectsLoader::OnStart() {
    CreateMissing<ScreenFade>(UIScreen);
    // Only a player made here moves to the start marker; one carried over from an earlier scene
    // keeps its position. Without a "Player Start" the copy stays where its template stands.
    if (SceneObject* newPlayer = CreateMissing<PlayerController>(player)) {
        playerStart = Objects::Find("Player Start");
        if (playerStart) newPlayer->SetPosition(playerStart->Position());
    }
    CreateMissing<GameManager>(gameMan);
    CreateMissing<AudioManager>(audioMan);
    CreateMissing<BattleManager>(battleMan);
    CreateMissing<ControlManager>(controllMan);
    CreateMissing<DirectionalLight>(directionalLight);
}

}  // namespace rpg
