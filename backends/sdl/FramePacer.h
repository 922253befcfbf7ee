#pragma once

namespace rpg {

// Keeps a window's frames to at most one a period: after each present it tells how long to rest
// for the rest of the frame's share. Where vsync held the present back, the share is used up and
// nothing is rested, so vsync keeps the pace wherever it holds.
class FramePacer {
  public:
    // A rest shorter than this part of the period is vsync's jitter, not a short frame.
    static constexpr double kJitter = 0.1;

    // Seconds; 0 leaves frames unpaced.
    explicit FramePacer(double period) : period(period) {}
    void SetPeriod(double seconds) { period = seconds; }
    double Period() const { return period; }

    // `now` (seconds) just after a present: the seconds to rest before the next frame starts.
    double Rest(double now);

  private:
    double period;
    bool started = false;
    double frameStart = 0;  // when this frame began: the last rest's end
};

}  // namespace rpg
