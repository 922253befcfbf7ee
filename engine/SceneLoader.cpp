/*
 * Turns JSON text into Values and those into scene objects, all or nothing. The parser's events go
 * to a ValueMaker, which builds the Value tree in place; an ObjectBuilder then makes objects from
 * it and collects faults with their location. Faults are appended to the caller's list, so each
 * load compares the list's length with that at its start to learn whether it failed. Only after
 * Finish succeeds without new faults do objects reach the caller; otherwise they are discarded.
 */
#include "engine/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "engine/Engine.h"
#include "engine/FileText.h"
#include "engine/ObjectBuilder.h"

namespace rpg {

namespace {

constexpr int kMaxDepth = 64;

using Json = nlohmann::ordered_json;

// Makes values straight from the parser's events, without a JSON tree in between. Objects keep
// the order they were written in (scene order matters), and a key written twice keeps its first
// place with the last value, as an ordered tree would.
class ValueMaker {
  public:
    bool null() { return Put(Value()); }
    bool boolean(bool b) { return Put(b); }
    bool number_integer(int64_t n) { return Put(n); }
    bool number_unsigned(uint64_t n) {
        // The parser reports non-negative integers here, so 5 arrives as unsigned and becomes an
        // ordinary Int. Above INT64_MAX the value turns into a double and may lose its last
        // digits.
        return Put(n <= uint64_t(INT64_MAX) ? Value(int64_t(n)) : Value(double(n)));
    }
    bool number_float(double n, const std::string&) { return Put(n); }
    bool string(std::string& text) { return Put(std::move(text)); }
    // JSON text has no binary values; the parser's interface asks for the method all the same.
    bool binary(Json::binary_t&) { return Put(Value()); }
    bool start_object(size_t) { return Open(Value::Record()); }
    bool start_array(size_t) { return Open(Value::List()); }
    // Finds or makes the entry that the next value goes into and points slot at it. The pointer
    // holds because the record does not grow again before that value is placed. A nested record
    // may move slot, but after it closes the outer record's next event is another key or its end.
    bool key(std::string& name) {
        if (TooDeep()) return false;
        Value::Record& record = open.back()->AsRecord();
        auto same = [&name](const auto& entry) { return entry.first == name; };
        if (auto it = std::find_if(record.begin(), record.end(), same); it != record.end()) {
            it->second = Value();
            slot = &it->second;
        } else {
            slot = &record
                        .emplace_back(std::piecewise_construct,
                                      std::forward_as_tuple(std::move(name)), std::tuple<>())
                        .second;
        }
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        message = e.what();
        // Only syntax faults carry a position. Others, such as a number too large for a double,
        // leave byte empty and are reported for the whole document.
        if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&e)) byte = syntax->byte;
        return false;
    }

    Value result;
    bool tooDeep = false;
    std::string message;         // of the parser's fault, if any
    std::optional<size_t> byte;  // where a syntax fault is
  private:
    // Anything inside more than kMaxDepth lists and records.
    bool TooDeep() {
        // Stays set once true. With 64 containers open another may still open, making 65; the
        // first key or value inside that one stops the parse.
        tooDeep = tooDeep || open.size() > size_t(kMaxDepth);
        return tooDeep;
    }
    // Stores a value as the document, as a new list item or in the latest key's slot, and returns
    // where it landed. Open keeps that address, which stays valid because a parent does not grow
    // while a container inside it is open.
    Value* Place(Value value) {
        if (open.empty()) return &(result = std::move(value));
        Value& parent = *open.back();
        if (parent.GetKind() == Value::Kind::List)
            return &parent.AsList().emplace_back(std::move(value));
        return &(*slot = std::move(value));
    }
    bool Put(Value value) {
        if (TooDeep()) return false;
        Place(std::move(value));
        return true;
    }
    bool Open(Value container) {
        if (TooDeep()) return false;
        open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        // The parser matches brackets before it reports an end, so there is an open container to
        // remove.
        open.pop_back();
        return true;
    }

    std::vector<Value*> open;  // the lists and records being filled, innermost last
    Value* slot = nullptr;     // of the latest key
};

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

