#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Sprite.h"

namespace rpg {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// "float", "int", "bool" or "trigger", as controller files write them.
const char* ParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

// Facings of a directional state, in the order its clips are kept.
enum class Facing { Down, Left, Right, Up };

struct AnimatorState {
    std::string name;
    // One clip, or four by facing (down, left, right, up) for a directional state.
    std::vector<AnimationClip> clips;
    // A directional state faces the way these two parameters point.
    int directionX = -1, directionY = -1;

    bool Directional() const { return clips.size() == 4; }
};

struct AnimatorCondition {
    enum class Test { Greater, Less, Equal, NotEqual, Set, Clear };
    int parameter = 0;
    Test test = Test::Set;
    float value = 0;
};

struct AnimatorTransition {
    static constexpr int anyState = -1;
    int from = anyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool afterClip = false;  // also waits until the state's clip has played through once
};

// A state machine of sprite clips: asset kind "animator", named "<file>" for
// content/animations/<file>.json, or "<file>:<who>" to play the clips named "<who>_<clip>" so that
// one file serves every character of an atlas. See content/animations/README.md.
struct AnimatorController {
    static constexpr const char* assetKind = "animator";

    std::string name;  // as asked for: "Walker:mira"
    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int startState = 0;

    // Indexes, or -1 when there is none of that name.
    int FindParameter(std::string_view parameter) const;
    int FindState(std::string_view state) const;
};

template <>
struct FieldTraits<const AnimatorController*> : AssetFieldTraits<AnimatorController> {};

}  // namespace rpg
