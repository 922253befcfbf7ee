#pragma once

#include <string>
#include <vector>

#include "platform/Reflection.h"

namespace rpg {

class SceneObject;

// One call of a hook: an operation of a component class on a target object, or of the object
// itself when `component` is empty ("SetActive" with a bool, "Destroy").
struct HookCall {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    Value argument;  // canonical: already converted to the operation's argument type

    static constexpr const char* recordName = "hook call";
};

// A list of calls configured in scene data and run in order; an empty hook does nothing.
// Calls are checked when their scene loads; a target destroyed since is skipped with a warning.
class Hook {
  public:
    std::vector<HookCall> calls;

    void Invoke() const;
    bool Empty() const { return calls.empty(); }
};

template <>
struct FieldTraits<Hook> {
    static std::string TypeName() { return "hook"; }
    static Value ToValue(const Hook& hook);
    static bool FromValue(const Value& v, Hook& out, ValueContext& context);
};

}  // namespace rpg
