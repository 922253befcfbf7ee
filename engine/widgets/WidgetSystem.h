#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ScreenList.h"
#include "engine/widgets/Navigator.h"
#include "engine/widgets/WidgetTree.h"
#include "platform/Object.h"

namespace rpg {

class Canvas;
class SceneObject;
class SelectionOwner;
class TouchButton;

// The widgets' part of the engine: the tree of the canvases, the one selection, and once a frame
// (from the first canvas or selection owner to update) taps, touch controls, keyboard and pad.
// It draws every canvas, by order, when the render system reaches the first canvas in the
// hierarchy.
class WidgetSystem final : public Subsystem {
  public:
    explicit WidgetSystem(Engine& engine) : engine(engine) {}
    static WidgetSystem& Of(Engine& engine);

    WidgetTree& Tree() { return tree; }

    SceneObject* Selected() const { return selected.Get(); }
    void SetSelected(SceneObject* object);
    void SetNavigationScope(SceneObject* object) { scope = object; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddOwner(SelectionOwner& owner);
    void RemoveOwner(SelectionOwner& owner);

    void Update();
    // A touch button went away while held: its virtual button is let go until another holds it.
    void ReleaseTouchButton(const std::string& name);

  private:
    // Stands in the render system's walk for one canvas.
    class CanvasDrawer final : public ScreenDrawer {
      public:
        CanvasDrawer(WidgetSystem& system, const Canvas& canvas) : system(system), canvas(canvas) {}
        void DrawScreen(ScreenList& list) override;

      private:
        WidgetSystem& system;
        const Canvas& canvas;
    };

    void Select(SceneObject* object);
    const SelectionOwner& Settings() const;
    void HandleTaps();
    void HandleTouchControls();
    void AdoptFingers(TouchButton& button);
    void HandleHeldButtons(const SelectionOwner& settings);
    void HandleNavigation(const SelectionOwner& settings);
    void HandleSubmit(const SelectionOwner& settings);
    void Move(MoveDirection direction);

    Engine& engine;
    WidgetTree tree;
    std::unordered_map<const Canvas*, CanvasDrawer> drawers;
    std::vector<SelectionOwner*> owners;  // enabled, by creation
    uint64_t updatedFrame = 0;
    struct TouchName {
        std::string name;
        bool down;  // as last written to the virtual layer
    };
    std::vector<TouchName> touchNames;

    Ref<SceneObject> selected;
    Ref<SceneObject> scope;  // where navigation stays, when set
    bool notifying = false;  // inside OnSelect or OnDeselect callbacks
    bool pendingSelection = false;
    Ref<SceneObject> pending;

    bool moving = false;  // a direction is held
    MoveDirection lastMove = MoveDirection::Up;
    double nextMoveAt = 0;
};

}  // namespace rpg
