#include "engine/SceneLoader.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ObjectBuilder.h"

namespace rpg {

namespace {

constexpr int kMaxDepth = 64;

struct TooDeep {};

using Json = nlohmann::ordered_json;

Value ToValue(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean:
            return json.get<bool>();
        case Json::value_t::number_integer:
            return json.get<int64_t>();
        case Json::value_t::number_unsigned: {
            uint64_t n = json.get<uint64_t>();
            return n <= uint64_t(INT64_MAX) ? Value(int64_t(n)) : Value(double(n));
        }
        case Json::value_t::number_float:
            return json.get<double>();
        case Json::value_t::string:
            return json.get<std::string>();
        case Json::value_t::array: {
            Value::List list;
            list.reserve(json.size());
            for (const auto& item : json)
                list.push_back(ToValue(item));
            return list;
        }
        case Json::value_t::object: {
            Value::Record record;
            record.reserve(json.size());
            for (const auto& [key, item] : json.items())
                record.emplace_back(key, ToValue(item));
            return record;
        }
        default:
            return Value();
    }
}

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Whatever can be read once the file opens, as a stream would give it (nothing for a folder).
bool ReadFile(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    text.clear();
    char buffer[1 << 14];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return true;
}

}  // namespace

Value SceneLoader::ParseJson(const std::string& text, const std::string& file,
                             std::vector<std::string>& faults) {
    try {
        // Objects keep the order they were written in: scene order matters.
        Json json = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        });
        return ToValue(json);
    } catch (const TooDeep&) {
        faults.push_back(file + ": /: nesting deeper than " + std::to_string(kMaxDepth) +
                         " levels");
    } catch (const Json::parse_error& e) {
        faults.push_back(file + ": " + LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) +
                         ": malformed JSON: " + e.what());
    } catch (const Json::exception& e) {
        faults.push_back(file + ": /: malformed JSON: " + e.what());
    }
    return Value();
}

std::vector<SceneObject*> SceneLoader::LoadScene(const std::string& name,
                                                 std::vector<std::string>& faults) {
    std::string path = engine.Content().ScenePath(name);
    std::string text;
    if (!ReadFile(path, text)) {
        faults.push_back(path + ": /: there is no scene \"" + name + "\"");
        return {};
    }
    return LoadSceneText(text, path, faults);
}

std::vector<SceneObject*> SceneLoader::LoadSceneText(const std::string& text,
                                                     const std::string& file,
                                                     std::vector<std::string>& faults) {
    size_t before = faults.size();
    Value document = ParseJson(text, file, faults);
    if (faults.size() > before) return {};
    ObjectBuilder builder(engine, file, faults);
    const Value* objects = document.Find("objects");
    if (document.GetKind() != Value::Kind::Record || !objects ||
        objects->GetKind() != Value::Kind::List) {
        builder.Fault("expected a scene: {\"objects\": [object records]}");
        return {};
    }
    for (const auto& [key, value] : document.AsRecord()) {
        if (key == "objects") continue;
        builder.Push(key);
        builder.Fault("unknown scene entry \"" + key + "\" (objects)");
        builder.Pop();
    }
    builder.Push("objects");
    for (size_t i = 0; i < objects->AsList().size(); ++i) {
        builder.Push(i);
        if (SceneObject* root = builder.Build(objects->AsList()[i], nullptr)) builder.AddRoot(root);
        builder.Pop();
    }
    builder.Pop();
    if (!builder.Finish() || faults.size() > before) {
        builder.Discard();
        return {};
    }
    return builder.Roots();
}

SceneObject* SceneLoader::LoadTemplate(const std::string& name, std::vector<std::string>& faults) {
    std::string path = engine.Content().TemplatePath(name);
    std::string text;
    if (!ReadFile(path, text)) {
        faults.push_back(path + ": /: there is no template \"" + name + "\"");
        return nullptr;
    }
    return LoadTemplateText(text, path, name, faults);
}

SceneObject* SceneLoader::LoadTemplateText(const std::string& text, const std::string& file,
                                           const std::string& name,
                                           std::vector<std::string>& faults) {
    size_t before = faults.size();
    Value document = ParseJson(text, file, faults);
    if (faults.size() > before) return nullptr;
    ObjectBuilder builder(engine, file, faults);
    SceneObject* root = builder.Build(document, nullptr);
    if (!root) return nullptr;
    if (!document.Find("name")) root->SetName(std::filesystem::path(name).filename().string());
    builder.AddRoot(root);
    if (!builder.Finish() || faults.size() > before) {
        builder.Discard();
        return nullptr;
    }
    engine.MakeTemplate(*root);
    return root;
}

}  // namespace rpg
