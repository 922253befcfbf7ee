#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"

namespace rpg {

class Camera;
class GlobalLight;
class SpriteRenderer;

// Builds the frame's draw list at the draw step from the enabled renderers, tile layers, the
// main camera, the light and the screen drawers, and hands it to the render target.
class RenderSystem final : public Subsystem {
  public:
    explicit RenderSystem(Engine& engine) : engine(engine) {}
    static RenderSystem& Of(Engine& engine);

    // The backend's window (not owned); nullptr for none.
    void SetTarget(RenderTarget* newTarget) { target = newTarget; }
    ScreenSize Screen() const { return target ? target->Size() : ScreenSize{}; }
    float ScreenAspect() const;
    // The list of the last frame drawn.
    const DrawList& LastFrame() const { return frame; }

    Camera* MainCamera() const;
    GlobalLight* Light() const { return lights.empty() ? nullptr : lights.front(); }

    // Components register while they are enabled and active.
    void Add(SpriteRenderer& renderer);
    void Remove(SpriteRenderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(GlobalLight& light);
    void Remove(GlobalLight& light);
    // A tile layer draws until it is removed; remove it before it goes away.
    void AddTileLayer(const TileLayer& layer);
    void RemoveTileLayer(const TileLayer& layer);
    // The drawer of a component draws in the hierarchy order of the component's object.
    void AddScreenDrawer(const Component& component, ScreenDrawer& drawer);
    void RemoveScreenDrawer(const Component& component);

    // A line for the game maker drawn over everything, at the top of the canvas (a file that
    // did not reload); empty for none.
    void SetNotice(std::string text) { notice = std::move(text); }
    const std::string& Notice() const { return notice; }

    void Draw() override;

  private:
    struct TileEntry {
        const TileLayer* layer;
        uint64_t order;
    };

    CameraView View() const;
    void CollectWorld();
    void CollectScreen(const SceneObject& object);
    void DrawNotice();

    Engine& engine;
    RenderTarget* target = nullptr;
    std::vector<SpriteRenderer*> renderers;
    std::vector<Camera*> cameras;      // by creation order
    std::vector<GlobalLight*> lights;  // by creation order
    std::vector<TileEntry> tileLayers;
    uint64_t tileLayersAdded = 0;
    std::unordered_map<const Component*, ScreenDrawer*> drawers;
    // The drawers' objects and their parents: the part of the hierarchy the screen walk visits.
    std::unordered_set<const SceneObject*> drawerPaths;
    DrawList frame;
    std::string notice;
};

}  // namespace rpg
