// The platform's free functions, served by the current engine.
#include "engine/Engine.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace rpg {

namespace {

// Dereferences without a check, so an engine must be current before the functions below are
// called, static initialisers included. The two Destroy functions test for null first, so a null
// argument never gets this far.
Engine& Current() {
    return *Engine::Current();
}

}  // namespace

SceneObject* Objects::CreateEmpty(std::string name, SceneObject* parent) {
    return Current().CreateObject(std::move(name), parent);
}

SceneObject* Objects::Create(const SceneObject& original, Vec3 position, float rotation,
                             SceneObject* parent) {
    return Current().Clone(original, position, rotation, parent);
}

const SceneObject* Objects::Template(const std::string& name) {
    return Current().Content().Template(name);
}

// A null object means nothing to do, so callers may hand over a pointer they have not tested. The
// component overload below keeps the same rule.
void Objects::Destroy(SceneObject* object, float delay) {
    if (object) Current().Destroy(*object, delay);
}

void Objects::Destroy(Component* component) {
    if (component) Current().Destroy(*component);
}

SceneObject* Objects::Find(std::string_view name) {
    return Current().Find(name);
}

// The predicate is a plain function pointer, so it can carry no captured state, and it is called
// without a null test. It runs inside the engine's walk over the components. The result holds
// borrowed pointers in the order of that walk and does not keep the components alive.
std::vector<Component*> Objects::FindComponentsOfType(bool (*matches)(const Component*)) {
    std::vector<Component*> found;
    Current().ForEachComponent([&](Component& c) {
        if (matches(&c)) found.push_back(&c);
    });
    return found;
}

// Places a request and reports nothing back, so a caller that must know about the name asks Exists
// or Refused.
void Scenes::Load(std::string name) {
    Current().RequestScene(std::move(name));
}
const std::string& Scenes::ActiveName() {
    return Current().ActiveScene();
}
// Asks the content for the name, while Refused asks the engine itself.
bool Scenes::Exists(const std::string& name) {
    return Current().Content().HasScene(name);
}
bool Scenes::Refused(const std::string& name) {
    return Current().SceneRefused(name);
}

// The one definition of the static member. It belongs to the program and not to an engine.
Time::Clock Time::clock;

// These queries read the devices' layer alone; what is set through VirtualInput does not show
// here. The answers are worked out when a frame begins, so asking twice within a frame gives the
// same result.
bool Input::ButtonPressed(std::string_view name) {
    return Current().Input().Devices().Pressed(name);
}
bool Input::ButtonReleased(std::string_view name) {
    return Current().Input().Devices().Released(name);
}
bool Input::ButtonHeld(std::string_view name) {
    return Current().Input().Devices().Held(name);
}
float Input::Axis(std::string_view name) {
    return Current().Input().Devices().Axis(name);
}
// Takes the source's value at once where Axis glides: when a key pushes an axis from 0 to 1, a
// first frame of 1/60 s gives 1 here and 0.05 from Axis.
float Input::AxisRaw(std::string_view name) {
    return Current().Input().Devices().AxisRaw(name);
}

InputDevice Input::LastDevice() {
    return Current().Input().LastDevice();
}
void Input::CaptureControl(InputDevice device) {
    Current().Input().Capture(device);
}
void Input::CancelCapture() {
    Current().Input().CancelCapture();
}
bool Input::Capturing() {
    return Current().Input().Capturing();
}
// Returns a copy, because the input system replaces its own string whenever a frame begins. A
// captured control therefore shows for one frame only.
std::string Input::CapturedControl() {
    return Current().Input().Captured();
}
// Reads no bindings itself: it raises a version number, and sources that see it changed read
// theirs again.
void Input::ReloadBindings() {
    Current().Input().ReloadBindings();
}

bool VirtualInput::ButtonPressed(std::string_view name) {
    return Current().Input().Virtual().Pressed(name);
}
bool VirtualInput::ButtonReleased(std::string_view name) {
    return Current().Input().Virtual().Released(name);
}
bool VirtualInput::ButtonHeld(std::string_view name) {
    return Current().Input().Virtual().Held(name);
}
float VirtualInput::Axis(std::string_view name) {
    return Current().Input().Virtual().Axis(name);
}
float VirtualInput::AxisRaw(std::string_view name) {
    return Current().Input().Virtual().AxisRaw(name);
}
// The queries above show the change from the next frame's begin. Setting the state a button
// already has does nothing, so this may be called repeatedly while a control is held.
void VirtualInput::SetButton(std::string_view name, bool down) {
    Current().Input().Virtual().SetButton(name, down);
}
void VirtualInput::SetAxis(std::string_view name, float value) {
    Current().Input().Virtual().SetAxis(name, value);
}

void Prefs::SetInt(const std::string& key, int value) {
    Current().Prefs().SetInt(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Current().Prefs().SetFloat(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Current().Prefs().SetString(key, value);
}
int Prefs::GetInt(const std::string& key, int fallback) {
    return Current().Prefs().GetInt(key, fallback);
}
float Prefs::GetFloat(const std::string& key, float fallback) {
    return Current().Prefs().GetFloat(key, fallback);
}
std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    return Current().Prefs().GetString(key, fallback);
}
bool Prefs::HasKey(const std::string& key) {
    return Current().Prefs().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Current().Prefs().DeleteKey(key);
}
int Prefs::DeleteKeysStartingWith(const std::string& prefix) {
    return Current().Prefs().DeleteKeysStartingWith(prefix);
}
void Prefs::DeleteAll() {
    Current().Prefs().DeleteAll();
}
void Prefs::Flush() {
    Current().Prefs().Commit();
}
// `failure` is written only when the result is false and keeps its old content on success, so
// callers go by the result and not by the text. The reason is fetched straight after the failed
// commit, from the same store.
bool Prefs::WriteTogether(const std::function<void()>& writes, std::string& failure) {
    PreferenceStore& store = Current().Prefs();
    if (store.CommitTogether(writes)) return true;
    failure = store.CommitFailure();
    return false;
}

void App::Quit() {
    Current().Quit();
}
void App::RequestResolution(int width, int height, bool fullScreen) {
    Current().RequestResolution(width, height, fullScreen);
}
bool App::IsMobile() {
    return Current().IsMobile();
}
bool App::BattleLogOn() {
    return Current().BattleLogOn();
}
void App::SetBackgroundHandler(std::function<void(bool inBackground)> handler) {
    Current().SetBackgroundHandler(std::move(handler));
}

}  // namespace rpg
