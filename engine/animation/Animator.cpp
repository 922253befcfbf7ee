/*
 * Plays a controller's states on the SpriteRenderer of the same object. Game code sets parameters
 * at any time; OnAfterUpdate then takes at most one transition whose conditions hold, shows the
 * frame for the current state time and advances that time. The controller field is the one asked
 * for, while bound is the one that values and state belong to: values runs parallel to
 * bound->parameters, and state is an index into bound->states. Bind is the one place that changes
 * bound, and it rebuilds the other two with it.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(Animator);

namespace {

using Type = AnimatorParameterType;
using Test = AnimatorCondition::Test;

// The facing (x, y) points to: the longer axis wins, left or right on a tie; (0, 0) keeps it.
Facing FacingOf(float x, float y, Facing current) {
    if (x == 0 && y == 0) return current;
    // For example (-0.3, 0.9) falls through to Up, while (0.5, -0.5) is a tie and gives Right.
    if (std::abs(x) >= std::abs(y)) return x > 0 ? Facing::Right : Facing::Left;
    return y > 0 ? Facing::Up : Facing::Down;
}

bool Passes(const AnimatorCondition& condition, float value) {
    switch (condition.test) {
        case Test::Greater:
            return value > condition.value;
        case Test::Less:
            return value < condition.value;
        case Test::Equal:
            return value == condition.value;
        case Test::NotEqual:
            return value != condition.value;
        case Test::Set:
            return value != 0;
        case Test::Clear:
            return value == 0;
    }
    return false;
}

}  // namespace

void Animator::Describe(ClassBuilder<Animator>& c) {
    c.Field("controller", &Animator::controller);
    c.Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("ResetTrigger", &Animator::ResetTrigger)
        .Operation("Play", &Animator::Play);
}

void Animator::SetController(const AnimatorController* newController) {
    controller = newController;
    Bind(newController);
}

// Switches to another controller and starts it at its start state. A parameter keeps its current
// value if the old controller has one of the same name and type; otherwise it gets its default. If
// "speed" is a float holding 2 at index 0 and the new controller has it at index 3, values[3]
// becomes 2. Triggers are not carried over, so a pending one cannot fire in the new controller.
void Animator::Bind(const AnimatorController* newController) {
    std::vector<float> next;
    if (newController) {
        for (const AnimatorParameter& parameter : newController->parameters) {
            float value = parameter.defaultValue;
            int old = bound ? bound->FindParameter(parameter.name) : -1;
            if (old >= 0 && parameter.type != Type::Trigger &&
                bound->parameters[size_t(old)].type == parameter.type)
                value = values[size_t(old)];
            next.push_back(value);
        }
    }
    // The loop above reads the old values through the old bound, so both are replaced only after
    // it.
    values = std::move(next);
    bound = newController;
    state = -1;
    if (!bound) return;
    Enter(bound->startState);
    // Shows the first frame at once, so that the old sprite does not stay until the next update.
    ShowFrame();
}

void Animator::OnCreate() {
    Bind(controller);
}

// Gives the index of the parameter if it exists with exactly this type, else -1 after a warning.
// The list of warnings given is kept when the controller changes, so a name and type warn once in
// the life of the component.
int Animator::Parameter(std::string_view name, Type type) const {
    int index = bound ? bound->FindParameter(name) : -1;
    std::string problem;
    if (!bound)
        problem = "has no controller, so it has no parameter \"" + std::string(name) + "\"";
    else if (index < 0)
        problem = "animator \"" + bound->name + "\" has no parameter \"" + std::string(name) + "\"";
    else if (Type actual = bound->parameters[size_t(index)].type; actual != type)
        problem = "parameter \"" + std::string(name) + "\" of animator \"" + bound->name +
                  "\" is a " + ParameterTypeName(actual) + ", not a " + ParameterTypeName(type);
    if (problem.empty()) return index;
    // Game code sets parameters every frame: one warning says enough.
    std::string key = std::string(name) + "/" + ParameterTypeName(type);
    if (std::find(warned.begin(), warned.end(), key) == warned.end()) {
        warned.push_back(key);
        Log::Warning("Animator " + problem, this);
    }
    return -1;
}

void Animator::Set(std::string_view name, Type type, float value) {
    if (int index = Parameter(name, type); index >= 0) values[size_t(index)] = value;
}

float Animator::Get(std::string_view name, Type type) const {
    int index = Parameter(name, type);
    return index >= 0 ? values[size_t(index)] : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(name, Type::Float, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Get(name, Type::Float);
}
void Animator::SetInt(std::string_view name, int value) {
    // All parameter types share one array of floats, which holds whole numbers exactly up to
    // 16777216; beyond that an int may come back rounded.
    Set(name, Type::Int, float(value));
}
int Animator::GetInt(std::string_view name) const {
    return int(Get(name, Type::Int));
}
void Animator::SetBool(std::string_view name, bool value) {
    Set(name, Type::Bool, value);
}
bool Animator::GetBool(std::string_view name) const {
    return Get(name, Type::Bool) != 0;
}
void Animator::SetTrigger(const std::string& name) {
    Set(name, Type::Trigger, 1);
}
void Animator::ResetTrigger(const std::string& name) {
    Set(name, Type::Trigger, 0);
}

// Enters the state from its beginning without testing any condition, even if it is already
// playing. Triggers that are set stay set, so the next update may leave the state again.
void Animator::Play(const std::string& stateName) {
    int index = bound ? bound->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator cannot play state \"" + stateName + "\": " +
                         (bound ? "animator \"" + bound->name + "\" has no such state"
                                : std::string("it has no controller")),
                     this);
        return;
    }
    Enter(index);
    ShowFrame();
}

const std::string& Animator::StateName() const {
    static const std::string none;
    return bound && state >= 0 ? bound->states[size_t(state)].name : none;
}

void Animator::Enter(int newState) {
    state = newState;
    stateTime = 0;
}

// Needs a bound controller and a valid state. For a directional state it also updates facing,
// which is kept when both parameters are 0, so a character that stops goes on looking the way it
// walked, even in another directional state.
const AnimationClip& Animator::CurrentClip() {
    const AnimatorState& current = bound->states[size_t(state)];
    if (!current.Directional()) return current.clips.front();
    facing =
        FacingOf(values[size_t(current.directionX)], values[size_t(current.directionY)], facing);
    return current.clips[size_t(facing)];
}

bool Animator::Holds(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions)
        if (!Passes(condition, values[size_t(condition.parameter)])) return false;
    // State time is a sum of frame times and can fall just short: ten steps of 0.1 in double give
    // slightly less than 1. The small margin keeps that from costing another frame. The time is
    // not wrapped for looping clips, so this stays true after the first round.
    return !transition.afterClip || stateTime + 1e-6 >= CurrentClip().Duration();
}

// Uses up the triggers this transition tested. Other triggers stay set until a transition that
// tests them is taken or they are reset.
void Animator::Take(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions)
        if (bound->parameters[size_t(condition.parameter)].type == Type::Trigger)
            values[size_t(condition.parameter)] = 0;
    Enter(transition.to);
}

// Without this test, a bool that stays true would restart its target state on every update and
// hold it at its first frame.
bool Animator::Reenters(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions)
        if (bound->parameters[size_t(condition.parameter)].type == Type::Trigger) return true;
    return false;
}

void Animator::OnAfterUpdate() {
    // The controller is a reflected field and can be changed without SetController; such a change
    // is picked up here.
    if (controller != bound) Bind(controller);
    if (!bound) return;
    const AnimatorTransition* taken = nullptr;
    // Any-state transitions come first; into the state playing, only a trigger restarts it.
    for (const AnimatorTransition& transition : bound->transitions)
        if (!taken && transition.from == AnimatorTransition::anyState && Holds(transition) &&
            (transition.to != state || Reenters(transition)))
            taken = &transition;
    // Within each group the earlier transition in the list wins, so the order in the controller is
    // its priority.
    for (const AnimatorTransition& transition : bound->transitions)
        if (!taken && transition.from == state && Holds(transition)) taken = &transition;
    if (taken) Take(*taken);
    ShowFrame();
    // Time moves on after the frame is shown, so a state just entered starts with its frame at
    // time 0.
    stateTime += Time::Delta();
}

void Animator::ShowFrame() {
    const AnimationClip& clip = CurrentClip();
    // A renderer that is missing is looked for again on every call, so one added later is picked
    // up; the warning is given only once.
    if (!renderer) renderer = Owner().GetComponent<SpriteRenderer>();
    if (SpriteRenderer* shown = renderer) {
        shown->sprite = clip.FrameAt(stateTime);
    } else if (!warnedRenderer) {
        warnedRenderer = true;
        Log::Warning("Animator has no SpriteRenderer on its object to play on", this);
    }
}

}  // namespace rpg
