#include "engine/ContentLibrary.h"

#include <filesystem>

#include "engine/SceneLoader.h"
#include "platform/Log.h"

namespace rpg {

namespace fs = std::filesystem;

void ContentLibrary::SetRoots(std::string content, std::vector<std::string> assets) {
    contentDir = std::move(content);
    assetDirs = std::move(assets);
}

std::string ContentLibrary::FindFile(const std::string& relative) const {
    std::error_code error;
    std::string inContent = ContentPath(relative);
    if (fs::exists(inContent, error)) return inContent;
    for (const std::string& dir : assetDirs) {
        fs::path generated = fs::path(dir) / relative;
        if (fs::exists(generated, error)) return generated.string();
    }
    return "";
}

std::string ContentLibrary::ContentPath(const std::string& relative) const {
    return (fs::path(contentDir) / relative).string();
}

std::string ContentLibrary::ScenePath(const std::string& name) const {
    return (fs::path(contentDir) / "scenes" / (name + ".json")).string();
}

bool ContentLibrary::HasScene(const std::string& name) const {
    // A name read from a save must not reach a file outside the scenes folder.
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string::npos)
        return false;
    std::error_code error;
    return fs::is_regular_file(ScenePath(name), error);
}

std::string ContentLibrary::TemplatePath(const std::string& name) const {
    return (fs::path(contentDir) / "templates" / (name + ".json")).string();
}

bool ContentLibrary::Exists() const {
    std::error_code error;
    return fs::is_directory(contentDir, error);
}

std::string ContentLibrary::FirstScene(std::string& fault) const {
    std::string path = GameFilePath();
    const std::string expected = "expected {\"firstScene\": \"<scene name>\"}";
    std::string text;
    FileRead read = ReadFileText(path, text);
    if (!read.regular || !read.complete) {
        fault = path +
                ": /: " + (read.exists ? "cannot read the game file" : "there is no game file") +
                "; " + expected;
        return "";
    }
    std::vector<std::string> faults;
    Value game = SceneLoader::ParseJson(text, path, faults);
    const Value* first = game.Find("firstScene");
    if (!faults.empty())
        fault = faults.front();
    else if (!first)
        fault = path + ": /: " + expected;
    else if (first->GetKind() != Value::Kind::String || first->AsString().empty())
        fault = path + ": /firstScene: expected a scene name, got " + first->Describe();
    else
        return first->AsString();
    return "";
}

ContentLibrary::TemplateEntry ContentLibrary::LoadTemplate(const std::string& name) {
    loading.insert(name);
    TemplateEntry entry;
    entry.root = SceneLoader(engine).LoadTemplate(name, entry.faults, entry.file);
    loading.erase(name);
    return entry;
}

bool ContentLibrary::HasTemplateFile(const std::string& name) {
    if (IsLoading(name)) return true;
    auto it = templates.find(name);
    if (it == templates.end()) {
        TemplateEntry entry = LoadTemplate(name);
        if (!entry.file.exists) return false;
        it = templates.emplace(name, std::move(entry)).first;
    }
    return it->second.file.regular;
}

const SceneObject* ContentLibrary::Template(const std::string& name,
                                            std::vector<std::string>* faults) {
    auto it = templates.find(name);
    if (it == templates.end()) it = templates.emplace(name, LoadTemplate(name)).first;
    const TemplateEntry& entry = it->second;
    if (!entry.root) {
        if (faults)
            faults->insert(faults->end(), entry.faults.begin(), entry.faults.end());
        else
            for (const std::string& fault : entry.faults)
                Log::Error(fault);
    }
    return entry.root;
}

void ContentLibrary::RegisterAssetKind(std::string kind, AssetLoader loader, Reloads reloads) {
    if (reloads == Reloads::WithScenes) sceneFileKinds.insert(kind);
    assetKinds[std::move(kind)] = std::move(loader);
}

bool ContentLibrary::HasAssetKind(std::string_view kind) const {
    return assetKinds.find(kind) != assetKinds.end();
}

const void* ContentLibrary::Asset(std::string_view kind, const std::string& name,
                                  std::string& error) {
    auto key = std::make_pair(std::string(kind), name);
    auto it = assets.find(key);
    if (it == assets.end()) {
        AssetEntry entry;
        auto loader = assetKinds.find(kind);
        if (loader == assetKinds.end())
            entry.error = "no loader for " + std::string(kind) + " assets";
        else
            entry.asset = loader->second(name, entry.error);
        if (!entry.asset && entry.error.empty()) entry.error = "not found";
        it = assets.emplace(std::move(key), std::move(entry)).first;
    }
    error = it->second.error;
    return it->second.asset.get();
}

void ContentLibrary::NoteFile(const std::string& path) {
    if (noting) noted[path] = StampOf(path);
}

ContentLibrary::Loaded ContentLibrary::TakeLoaded() {
    Loaded loaded;
    loaded.templates = std::move(templates);
    templates.clear();
    for (auto it = assets.begin(); it != assets.end();) {
        if (sceneFileKinds.count(it->first.first)) {
            loaded.assets.insert(assets.extract(it++));
        } else {
            ++it;
        }
    }
    return loaded;
}

void ContentLibrary::PutBack(Loaded loaded) {
    templates = std::move(loaded.templates);
    std::erase_if(assets,
                  [this](const auto& entry) { return sceneFileKinds.count(entry.first.first); });
    assets.merge(loaded.assets);
}

}  // namespace rpg
