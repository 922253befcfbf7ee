/*
 * Maps names to files of the content folder and caches the templates and assets loaded from them.
 * A first use loads an entry and stores it, and a stored failure answers later uses with the same
 * faults. For a reload, TakeLoaded moves the templates and scene-file assets out, and PutBack
 * restores them. Template roots are plain pointers that nothing here destroys, while assets are
 * shared pointers.
 */
#include "engine/ContentLibrary.h"

#include <filesystem>
#include <unordered_set>

#include "engine/SceneLoader.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

namespace fs = std::filesystem;

namespace {

// Adds one for each reference to a member of the tree, going down through nested lists and
// records.
void CountReferencesWithin(const Value& value, const std::unordered_set<const Object*>& tree,
                           uint64_t& count) {
    switch (value.GetKind()) {
        case Value::Kind::Reference:
            count += tree.count(value.AsReference());
            break;
        case Value::Kind::List:
            for (const Value& item : value.AsList())
                CountReferencesWithin(item, tree, count);
            break;
        case Value::Kind::Record:
            for (const auto& [key, item] : value.AsRecord())
                CountReferencesWithin(item, tree, count);
            break;
        default:
            break;
    }
}

// Whether a reference held outside the template's tree points into it: every reference is
// counted by its target, and those that the tree's own fields hold are set against the count.
bool ReferredFromOutside(const SceneObject& root) {
    std::vector<const SceneObject*> objects{&root};
    std::unordered_set<const Object*> tree;
    uint64_t held = 0;
    // The list grows while it is walked, as each object appends its children. The loop goes by
    // index because an insert can move the vector's storage and leave an iterator dangling.
    for (size_t i = 0; i < objects.size(); ++i) {
        const SceneObject* object = objects[i];
        tree.insert(object);
        held += object->Referrers();
        for (const auto& component : object->Components()) {
            tree.insert(component.get());
            held += component->Referrers();
        }
        objects.insert(objects.end(), object->Children().begin(), object->Children().end());
    }
    if (held == 0) return false;
    uint64_t own = 0;
    for (const SceneObject* object : objects) {
        for (const auto& component : object->Components()) {
            const ComponentClass& info = component->Class();
            const void* self = info.self(component.get());
            for (const FieldInfo& field : info.Fields())
                CountReferencesWithin(field.get(self), tree, own);
        }
    }
    // With 3 references held and 2 found in the tree's own fields, 1 comes from outside. One that
    // the tree keeps anywhere but in a reflected field counts as outside too, which keeps the
    // template.
    return held > own;
}

}  // namespace

void ContentLibrary::SetRoots(std::string content, std::vector<std::string> assets) {
    contentDir = std::move(content);
    assetDirs = std::move(assets);
}

std::string ContentLibrary::FindFile(const std::string& relative) const {
    std::error_code error;
    std::string inContent = ContentPath(relative);
    if (fs::exists(inContent, error)) return inContent;
    // The content folder hides a generated file of the same name; among the asset folders the
    // first match wins.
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
    // Just one fault is reported, a parse fault before those of the key, which a failed parse may
    // leave missing.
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
    // Marked while SceneLoader works, so that IsLoading can tell a template met again inside
    // itself. The caller stores the entry; until then the map lacks it.
    loading.insert(name);
    TemplateEntry entry;
    entry.root = SceneLoader(engine).LoadTemplate(name, entry.faults, entry.file);
    loading.erase(name);
    return entry;
}

std::vector<SceneObject*> ContentLibrary::TakeUnreferencedTemplates() {
    std::vector<SceneObject*> roots;
    for (auto it = templates.begin(); it != templates.end();) {
        SceneObject* root = it->second.root;
        // An entry without a root stays to keep its faults. Roots taken earlier in this pass are
        // still alive, so a template they refer to stays too, until a later call finds those
        // references gone.
        if (!root || ReferredFromOutside(*root)) {
            ++it;
            continue;
        }
        roots.push_back(root);
        it = templates.erase(it);
    }
    return roots;
}

bool ContentLibrary::HasTemplateFile(const std::string& name) {
    // A template being loaded is not in the map yet, so without this answer it would be loaded
    // again from within its own loading.
    if (IsLoading(name)) return true;
    auto it = templates.find(name);
    if (it == templates.end()) {
        TemplateEntry entry = LoadTemplate(name);
        // Leaving the entry out lets the next call find a file made since.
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
    // A broken template reports its stored faults on each call, not just on the one that loaded
    // it.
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
    // Copies the kind, so it has to come before the next line moves it away.
    if (reloads == Reloads::WithScenes) sceneFileKinds.insert(kind);
    assetKinds[std::move(kind)] = std::move(loader);
}

bool ContentLibrary::HasAssetKind(std::string_view kind) const {
    return assetKinds.find(kind) != assetKinds.end();
}

// The loader runs once per kind and name while the entry stays, and a failure is stored like a
// success. The pointer returned is borrowed from the entry, so it must not be kept past the
// entry's life without another owner.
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
        // A null result thus comes with a message even when the loader gave none.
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
    // A moved-from map has unspecified content, so it is emptied explicitly.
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
    // These go first because merge skips keys already present: a map file read again since
    // TakeLoaded would otherwise stay in place of the old asset.
    std::erase_if(assets,
                  [this](const auto& entry) { return sceneFileKinds.count(entry.first.first); });
    assets.merge(loaded.assets);
}

}  // namespace rpg
