/*
 * Runs the settings overlay and hands each change straight on: volumes to AudioManager, text speed
 * to StoreTextSpeed, controls to ControlBindings. Refresh then reads the values back and redraws
 * both pages, so the widgets are never the source of a value. Rebinding spans several frames:
 * Rebind starts a capture, OnUpdate polls it until a control arrives, the time runs out or cancel
 * is pressed, and StopWaiting ends it. The fields waitingAction, -1 when idle, and device steer
 * both the polling and the texts.
 */
#include "Scripts/menus/SettingsWindow.h"

#include <cmath>

#include "Scripts/common/ControlBindings.h"
#include "Scripts/common/FrameOrder.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/state/TableEntry.h"
#include "Scripts/story/TextSpeed.h"
#include "Scripts/world/AudioManager.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(SettingsWindow);

void SettingsWindow::Describe(ClassBuilder<SettingsWindow>& c) {
    c.Priority(FrameOrder::Overlays);
    c.Field("window", &SettingsWindow::window)
        .Field("soundPage", &SettingsWindow::soundPage)
        .Field("controlsPage", &SettingsWindow::controlsPage)
        .Field("soundTab", &SettingsWindow::soundTab)
        .Field("controlsTab", &SettingsWindow::controlsTab)
        .Field("musicBar", &SettingsWindow::musicBar)
        .Field("effectsBar", &SettingsWindow::effectsBar)
        .Field("musicValue", &SettingsWindow::musicValue)
        .Field("effectsValue", &SettingsWindow::effectsValue)
        .Field("speedMarks", &SettingsWindow::speedMarks)
        .Field("bindingButtons", &SettingsWindow::bindingButtons)
        .Field("bindingTexts", &SettingsWindow::bindingTexts)
        .Field("prompt", &SettingsWindow::prompt)
        .Field("es", &SettingsWindow::es)
        .Field("waitForControl", &SettingsWindow::waitForControl);
    c.Operation("Close", &SettingsWindow::Close)
        .Operation("ShowSoundPage", &SettingsWindow::ShowSoundPage)
        .Operation("ShowControlsPage", &SettingsWindow::ShowControlsPage)
        .Operation("ChangeMusicVolume", &SettingsWindow::ChangeMusicVolume)
        .Operation("ChangeEffectsVolume", &SettingsWindow::ChangeEffectsVolume)
        .Operation("SetTextSpeed", &SettingsWindow::SetTextSpeed)
        .Operation("Rebind", &SettingsWindow::Rebind)
        .Operation("ResetControls", &SettingsWindow::ResetControls);
}

namespace {

// A volume moved by tenths stays on a tenth, whatever float error it carried.
float Stepped(float volume, int steps) {
    // Rounding to whole tenths drops the drift: a volume held as 0.70000005 and moved one step up
    // gives round(8.0000005) / 10 = 0.8. The clamp holds the ends, so a step up from 1.0 gives 1.1
    // and comes back as 1.0.
    return std::clamp(std::round(volume * 10 + float(steps)) / 10, 0.0f, 1.0f);
}

void ShowVolume(const Ref<ValueBar>& bar, const Ref<Text>& label, float volume) {
    if (ValueBar* b = bar) b->SetValue(volume);
    // Rounded because a product a hair under 70 must still read 70%; a plain cast would cut it to
    // 69%.
    if (Text* t = label) t->SetText(std::to_string(int(std::lround(volume * 100))) + "%");
}

}  // namespace

void SettingsWindow::OnCreate() {
    instance = this;
}

void SettingsWindow::Open(std::function<void()> onClose) {
    // Set before ShowSoundPage, whose Refresh names the controls of this device.
    device = Input::LastDevice();
    // Touch play has no keys or pad buttons to change.
    if (Button* tab = controlsTab) tab->Owner().SetActive(!GameButtons::TouchControls());
    ShowSoundPage();
    overlay.Open(window, es, soundTab, std::move(onClose));
}

void SettingsWindow::Close() {
    // The wait must end first: once the window is hidden, OnUpdate returns early and could no
    // longer time the capture out.
    StopWaiting();
    overlay.Close(window, es);
}

bool SettingsWindow::IsOpen() const {
    return IsShown(window);
}

