/*
 * Appends a message to the faults list for each marked field that breaks its rule, and carries on
 * after a fault so that one run reports them all. CheckRequiredFields walks an object tree and
 * reads its fields through reflection. CheckMarkedValues works on values collected beforehand, in
 * two passes: the first finds the shortest list of each name, the second holds scene names and
 * indexes against files and those lengths.
 */
#include "engine/MarkCheck.h"

#include <filesystem>
#include <map>

#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

namespace {

// Other kinds count as set whatever they hold, so a required number left at 0 raises no fault.
bool Unset(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null:
            return true;
        case Value::Kind::Reference:
            return value.AsReference() == nullptr;
        case Value::Kind::String:
            return value.AsString().empty();
        case Value::Kind::List:
            return value.AsList().empty();
        default:
            return false;
    }
}

// A value, or each entry of a list of them.
template <class Visit>
void EachEntry(const Value& value, Visit visit) {
    if (value.GetKind() != Value::Kind::List) {
        visit(value);
        return;
    }
    for (const Value& entry : value.AsList())
        visit(entry);
}

// The shortest list seen under one name, with its place so that a fault can point to it.
struct IndexedList {
    size_t size;
    std::string place;
};

}  // namespace

void CheckRequiredFields(const SceneObject& root, const std::string& file,
                         std::vector<std::string>& faults) {
    for (const auto& component : root.Components()) {
        const ComponentClass& info = component->Class();
        for (const FieldInfo& field : info.Fields()) {
            if (!field.marks.required || !Unset(field.get(info.self(component.get())))) continue;
            faults.push_back(file + ": " + root.Path() + "#" + info.name + "." + field.name +
                             ": must be set (" + field.typeName() + "); " + info.name +
                             " cannot work without it");
        }
    }
    for (const SceneObject* child : root.Children())
        CheckRequiredFields(*child, file, faults);
}

void CheckMarkedValues(const std::vector<MarkedValue>& values, const ContentLibrary& content,
                       std::vector<std::string>& faults) {
    // Indexes must fit whichever list of their name the game ends up with: the shortest.
    std::map<std::string, IndexedList> lists;
    // Must finish before any index is checked, because an index may come earlier in the values
    // than its list.
    for (const MarkedValue& marked : values) {
        const std::string& name = marked.marks->indexList;
        if (name.empty() || marked.value.GetKind() != Value::Kind::List) continue;
        size_t size = marked.value.AsList().size();
        // Lists of 5 and then 3 entries leave size 3 and the place of the second; at equal sizes
        // the first place stays.
        auto [it, added] = lists.try_emplace(name, IndexedList{size, marked.place});
        if (!added && size < it->second.size) it->second = {size, marked.place};
    }
    for (const MarkedValue& marked : values) {
        const FieldMarks& marks = *marked.marks;
        EachEntry(marked.value, [&](const Value& entry) {
            if (marks.sceneName && entry.GetKind() == Value::Kind::String &&
                !entry.AsString().empty()) {
                std::string path = content.ScenePath(entry.AsString());
                // With an error code the file test returns false instead of throwing, so a path
                // that cannot be examined also counts as a missing scene.
                std::error_code error;
                if (!std::filesystem::is_regular_file(path, error))
                    faults.push_back(marked.place + ": there is no scene \"" + entry.AsString() +
                                     "\" (no file " + path + ")");
            }
            // Unnamed lists were skipped above, so an empty indexInto finds nothing. An index
            // whose list is not among the values goes unchecked.
            auto list = lists.find(marks.indexInto);
            if (list == lists.end() || !entry.IsNumber()) return;
            double index = entry.AsNumber();
            // With 3 entries, index 2 passes and 3 is a fault. Comparing as doubles keeps a
            // negative index below every size, where an unsigned conversion would make it huge.
            if (index >= double(list->second.size))
                faults.push_back(
                    marked.place + ": " + marks.indexInto + " " + std::to_string(int64_t(index)) +
                    " is past the end of the " + marks.indexInto + " list, which has " +
                    std::to_string(list->second.size) + " entries (" + list->second.place + ")");
        });
    }
}

}  // namespace rpg
