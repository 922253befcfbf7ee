#pragma once

#include <functional>
#include <vector>

#include "Scripts/menus/Overlay.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/SelectionOwner.h"
#include "platform/Text.h"
#include "platform/ValueBar.h"

namespace rpg {

// The player's settings, from the title and the game menu. One page holds the music and effects
// volumes and the dialog's text speed; the other the keys, or the pad buttons, of the game's
// buttons on the device in use (touch play keeps its on-screen controls and has no such page).
// A cancel press closes it, after the screen it lies over has left the press to it.
class SettingsWindow : public Component {
  public:
    static inline Ref<SettingsWindow> instance;

    Ref<SceneObject> window;  // shown while open
    Ref<SceneObject> soundPage, controlsPage;
    Ref<Button> soundTab, controlsTab;  // the controls tab hides in touch play
    Ref<ValueBar> musicBar, effectsBar;
    Ref<Text> musicValue, effectsValue;        // "70%"
    std::vector<Ref<SceneObject>> speedMarks;  // by text speed: shown on the chosen one
    std::vector<Ref<Button>> bindingButtons;   // by game action (ControlBindings::Actions)
    std::vector<Ref<Text>> bindingTexts;       // its controls on the device in use
    Ref<Text> prompt;                          // what the keys or pad buttons do here
    Ref<SelectionOwner> es;
    float waitForControl = 5;  // seconds a rebinding waits for the new control

    void OnCreate() override;
    void OnUpdate() override;

    // Opens on the sound page; `onClose` gives the screen beneath its focus back.
    void Open(std::function<void()> onClose);
    void Close();
    bool IsOpen() const;

    void ShowSoundPage();
    void ShowControlsPage();
    // In tenths of the whole range.
    void ChangeMusicVolume(int steps);
    void ChangeEffectsVolume(int steps);
    void SetTextSpeed(int speed);
    // Waits for the next key, or pad button, of the device in use and gives it to the action.
    void Rebind(int action);
    void ResetControls();

    static void Describe(ClassBuilder<SettingsWindow>& c);

  private:
    void Refresh();
    void StopWaiting();
    std::string Prompt() const;

    Overlay overlay;
    int waitingAction = -1;  // the action whose new control is awaited
    float waited = 0;
    InputDevice device = InputDevice::Keyboard;  // whose controls are shown
};

}  // namespace rpg