// The text of a scene or template file (`what` names it), or false with the fault: nothing
// there, a folder, or a file that cannot be read to its end.
bool ReadContentFile(const std::string& path, const std::string& what, FileRead& read,
                     std::string& text, std::vector<std::string>& faults) {
    read = ReadFileText(path, text);
    std::string fault;
    if (!read.exists)
        fault = "there is no " + what;
    else if (read.folder)
        fault = "the " + what + " is a folder, not a file";
    else if (!read.complete)
        fault = "cannot read the " + what;
    if (fault.empty()) return true;
    faults.push_back(path + ": /: " + fault);
    return false;
}

}  // namespace

Value SceneLoader::ParseJson(const std::string& text, const std::string& file,
                             std::vector<std::string>& faults) {
    ValueMaker maker;
    if (Json::sax_parse(text, &maker)) return std::move(maker.result);
    // Asked first: when the maker itself stops the parse, the parser reports no fault, so message
    // and byte are empty.
    if (maker.tooDeep) {
        faults.push_back(file + ": /: nesting deeper than " + std::to_string(kMaxDepth) +
                         " levels");
    } else if (maker.byte) {
        // The parser counts bytes from 1 and LineAndColumn from 0. Zero is kept apart because
        // subtracting 1 from it would wrap around.
        faults.push_back(file + ": " + LineAndColumn(text, *maker.byte == 0 ? 0 : *maker.byte - 1) +
                         ": malformed JSON: " + maker.message);
    } else {
        faults.push_back(file + ": /: malformed JSON: " + maker.message);
    }
    return Value();
}

std::vector<SceneObject*> SceneLoader::LoadScene(const std::string& name,
                                                 std::vector<std::string>& faults) {
    std::string path = engine.Content().ScenePath(name);
    // Noted before reading, so the path is on record even when the file is absent or faulty.
    engine.Content().NoteFile(path);
    std::string text;
    FileRead read;
    if (!ReadContentFile(path, "scene \"" + name + "\"", read, text, faults)) return {};
    return LoadSceneText(text, path, faults);
}

std::vector<SceneObject*> SceneLoader::LoadSceneText(const std::string& text,
                                                     const std::string& file,
                                                     std::vector<std::string>& faults) {
    // The count tells failure apart from success, since the text "null" also parses to a null
    // value without a fault.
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
        // An unknown entry spoils the load but does not end it, so the objects are still checked
        // and their faults reported in the same pass.
        builder.Fault("unknown scene entry \"" + key + "\" (objects)");
        builder.Pop();
    }
    builder.Push("objects");
    for (size_t i = 0; i < objects->AsList().size(); ++i) {
        builder.Push(i);
        // A record that gives no object is passed over, so the ones after it are still built and
        // checked.
        if (SceneObject* root = builder.Build(objects->AsList()[i], nullptr)) builder.AddRoot(root);
        builder.Pop();
    }
    builder.Pop();
    // Finish stands first so that it runs even when faults were already found. One new fault
    // anywhere discards the whole scene, including objects that were fine.
    if (!builder.Finish() || faults.size() > before) {
        builder.Discard();
        return {};
    }
    return builder.Roots();
}

SceneObject* SceneLoader::LoadTemplate(const std::string& name, std::vector<std::string>& faults,
                                       FileRead& file) {
    std::string path = engine.Content().TemplatePath(name);
    engine.Content().NoteFile(path);
    std::string text;
    if (!ReadContentFile(path, "template \"" + name + "\"", file, text, faults)) return nullptr;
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
    // Without a "name" entry the object is called after the last part of the template's name:
    // "enemies/bat" gives "bat".
    if (!document.Find("name")) root->SetName(std::filesystem::path(name).filename().string());
    builder.AddRoot(root);
    if (!builder.Finish() || faults.size() > before) {
        builder.Discard();
        return nullptr;
    }
    // Reached only by a tree without faults, so a half-built object does not become a template.
    engine.MakeTemplate(*root);
    return root;
}

}  // namespace rpg
