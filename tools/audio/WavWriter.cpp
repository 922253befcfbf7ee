/*
 * Builds a whole WAV file in memory as a string of bytes: a 44-byte header written field by field,
 * then one 16-bit value per sample. The numbers go through PutLittleEndian, since RIFF stores them
 * lowest byte first.
 */
#include "tools/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rpg::tools {

namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

std::string WavBytes(const std::vector<float>& samples, int rate) {
    constexpr int channels = 1, bitsPerSample = 16;
    uint32_t dataSize = static_cast<uint32_t>(samples.size() * channels * bitsPerSample / 8);
    std::string out = "RIFF";
    // The RIFF size counts what follows its own field: 36 more header bytes and the data. 100
    // samples make 200 data bytes, so 236 here.
    PutLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, static_cast<uint32_t>(rate), 4);
    PutLittleEndian(out, static_cast<uint32_t>(rate * channels * bitsPerSample / 8), 4);
    PutLittleEndian(out, channels * bitsPerSample / 8, 2);
    PutLittleEndian(out, bitsPerSample, 2);
    out += "data";
    PutLittleEndian(out, dataSize, 4);
    out.reserve(out.size() + dataSize);
    for (float sample : samples) {
        // Clamping first keeps the rounded value within -32767..32767, which int16_t holds; 0.5
        // becomes 16384.
        long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        PutLittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xffff, 2);
    }
    return out;
}

}  // namespace rpg::tools
