#pragma once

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
// it holds the game state's questJournalActive, which keeps the player from walking.
class QuestJournalUI : public Component {
  public:
    Ref<SceneObject> questMenuRoot;     // the panel: the journal is open while it is active
    Ref<SceneObject> questListParent;   // rows are made under it
    Ref<SceneObject> questEntryPrefab;  // a row template with a QuestEntryUI
    Ref<ScrollView> questScrollRect;    // optional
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

    static void Describe(ClassBuilder<QuestJournalUI>& c);
};

}  // namespace rpg
