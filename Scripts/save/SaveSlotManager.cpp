#include "Scripts/save/SaveSlotManager.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/save/SaveSlot.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace rpg {

RPG_COMPONENT(SaveSlotManager);

void SaveSlotManager::Describe(ClassBuilder<SaveSlotManager>& c) {
    c.Field("maxSaveSlots", &SaveSlotManager::maxSaveSlots);
    c.Operation("UpdateSaveSlotButtons", &SaveSlotManager::UpdateSaveSlotButtons);
}

namespace {

// A slot in use that cannot be loaded is shown, and the log says why its button is shut.
bool Loadable(int slot) {
    if (!SaveSlot::InUse(slot)) return false;
    std::string why = SaveSlot::WhyNotLoadable(slot);
    if (why.empty()) return true;
    Log::Warning("Save slot " + std::to_string(slot) + " cannot be loaded: " + why);
    return false;
}

// The button of slot `index`, labelled and made (not) usable; nullptr when the child has none.
Button* SetUsable(SceneObject& child, int index, bool usable) {
    Button* button = child.GetComponent<Button>();
    if (!button) {
        Log::Warning("No Button component found on " + child.Name(), &child);
        return nullptr;
    }
    button->SetInteractable(usable);
    if (Text* label = child.GetComponentInChildren<Text>(true))
        label->SetText(index == 0 ? "Auto-Save" : "Save Slot " + std::to_string(index));
    return button;
}

}  // namespace

void SaveSlotManager::OnStart() {
    UpdateSaveSlotButtons();
}

void SaveSlotManager::UpdateSaveSlotButtons() {
    const std::vector<SceneObject*>& children = Owner().Children();
    Button* first = nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        int slot = int(i);
        bool usable = (slot == 0 || slot <= maxSaveSlots) && Loadable(slot);
        Button* button = SetUsable(*children[i], slot, usable);
        if (usable && !first) first = button;
    }
    // Touch play selects nothing, as on every other screen.
    if (first && !GameButtons::TouchControls()) first->Select();
}

}  // namespace rpg
