#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

class SpriteRenderer;

// Plays the states of an animator controller on the SpriteRenderer of its object, after every
// per-frame callback of the frame. Each frame it takes the first transition that holds (those
// from any state first), then shows the state's frame for the time spent in it.
class Animator : public Component {
  public:
    const AnimatorController* Controller() const { return controller; }
    // Starts the new controller's first state; parameters it shares by name and type keep their
    // values, triggers are cleared.
    void SetController(const AnimatorController* newController);

    // Unknown parameters, and parameters of another type, log a warning once and are ignored.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or until it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Enters a state from its beginning (again, when it is the current one).
    void Play(const std::string& state);
    // "" without a controller.
    const std::string& StateName() const;
    double StateTime() const { return stateTime; }

    void OnCreate() override;
    void OnAfterUpdate() override;

    static void Describe(ClassBuilder<Animator>& c);

  private:
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void Set(std::string_view name, AnimatorParameterType type, float value);
    float Get(std::string_view name, AnimatorParameterType type) const;
    void Bind(const AnimatorController* newController);
    void Enter(int state);
    bool Holds(const AnimatorTransition& transition);
    bool Reenters(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    const AnimationClip& CurrentClip();
    void ShowFrame();

    const AnimatorController* controller = nullptr;
    const AnimatorController* bound = nullptr;  // the controller `values` belong to
    std::vector<float> values;                  // by parameter index
    int state = -1;
    double stateTime = 0;
    Facing facing = Facing::Down;
    mutable std::vector<std::string> warned;  // parameters warned about, once each
    bool warnedRenderer = false;
    // The renderer it plays on, kept: components are only added at the end, so the first
    // renderer of the object stays the first until it goes.
    Ref<SpriteRenderer> renderer;
};

}  // namespace rpg
