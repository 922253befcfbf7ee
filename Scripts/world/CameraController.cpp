#include "Scripts/world/CameraController.h"

#include "Scripts/world/AudioManager.h"
#include "Scripts/world/Bounds.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(CameraController);

void CameraController::Describe(ClassBuilder<CameraController>& c) {
    c.Field("player", &CameraController::player)
        .Field("lightSource", &CameraController::lightSource)
        .Field("tilemap", &CameraController::tilemap)
        .Field("boundary1", &CameraController::boundary1)
        .Field("boundary2", &CameraController::boundary2)
        .Field("halfHeight", &CameraController::halfHeight)
        .Field("halfWidth", &CameraController::halfWidth)
        .Field("musicToPlay", &CameraController::musicToPlay)
        .IndexInto("music")
        .Field("musicStarted", &CameraController::musicStarted);
}

void CameraController::OnStart() {
    // Looked up at start, when every object of the scene exists, whatever the file's order.
    lightSource = Objects::Find("Light Source");
    if (lightSource) lightSource->SetActive(false);
    PlayerController* controller = PlayerController::instance;
    if (controller) player = &controller->Owner();
    Camera* camera = Owner().GetComponent<Camera>();
    if (!camera) return;
    FitViewport(*camera);
    halfHeight = camera->halfHeight;
    // The letterboxed view always shows 16:9, whatever the screen.
    Rect view = camera->viewport;
    halfWidth = halfHeight * camera->Aspect() * view.width / view.height;
    TileMap* ground = tilemap;
    if (!ground) return;
    ground->CompressBounds();
    // In world units, so that a map placed away from the origin still bounds the view.
    const SceneObject& layer = ground->Owner();
    Vec3 min = layer.TransformPoint(ground->CellBoundsMin());
    Vec3 max = layer.TransformPoint(ground->CellBoundsMax());
    boundary1 = min + Vec3{halfWidth, halfHeight, 0};
    boundary2 = max - Vec3{halfWidth, halfHeight, 0};
    if (controller) controller->SetBounds(min, max);
}

// Bars left and right on a wider screen, top and bottom on a taller one.
void CameraController::FitViewport(Camera& camera) {
    float scale = camera.Aspect() / (16.0f / 9.0f);
    if (scale < 1) {
        camera.viewport = {0, (1 - scale) / 2, 1, scale};
    } else {
        float width = 1 / scale;
        camera.viewport = {(1 - width) / 2, 0, width, 1};
    }
}

void CameraController::OnAfterUpdate() {
    if (SceneObject* target = player) {
        Vec3 at = target->Position();
        Vec3 here = Owner().Position();
        Owner().SetPosition(ClampInside({at.x, at.y, here.z}, boundary1, boundary2));
    }
    if (musicStarted) return;
    musicStarted = true;
    if (AudioManager* audio = AudioManager::instance) audio->PlayBGM(musicToPlay);
}

}  // namespace rpg
