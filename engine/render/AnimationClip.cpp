#include <cmath>

#include "platform/Sprite.h"

namespace rpg {

size_t AnimationClip::FrameIndexAt(double seconds) const {
    if (frames.empty() || !(fps > 0) || seconds <= 0) return 0;
    // Frame boundaries fall on sums of float frame times: a hair of slack keeps them exact.
    auto index = size_t(std::floor(seconds * fps + 1e-4));
    return loop ? index % frames.size() : std::min(index, frames.size() - 1);
}

const Sprite* AnimationClip::FrameAt(double seconds) const {
    return frames.empty() ? nullptr : frames[FrameIndexAt(seconds)];
}

}  // namespace rpg
