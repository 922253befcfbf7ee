#pragma once

namespace rpg {

// A direction held on an axis, as lists scroll with it: one step at once, another after a delay,
// then one every interval while it stays held.
class HeldRepeat {
  public:
    // The step of this frame: +1 for the axis held up (above half way), -1 down, else 0.
    int Step(float axis, float delta, float delay, float interval);

  private:
    int held = 0;  // the direction held
    float next = 0;
};

}  // namespace rpg
