#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/TileMap.h"

namespace rpg {

// The scene's camera: a 16:9 view that follows the player inside the ground map's edges, and
// starts the scene's music.
class CameraController : public Component {
  public:
    Ref<SceneObject> player;
    Ref<SceneObject> lightSource;  // the scene object "Light Source", switched off at start
    Ref<TileMap> tilemap;          // the ground map whose used cells bound the view
    Vec3 boundary1, boundary2;     // lowest and highest camera position
    float halfHeight = 0, halfWidth = 0;
    int musicToPlay = 0;
    bool musicStarted = false;

    void OnStart() override;
    void OnAfterUpdate() override;

    static void Describe(ClassBuilder<CameraController>& c);

  private:
    void FitViewport(Camera& camera);
};

}  // namespace rpg
