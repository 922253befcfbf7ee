#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Text.h"

namespace rpg {

// The save menu that save points open: a list of slots, a confirmation for the chosen one, and
// the "Saving" notice. Auto-save zones save through it too.
class Save : public Component {
  public:
    static inline Ref<Save> instance;

    Ref<SceneObject> saveMenu;
    Ref<SceneObject> savePrompt;  // the overwrite confirmation
    Ref<SceneObject> saveSlots;   // the panel of slot buttons
    Ref<SceneObject> saving;      // the "Saving" notice
    Ref<Text> savingText;
    int currentSaveId = 0;  // the slot the next save writes
    Ref<Button> noButton;   // the confirmation's refusal
    Ref<Button> slot1Btn;

    void OnStart() override;
    void OnUpdate() override;

    void OpenSaveMenu();
    void CloseSaveMenu();
    // Selects the first slot; the widget that calls it shows the slot panel.
    void OpenSaveSlots();
    void OpenSavePromt(int slotId);
    void CloseSavePromt();
    // Writes slot currentSaveId whole, or tells the player why it could not, then closes.
    void SaveGame();

    static void Describe(ClassBuilder<Save>& c);

  private:
    Sequence SavingCo(std::string failure);
};

}  // namespace rpg
