// audiogen: renders content/audio/*.score note scores to WAV clips with their duration and loop.
#include <nlohmann/json.hpp>

#include "tools/audio/ScoreParser.h"
#include "tools/audio/Synthesizer.h"
#include "tools/audio/WavWriter.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ToolMain.h"

// Parsing and rendering both finish before the first write, so a score that throws in either step
// writes neither file.
int main(int argc, char** argv) {
    using namespace rpg::tools;
    return RunOverSources(argc, argv, "audiogen OUTPUT_FOLDER SOURCE.score...",
                          [](const std::string& folder, const std::string& source) {
                              Score score = ParseScoreFile(source);
                              std::vector<float> samples = RenderScore(score);
                              // The duration is counted from the rendered samples, so for a
                              // one-shot it includes the release or echo tail that rings past the
                              // written length. The ordered type keeps duration ahead of loop in
                              // the output.
                              nlohmann::ordered_json clip = {
                                  {"duration", static_cast<double>(samples.size()) / sampleRate},
                                  {"loop", score.loop}};
                              std::string stem = folder + "/" + score.name;
                              WriteOutputFile(stem + ".wav", WavBytes(samples, sampleRate));
                              WriteOutputFile(stem + ".json", clip.dump(1) + "\n");
                          });
}
