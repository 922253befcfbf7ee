/*
 * Turns the running game into indented JSON text. DumpState takes the scene and frame straight
 * from the engine and hands each kept root to DumpTree, which walks down the children and passes
 * the reflected fields of each component to ToJson. An object reference is written as a name from
 * ReferenceName instead of being followed, so objects that refer to each other cannot cause
 * endless recursion. Keys keep their order of insertion.
 */
#include "engine/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "platform/Reflection.h"

namespace rpg {

namespace {

using Json = nlohmann::ordered_json;

// A component is named by its owner's path and its class, in the form "<path>#Animator". A null
// reference gives an empty string.
std::string ReferenceName(const Object* target) {
    if (!target) return "";
    if (auto* object = dynamic_cast<const SceneObject*>(target)) return object->Path();
    if (auto* component = dynamic_cast<const Component*>(target))
        return component->Owner().Path() + "#" + component->Class().name;
    return "?";
}

Json ToJson(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return value.AsBool();
        case Value::Kind::Int:
            return value.AsInt();
        case Value::Kind::Float:
            return value.AsNumber();
        case Value::Kind::String:
            return value.AsString();
        case Value::Kind::Reference:
            return ReferenceName(value.AsReference());
        case Value::Kind::List: {
            Json list = Json::array();
            for (const Value& item : value.AsList())
                list.push_back(ToJson(item));
            return list;
        }
        case Value::Kind::Record: {
            Json record = Json::object();
            for (const auto& [key, item] : value.AsRecord())
                record[key] = ToJson(item);
            return record;
        }
    }
    return nullptr;
}

void DumpTree(const SceneObject& object, Json& out) {
    Json components = Json::object();
    for (const auto& component : object.Components()) {
        const ComponentClass& info = component->Class();
        components[info.name] = ToJson(info.ToRecord(info.self(component.get())));
    }
    // An object without components gets no entry, but its children are still visited.
    if (!components.empty()) out[object.Path()] = components;
    for (const SceneObject* child : object.Children())
        DumpTree(*child, out);
}

}  // namespace

std::string DumpState(const Engine& engine) {
    Json state = Json::object();
    state["scene"] = engine.ActiveScene();
    state["frame"] = engine.Frame();
    Json player = nullptr;
    Json kept = Json::object();
    for (const SceneObject* root : engine.Roots()) {
        if (root->KeptAcrossScenes()) DumpTree(*root, kept);
    }
    engine.ForEachObject([&player](const SceneObject& object) {
        // The first active match in visiting order wins, and without one "player" stays null.
        if (player.is_null() && object.ActiveInHierarchy() && object.CompareTag("Player")) {
            Vec3 p = object.Position();
            // Each inner pair starts with a string, so the JSON library builds an object here,
            // while the three coordinates become an array.
            player = {{"path", object.Path()}, {"position", {p.x, p.y, p.z}}};
        }
    });
    state["player"] = player;
    state["kept"] = kept;
    return state.dump(2);
}

}  // namespace rpg