void SettingsWindow::OnUpdate() {
    if (!IsOpen()) return;
    // While a rebinding waits, the frame belongs to it. The return at the end of this block keeps
    // a cancel press from also closing the window, and a change of device from altering whose
    // control is awaited.
    if (waitingAction >= 0) {
        std::string control = Input::CapturedControl();
        waited += Time::Delta();
        // The captured control is looked at before the cancel press, so when both come in the same
        // frame a bindable control is bound.
        if (!control.empty() && ControlBindings::Bindable(device, control)) {
            ControlBindings::Bind(ControlBindings::Actions()[size_t(waitingAction)], device,
                                  control);
            StopWaiting();
        } else if (!control.empty() || waited >= waitForControl || GameButtons::CancelPressed()) {
            // Another device's cancel, a control that cannot move, or nothing: nothing changes.
            StopWaiting();
        }
        // Redrawn on every waiting frame, which also replaces the dots with the control's name
        // once StopWaiting has reset waitingAction.
        Refresh();
        return;
    }
    if (GameButtons::CancelPressed()) {
        Close();
        return;
    }
    // A pad picked up, or the keyboard again: the page names that device's controls.
    if (Input::LastDevice() != device) {
        device = Input::LastDevice();
        Refresh();
    }
}

void SettingsWindow::ShowSoundPage() {
    // A pending rebinding ends here, so no control is captured for a page that is being hidden.
    StopWaiting();
    SetShown(soundPage, true);
    SetShown(controlsPage, false);
    Refresh();
}

void SettingsWindow::ShowControlsPage() {
    if (GameButtons::TouchControls()) return;
    SetShown(soundPage, false);
    SetShown(controlsPage, true);
    Refresh();
}

void SettingsWindow::ChangeMusicVolume(int steps) {
    // Without an AudioManager the step is dropped and Refresh draws the volume as it stands. One
    // step down from 0.5 sets round(5 - 1) / 10 = 0.4.
    if (AudioManager* audio = AudioManager::instance)
        audio->SetMusicVolume(Stepped(AudioManager::MusicVolume(), steps));
    Refresh();
}

void SettingsWindow::ChangeEffectsVolume(int steps) {
    if (AudioManager* audio = AudioManager::instance)
        audio->SetEffectsVolume(Stepped(AudioManager::EffectsVolume(), steps));
    Refresh();
}

void SettingsWindow::SetTextSpeed(int speed) {
    // The speed arrives as a plain int, so the range is checked before the cast to TextSpeed;
    // anything outside it leaves the stored speed alone.
    if (speed < int(TextSpeed::Instant) || speed > int(TextSpeed::Fast)) return;
    StoreTextSpeed(TextSpeed(speed));
    Refresh();
}

void SettingsWindow::Rebind(int action) {
    if (GameButtons::TouchControls() || action < 0 ||
        size_t(action) >= ControlBindings::Actions().size())
        return;
    // A second call during a wait replaces the awaited action and grants the full time again.
    waitingAction = action;
    waited = 0;
    Input::CaptureControl(device);
    Refresh();
}

void SettingsWindow::ResetControls() {
    // Stopped before the reset, so a capture still under way cannot overwrite a restored control.
    StopWaiting();
    ControlBindings::ResetAll();
    Refresh();
}

void SettingsWindow::StopWaiting() {
    // Makes the call free when nothing waits, so CancelCapture runs only for a capture that Rebind
    // started.
    if (waitingAction < 0) return;
    waitingAction = -1;
    Input::CancelCapture();
}

void SettingsWindow::Refresh() {
    ShowVolume(musicBar, musicValue, AudioManager::MusicVolume());
    ShowVolume(effectsBar, effectsValue, AudioManager::EffectsVolume());
    // A mark's position is compared with the number of the stored speed, so speedMarks must follow
    // the order of TextSpeed.
    for (size_t i = 0; i < speedMarks.size(); ++i)
        SetShown(speedMarks[i], int(i) == int(StoredTextSpeed()));
    const std::vector<GameAction>& actions = ControlBindings::Actions();
    for (size_t i = 0; i < actions.size(); ++i)
        if (Text* text = EntryOrNone(bindingTexts, int(i)))
            text->SetText(int(i) == waitingAction ? "..."
                                                  : ControlBindings::Shown(actions[i], device));
    if (Text* text = prompt) text->SetText(Prompt());
}

// The controls that work here, named as the device in use names them; touch needs no words.
std::string SettingsWindow::Prompt() const {
    if (GameButtons::TouchControls()) return "";
    bool pad = device == InputDevice::Pad;
    const std::vector<GameAction>& actions = ControlBindings::Actions();
    if (waitingAction >= 0)
        return std::string(pad ? "Press the new pad button for " : "Press the new key for ") +
               actions[size_t(waitingAction)].label;
    // Confirm and Cancel serve as indexes here, so the list from Actions must keep its entries in
    // that numbering.
    std::string confirm = ControlBindings::First(actions[ControlBindings::Confirm], device);
    std::string cancel = ControlBindings::First(actions[ControlBindings::Cancel], device);
    return confirm + (IsShownSelf(controlsPage) ? ": change" : ": choose") + "    " + cancel +
           ": back";
}

}  // namespace rpg
