#pragma once

#include <string>
#include <vector>

#include "platform/Reflection.h"

namespace rpg {

class Engine;
class SceneObject;
class Component;

// Turns object records (from scene files, template files or map objects) into held objects.
// Building happens in two passes so that references may point forwards: Build makes objects
// and components, Finish sets their fields once every object of the file exists.
class ObjectBuilder : public ValueContext {
  public:
    ObjectBuilder(Engine& engine, std::string file, std::vector<std::string>& faults);

    // An object record: name, tag, active, position, rotation, scale, components, children,
    // or an instance: template, set ("Class.field": value) and the same placement keys.
    SceneObject* Build(const Value& record, SceneObject* parent);
    // A template's root, or nullptr after a fault at the current location.
    const SceneObject* FindTemplate(const std::string& name);
    // A copy of a template under `parent`, held like the rest of the file.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent);
    // Sets a field of an instance's root: "Class.field" with a value, at the current location;
    // at once where the value names no object, else with the rest in Finish.
    void Override(SceneObject& root, const std::string& classDotField, const Value& value);
    // Objects whose names start reference paths.
    void AddRoot(SceneObject* root) { roots.push_back(root); }
    const std::vector<SceneObject*>& Roots() const { return roots; }
    bool Finish();
    // Destroys everything built, after a fault.
    void Discard();

    Object* ResolveReference(const std::string& text) override;
    const void* ResolveAsset(std::string_view kind, const std::string& name) override;
    void Fault(const std::string& message) override;
    void Marked(const FieldMarks& marks, const Value& value) override;

  private:
    struct Pending {
        Ref<Component> component;
        Value fields;
        const FieldInfo* field;  // one field (an override), or none for a whole record
        size_t at, atLength;     // its location in `places`, for the faults of setting it
    };

    // "<file>: <JSON pointer>" of the current location.
    std::string Place() const;
    // At the current location.
    void AddPending(Component& component, const Value& fields, const FieldInfo* field);
    void BuildComponents(SceneObject& object, const Value& list);
    void ReadPlacement(SceneObject& object, const Value& record);
    SceneObject* FindPath(const std::vector<SceneObject*>& candidates, const std::string& path,
                          const std::string& text);

    Engine& engine;
    std::string file;
    std::vector<std::string>& faults;
    std::vector<SceneObject*> roots;
    std::vector<Pending> pending;
    std::string places;  // the pending entries' locations one after another, in one buffer
};

}  // namespace rpg
