#pragma once

#include "Scripts/common/HeldRepeat.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Sequence.h"

namespace rpg {

// The quest journal: a panel listing every started quest, the completed ones marked. The journal
// button opens and closes it; every opening rebuilds the list from the quest manager. While open
// it holds the game state's questJournalActive, which keeps the player from walking. A list
// longer than its view scrolls a row at a time with up and down (held, they repeat) or its arrow
// buttons.
class QuestJournalUI : public Component {
  public:
    Ref<SceneObject> questMenuRoot;     // the panel: the journal is open while it is active
    Ref<SceneObject> questListParent;   // rows are made under it
    Ref<SceneObject> questEntryPrefab;  // a row template with a QuestEntryUI
    Ref<ScrollView> questScrollRect;    // optional
    Ref<Button> upButton, downButton;   // optional; usable while the list goes on that way
    float scrollStep = 88;              // canvas pixels a step: a row and the space below it
    float repeatDelay = 0.4f;           // a held direction scrolls again after this
    float repeatInterval = 0.1f;        // and then this often
    Hook onMenuOpened;
    Hook onMenuClosed;

    void OnUpdate() override;

    // Opens the journal if it is closed and may open, closes it if it is open.
    void ToggleQuestMenu();
    // No cut scene, menu, dialog, fade, shop, battle, save menu or inn holds the screen.
    bool CanOpenJournal() const;
    void RefreshQuestList();
    // A frame later, once the new rows are laid out, the list shows its top.
    Sequence ScrollToTopNextFrame();
    void ScrollUp();
    void ScrollDown();

    static void Describe(ClassBuilder<QuestJournalUI>& c);

  private:
    // Moves the list `steps` rows towards its top (negative: its bottom), within its ends.
    void Scroll(int steps);
    // How far the rows reach below the view, in canvas pixels (0 when they fit).
    float Overflow() const;
    void UpdateArrows();
    void ShowTouchControls(bool show);

    HeldRepeat held;
};

}  // namespace rpg
