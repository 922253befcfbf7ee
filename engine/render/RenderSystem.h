#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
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
    void SortWorld();
    void FindScreenSteps();
    bool OnPaths(const SceneObject* object) const;
    void AddScreenSteps(const SceneObject& object);
    void CollectScreen();
    void DrawNotice();

    Engine& engine;
    RenderTarget* target = nullptr;
    // By the drawing order of the last frame, so that a frame starts from a sorted list.
    std::vector<SpriteRenderer*> renderers;
    // The world commands being sorted, each with the renderer it came from (none for tiles).
    struct Sorting {
        WorldCommand command;
        SpriteRenderer* renderer;
    };
    std::vector<Sorting> sorting;
    std::vector<SpriteRenderer*> unsprited;  // the renderers without a sprite this frame
    std::vector<Camera*> cameras;            // by creation order
    std::vector<GlobalLight*> lights;        // by creation order
    std::vector<TileEntry> tileLayers;
    uint64_t tileLayersAdded = 0;
    std::unordered_map<const Component*, ScreenDrawer*> drawers;
    uint64_t drawersChanged = 0;  // counts the drawers added and removed
    // The calls of a walk of the hierarchy that visits each drawer's object and the objects
    // above it, in the walk's order; found again when the drawers change or objects get new
    // parents or places among their siblings.
    struct ScreenStep {
        const Component* component;
        ScreenDrawer* drawer;
        bool afterChildren;
    };
    std::vector<ScreenStep> screenSteps;
    std::vector<const SceneObject*> paths;  // the drawers' objects and those above, sorted
    bool stepsKnown = false;
    uint64_t stepsOrder = 0;  // the order revision they were found at
    DrawList frame;
    std::string notice;
};

}  // namespace rpg
