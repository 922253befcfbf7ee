#include "engine/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "engine/MarkCheck.h"
#include "engine/SceneLoader.h"
#include "engine/tiled/MapLoader.h"

namespace rpg {

namespace fs = std::filesystem;

namespace {

// The entries below a folder with one of the extensions, relative to it, in order. Folders
// with such a name are listed too, so that loading them reports them.
std::vector<fs::path> FilesBelow(const fs::path& folder,
                                 std::initializer_list<std::string_view> extensions) {
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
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

// game.json's first scene, held to what a scene name field is.
void CheckGameFile(ContentLibrary& content, std::vector<MarkedValue>& marked,
                   std::vector<std::string>& faults) {
    static const FieldMarks sceneName = [] {
        FieldMarks marks;
        marks.sceneName = true;
        return marks;
    }();
    std::string fault;
    std::string first = content.FirstScene(fault);
    if (!fault.empty())
        faults.push_back(fault);
    else
        marked.push_back({content.GameFilePath() + ": /firstScene", &sceneName, first});
}

}  // namespace

std::vector<std::string> CheckContent(const std::string& contentDir,
                                      const std::vector<std::string>& assetDirs) {
    std::error_code error;
    if (!fs::is_directory(contentDir, error))
        return {contentDir + ": the content folder does not exist"};
    LogCapture quiet;  // loading logs nothing the report does not already say
    EngineSettings settings;
    settings.contentDir = contentDir;
    settings.assetDirs = assetDirs;
    Engine engine(std::move(settings));
    ContentLibrary& content = engine.Content();
    std::vector<MarkedValue> marked;
    content.KeepMarkedValues(&marked);
    std::vector<std::string> faults;
    if (!fs::is_directory(fs::path(contentDir) / "scenes", error))
        faults.push_back(contentDir + ": there is no scenes folder");
    CheckGameFile(content, marked, faults);
    for (const std::string& name : JsonNames(fs::path(contentDir) / "templates"))
        if (const SceneObject* root = content.Template(name, &faults))
            CheckRequiredFields(*root, content.TemplatePath(name), faults);
    // Maps no scene uses yet are checked on their own, tilesets included.
    auto read = tiled::ReadFromFolders(contentDir, assetDirs);
    for (const fs::path& file : FilesBelow(fs::path(contentDir) / "maps", {".tmx", ".tmj"})) {
        tiled::TiledMap map;
        tiled::LoadMap((fs::path(contentDir) / "maps" / file).string(), map, faults, read);
    }
    for (const std::string& name : JsonNames(fs::path(contentDir) / "scenes")) {
        std::vector<SceneObject*> roots = SceneLoader(engine).LoadScene(name, faults);
        for (SceneObject* root : roots) {
            CheckRequiredFields(*root, content.ScenePath(name), faults);
            engine.Destroy(*root);
        }
    }
    content.KeepMarkedValues(nullptr);
    CheckMarkedValues(marked, content, faults);
    // A broken template is reported where it is defined and again where it is used.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (std::string& fault : faults)
        if (seen.insert(fault).second) unique.push_back(std::move(fault));
    return unique;
}

}  // namespace rpg
