/*
 * Provides two components that turn engine callbacks into text lines, so a test can compare the
 * order of calls with an expected list. Both append to the same journal, which interleaves the
 * lines of different objects in the order they happened. Recorder also carries fields of many
 * kinds and operations that set them, for tests of reflection, references and hooks.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg::test {

// Writes "<object>.<callback>" for every callback it receives into one shared journal.
class Recorder : public Component {
  public:
    static std::vector<std::string>& Journal();

    std::string label;  // used instead of the object's name when set
    int number = 0;
    float amount = 0;
    std::string text;
    bool flag = false;
    Ref<SceneObject> other;
    Ref<Recorder> peer;
    std::vector<int> numbers;
    Hook onStart;

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    // The start line goes in before the hook runs, so lines caused by the hook follow it.
    void OnStart() override {
        Note("start");
        onStart.Invoke();
    }
    void OnFixedStep() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnAfterUpdate() override { Note("after"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Ping() { Note("ping"); }
    void SetNumber(int n) { number = n; }
    void SetAmount(float a) { amount = a; }
    void SetText(std::string t) { text = std::move(t); }
    void SetFlag(bool f) { flag = f; }
    void SetOther(Ref<SceneObject> o) { other = o; }

    static void Describe(ClassBuilder<Recorder>& c);

  private:
    // On an object named Hero, "ping" gives "Hero.ping"; with the label A it gives "A.ping".
    void Note(const char* what) {
        Journal().push_back((label.empty() ? Owner().Name() : label) + "." + what);
    }
};

// Records only creation, start and destruction: for order tests that ignore per-frame calls.
class Quiet : public Component {
  public:
    void OnCreate() override { Recorder::Journal().push_back(Owner().Name() + ".create"); }
    void OnStart() override { Recorder::Journal().push_back(Owner().Name() + ".start"); }
    void OnDestroy() override { Recorder::Journal().push_back(Owner().Name() + ".destroy"); }
    static void Describe(ClassBuilder<Quiet>&) {}
};

}  // namespace rpg::test
