#pragma once

#include <functional>
#include <vector>

#include "Scripts/common/HeldRepeat.h"
#include "Scripts/menus/Overlay.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/SelectionOwner.h"
#include "platform/Text.h"

namespace rpg {

// The game menu's backlog: the dialog box's last lines with their speakers, the newest at the
// bottom, a page of entries at a time. Up and down on the keys or the pad scroll it a line at a
// time, as do its older and newer buttons; a cancel press or its close button closes it.
class BacklogWindow : public Component {
  public:
    static inline Ref<BacklogWindow> instance;

    Ref<SceneObject> window;              // shown while open
    std::vector<Ref<Text>> speakerTexts;  // by entry place, top first
    std::vector<Ref<Text>> lineTexts;     // each one's parent is its place, hidden while empty
    Ref<SceneObject> noLines;             // shown while the backlog is empty
    Ref<Text> prompt;                     // how to scroll and leave on the device in use
    Ref<Button> olderButton, newerButton, closeButton;
    Ref<SelectionOwner> es;
    float repeatDelay = 0.4f;     // a held direction scrolls again after this
    float repeatInterval = 0.1f;  // and then this often

    void OnCreate() override;
    void OnUpdate() override;

    // Opens on the newest lines; `onClose` gives the screen beneath its focus back.
    void Open(std::function<void()> onClose);
    void Close();
    bool IsOpen() const;
    void ScrollOlder();
    void ScrollNewer();

    static void Describe(ClassBuilder<BacklogWindow>& c);

  private:
    void Scroll(int lines);
    void Refresh();
    int Lines() const;
    int LastFirst() const;

    Overlay overlay;
    int first = 0;  // the backlog line in the top place
    HeldRepeat held;                             // up scrolls to older lines, down to newer
    InputDevice device = InputDevice::Keyboard;  // whose controls the prompt names
};

}  // namespace rpg
