#include "engine/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "engine/SceneLoader.h"
#include "engine/tiled/MapLoader.h"

namespace rpg {

namespace fs = std::filesystem;

namespace {

// The files below a folder with one of the extensions, relative to it, in order.
std::vector<fs::path> FilesBelow(const fs::path& folder,
                                 std::initializer_list<std::string_view> extensions) {
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        for (std::string_view extension : extensions)
            if (entry.path().extension() == extension)
                files.push_back(fs::relative(entry.path(), folder));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Names of the JSON files below a folder, relative to it and without the extension.
std::vector<std::string> JsonNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (fs::path file : FilesBelow(folder, {".json"}))
        names.push_back(file.replace_extension().generic_string());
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
    // Maps no scene uses yet are checked on their own, tilesets included.
    auto read = tiled::ReadFromFolders(contentDir, assetDirs);
    for (const fs::path& file : FilesBelow(fs::path(contentDir) / "maps", {".tmx", ".tmj"})) {
        tiled::TiledMap map;
        tiled::LoadMap((fs::path(contentDir) / "maps" / file).string(), map, faults, read);
    }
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
