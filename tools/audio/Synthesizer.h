#pragma once

#include <vector>

#include "tools/audio/Score.h"

namespace rpg::tools {

constexpr int sampleRate = 44100;

// Renders a score to mono samples scaled so that the loudest one reaches the score's peak. A
// looping score lasts exactly its written length, with the release and echo tails that run past
// the end added back onto its start so that the loop point is seamless; a one-shot lasts until
// its last tail has died away. Throws SourceError for a score that renders silence.
std::vector<float> RenderScore(const Score& score);

}  // namespace rpg::tools
