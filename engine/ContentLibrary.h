#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileText.h"
#include "platform/Value.h"

namespace rpg {

class Engine;
class SceneObject;
struct FieldMarks;

// A value of a marked field or argument, as loading met it (see FieldMarks).
struct MarkedValue {
    std::string place;  // "<file>: <JSON pointer>"
    const FieldMarks* marks;
    Value value;
};

// The game's content folder: scene and template files, and assets by kind. Templates and assets
// load on first use and stay, but a template that nothing outside it refers to any more can be
// taken out (it loads again on its next use); a broken one is remembered with its faults.
class ContentLibrary {
  public:
    explicit ContentLibrary(Engine& engine) : engine(engine) {}

    void SetRoots(std::string contentDir, std::vector<std::string> assetDirs);
    const std::string& ContentDir() const { return contentDir; }
    // A file by its path relative to the content folder, looked for in the content folder and
    // then in the generated asset folders; empty when it is nowhere.
    std::string FindFile(const std::string& relative) const;
    // Where a file of the content folder would be, whether or not it is there.
    std::string ContentPath(const std::string& relative) const;
    std::string ScenePath(const std::string& name) const;
    // Whether `name` is a scene of the game: a plain name (no folders) whose file is there.
    bool HasScene(const std::string& name) const;
    std::string TemplatePath(const std::string& name) const;
    // Whether the content folder is there.
    bool Exists() const;
    // The scene the game starts with, named by game.json ({"firstScene": NAME}), or "" with
    // the fault in `fault`.
    std::string FirstScene(std::string& fault) const;
    std::string GameFilePath() const { return ContentPath("game.json"); }

    // A template's root, or nullptr with its faults in `faults` (or the log when not given).
    const SceneObject* Template(const std::string& name,
                                std::vector<std::string>* faults = nullptr);
    // Takes out the templates whose objects and components no reference outside them holds:
    // those a scene's building copied and nothing will copy again. The caller destroys them.
    std::vector<SceneObject*> TakeUnreferencedTemplates();
    // Whether a template's file is there (a regular file). Found by loading it, which a template
    // being loaded right now needs no more; a path with nothing at it is not remembered.
    bool HasTemplateFile(const std::string& name);
    // Templates being loaded right now, to detect templates that contain themselves.
    bool IsLoading(const std::string& name) const { return loading.count(name) > 0; }

    // Keeps the marked values that loading meets from now on in `into`, for the content
    // checker; nullptr keeps none, as in play.
    void KeepMarkedValues(std::vector<MarkedValue>* into) { marked = into; }
    bool KeepsMarkedValues() const { return marked != nullptr; }
    void NoteMarked(MarkedValue value) {
        if (marked) marked->push_back(std::move(value));
    }

    // Assets: each kind has a loader that turns a name into a shared object.
    using AssetLoader =
        std::function<std::shared_ptr<const void>(const std::string& name, std::string& error)>;
    // WithScenes: the kind's assets come from files that scenes are made of (maps), which a game
    // maker edits, and are read again with the templates when a scene reloads.
    enum class Reloads : bool { No, WithScenes };
    void RegisterAssetKind(std::string kind, AssetLoader loader, Reloads reloads = Reloads::No);
    bool HasAssetKind(std::string_view kind) const;
    const void* Asset(std::string_view kind, const std::string& name, std::string& error);

    // ---- Reloading, for a watcher of the files (rpg --watch)
    // Notes every scene, template and map file that loading reads from now on, with its stamp.
    void NoteFiles() { noting = true; }
    // The loaders tell each file they read or looked for; noted with its stamp as it is now.
    void NoteFile(const std::string& path);
    const std::map<std::string, FileStamp>& NotedFiles() const { return noted; }

  private:
    struct TemplateEntry {
        SceneObject* root = nullptr;
        std::vector<std::string> faults;
        FileRead file;  // what was at its path
    };
    struct AssetEntry {
        std::shared_ptr<const void> asset;
        std::string error;
    };

  public:
    // Templates and scene-file assets as loaded so far.
    struct Loaded {
        std::map<std::string, TemplateEntry> templates;
        std::map<std::pair<std::string, std::string>, AssetEntry> assets;
    };
    // Takes them out, so that their next use reads their files again.
    Loaded TakeLoaded();
    // Puts them back in place of what was loaded since: the files' new state did not load.
    void PutBack(Loaded loaded);
    // Keeps what was taken out alive until the next Retire: the draw list of the last frame may
    // still show its sprites. Template roots stay anyway, as every template does.
    void Retire(Loaded loaded) { retired = std::move(loaded); }

  private:
    TemplateEntry LoadTemplate(const std::string& name);

    Engine& engine;
    std::string contentDir;
    std::vector<std::string> assetDirs;
    std::map<std::string, TemplateEntry> templates;
    std::set<std::string> loading;
    std::map<std::string, AssetLoader, std::less<>> assetKinds;
    std::set<std::string, std::less<>> sceneFileKinds;
    std::map<std::pair<std::string, std::string>, AssetEntry> assets;
    std::vector<MarkedValue>* marked = nullptr;
    bool noting = false;
    std::map<std::string, FileStamp> noted;
    Loaded retired;
};

}  // namespace rpg
