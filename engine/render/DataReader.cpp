/*
 * Reads a JSON file into a Value and checks its records and lists, collecting faults as text lines
 * instead of stopping at the first. Callers push a key or index before going into an entry and pop
 * it after, and Fault turns that path into the pointer in its line.
 */
#include "engine/render/DataReader.h"

#include "engine/FileText.h"
#include "engine/SceneLoader.h"

namespace rpg {

bool DataReader::Load() {
    // Not through a stream: the first stream sets up the C++ locales, a quarter of a megabyte.
    std::string text;
    if (!ReadFileText(file, text).complete) {
        Fault("cannot be read");
        return false;
    }
    size_t before = lines.size();
    document = SceneLoader::ParseJson(text, file, lines);
    // The parser writes its messages straight into `lines`, past Fault, so the count is brought up
    // to date here.
    faults += int(lines.size() - before);
    return lines.size() == before;
}

bool DataReader::ExpectRecord(const Value& record, std::string_view what,
                              std::initializer_list<std::string_view> known) {
    if (record.GetKind() != Value::Kind::Record) {
        Fault("expected " + std::string(what) + ", got " + record.Describe());
        return false;
    }
    for (const auto& [key, value] : record.AsRecord()) {
        bool listed = false;
        for (std::string_view name : known)
            listed = listed || key == name;
        if (listed) continue;
        std::string names;
        for (std::string_view name : known)
            names += (names.empty() ? "" : ", ") + std::string(name);
        Push(key);
        Fault("unknown entry \"" + key + "\" (" + names + ")");
        Pop();
    }
    // Unknown entries are recorded as faults, yet the record still counts as usable, so the caller
    // goes on and finds further faults.
    return true;
}

const Value::List* DataReader::List(const Value& record, const char* key, bool required) {
    const Value* entry = record.Find(key);
    if (!entry) {
        if (required) Fault("expected an entry \"" + std::string(key) + "\" (a list)");
        return nullptr;
    }
    if (entry->GetKind() == Value::Kind::List) return &entry->AsList();
    Push(key);
    Fault("expected a list, got " + entry->Describe());
    Pop();
    return nullptr;
}

void DataReader::Fault(const std::string& message) {
    ValueContext::Fault(message);
    std::string pointer = Pointer();
    // At the top of the document the pointer is empty and is shown as "/".
    lines.push_back(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

std::string DataReader::Errors() const {
    std::string all;
    for (const std::string& line : lines)
        all += (all.empty() ? "" : "\n") + line;
    return all;
}

}  // namespace rpg
