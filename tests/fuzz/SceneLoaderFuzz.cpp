// Feeds arbitrary bytes to the scene and template loaders: any input must end in faults or objects,
// never in a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "engine/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static rpg::LogCapture quiet;
    rpg::Engine engine;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> faults;
    for (rpg::SceneObject* root : rpg::SceneLoader(engine).LoadSceneText(text, "fuzz.json", faults))
        engine.Release(*root);
    engine.RunFrame(1.0 / 60.0);
    rpg::SceneLoader(engine).LoadTemplateText(text, "fuzz.json", "Fuzz", faults);
    quiet.Clear();
    return 0;
}
