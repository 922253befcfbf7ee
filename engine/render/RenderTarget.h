#pragma once

namespace rpg {

struct DrawList;

struct ScreenSize {
    int width = 1280, height = 720;
};

// Where frames are drawn: a backend's window. Without one (headless) the screen is 1280x720.
class RenderTarget {
  public:
    virtual ~RenderTarget() = default;
    // Pixels of the drawable area; the cameras' aspect follows it.
    virtual ScreenSize Size() const = 0;
    // Draws a frame's list at the draw step.
    virtual void Render(const DrawList& list) = 0;
};

}  // namespace rpg
