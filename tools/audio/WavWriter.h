#pragma once

#include <string>
#include <vector>

namespace rpg::tools {

// A 16-bit PCM mono WAV file of the samples (-1..1).
std::string WavBytes(const std::vector<float>& samples, int rate);

}  // namespace rpg::tools
