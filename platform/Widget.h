#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace rpg {

class ScreenList;
class WidgetTree;

// A component of a canvas's widget tree. Widgets ignore their object's transform: where they lie
// comes from the RectLayout components up to the canvas. Only widgets of active objects below an
// enabled Canvas draw, take taps or take part in navigation.
class Widget : public Component {
  public:
    // Canvas pixels from the top-left corner, y down, as of the last layout. Layouts follow the
    // scene before drawing in every frame, before input is handled when a finger, a tap or a
    // move of the selection asks where widgets lie, and on ForceLayoutUpdate.
    Rect ScreenRect() const { return screenRect; }
    // The point lies inside it and inside every scroll view around it.
    bool Shows(Vec2 point) const { return screenRect.Contains(point) && clipRect.Contains(point); }

    void OnEnable() final;
    void OnDisable() final;

  protected:
    virtual void OnWidgetEnable() {}
    virtual void OnWidgetDisable() {}

  private:
    friend class WidgetTree;
    // Commands for the object's own look (before its children's) and after its children's.
    virtual void Draw(ScreenList&) {}
    virtual void DrawAfterChildren(ScreenList&) {}
    // On one object images draw first, then texts, then scroll clips; -1 draws nothing.
    virtual int DrawRank() const { return -1; }
    // Whether Draw would give again what it gave the last time it ran, so that the commands of
    // a canvas that nothing changed in can be kept. Widgets that keep no record say no.
    virtual bool DrawnAsBefore() const { return false; }

    Rect screenRect;
    Rect clipRect;  // what the scroll views around it leave visible
};

}  // namespace rpg
