#include "engine/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "engine/SceneLoader.h"

namespace rpg {

namespace fs = std::filesystem;

namespace {

// Names of the JSON files below a folder, relative to it and without the extension.
std::vector<std::string> JsonNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path relative = fs::relative(entry.path(), folder).replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> CheckContent(const std::string& contentDir,
                                      const std::vector<std::string>& assetDirs) {
    LogCapture quiet;  // loading logs nothing the report does not already say
    EngineSettings settings;
    settings.contentDir = contentDir;
    settings.assetDirs = assetDirs;
    Engine engine(std::move(settings));
    std::vector<std::string> faults;
    std::error_code error;
    if (!fs::is_directory(fs::path(contentDir) / "scenes", error))
        faults.push_back(contentDir + ": there is no scenes folder");
    for (const std::string& name : JsonNames(fs::path(contentDir) / "templates"))
        engine.Content().Template(name, &faults);
    for (const std::string& name : JsonNames(fs::path(contentDir) / "scenes")) {
        std::vector<SceneObject*> roots = SceneLoader(engine).LoadScene(name, faults);
        for (SceneObject* root : roots)
            engine.Destroy(*root);
    }
    // A broken template is reported where it is defined and again where it is used.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (std::string& fault : faults)
        if (seen.insert(fault).second) unique.push_back(std::move(fault));
    return unique;
}

}  // namespace rpg
