#include "backends/sdl/FramePacer.h"

namespace rpg {

double FramePacer::Rest(double now) {
    double rest = 0;
    if (period > 0 && started) {
        rest = period - (now - frameStart);
        if (rest < period * kJitter) rest = 0;
    }
    // A rest that overruns shortens the next one, so that the pace holds on average.
    frameStart = now + rest;
    started = true;
    return rest;
}

}  // namespace rpg
