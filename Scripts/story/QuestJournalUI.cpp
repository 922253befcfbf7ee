/*
 * Runs the quest journal panel. OnUpdate polls the journal button and, while the panel is active,
 * turns the vertical axis into scroll steps. Opening sets the shared game and player state,
 * rebuilds the rows from the quest manager's flags and starts a sequence that scrolls to the top a
 * frame later; closing undoes the shared state. Key and arrow scrolling both go through Scroll,
 * which works from the overflow of the rows and then refreshes the arrows.
 */
#include "Scripts/story/QuestJournalUI.h"

#include <algorithm>

#include "Scripts/common/FrameOrder.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/NamedFlags.h"
#include "Scripts/story/QuestEntryUI.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/RectLayout.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(QuestJournalUI);

void QuestJournalUI::Describe(ClassBuilder<QuestJournalUI>& c) {
    c.Priority(FrameOrder::QuestJournal);
    c.Field("questMenuRoot", &QuestJournalUI::questMenuRoot)
        .Field("questListParent", &QuestJournalUI::questListParent)
        .Field("questEntryPrefab", &QuestJournalUI::questEntryPrefab)
        .Field("questScrollRect", &QuestJournalUI::questScrollRect)
        .Field("upButton", &QuestJournalUI::upButton)
        .Field("downButton", &QuestJournalUI::downButton)
        .Field("scrollStep", &QuestJournalUI::scrollStep)
        .Field("repeatDelay", &QuestJournalUI::repeatDelay)
        .Field("repeatInterval", &QuestJournalUI::repeatInterval)
        .Field("onMenuOpened", &QuestJournalUI::onMenuOpened)
        .Field("onMenuClosed", &QuestJournalUI::onMenuClosed);
    c.Operation("ToggleQuestMenu", &QuestJournalUI::ToggleQuestMenu);
    c.Operation("RefreshQuestList", &QuestJournalUI::RefreshQuestList);
    c.Operation("ScrollUp", &QuestJournalUI::ScrollUp);
    c.Operation("ScrollDown", &QuestJournalUI::ScrollDown);
}

// The journal button lives on the devices only; the touch button calls ToggleQuestMenu.
void QuestJournalUI::OnUpdate() {
    if (Input::ButtonPressed("RPGQuestJournal")) ToggleQuestMenu();
    // Read after the toggle, so a press that closes the journal also ends its scrolling in the
    // same frame.
    const SceneObject* root = questMenuRoot;
    if (!root || !root->ActiveSelf()) return;
    int step = held.Step(Input::AxisRaw("Vertical"), Time::Delta(), repeatDelay, repeatInterval);
    if (step != 0) Scroll(step);
}

void QuestJournalUI::ToggleQuestMenu() {
    SceneObject* root = questMenuRoot;
    if (!root) {
        Log::Error("[QuestJournalUI] questMenuRoot is not assigned.", this);
        return;
    }
    GameManager* game = GameManager::instance;
    PlayerController* player = PlayerController::instance;
    // Closing comes before the CanOpenJournal test, so an open journal can still be closed while a
    // dialog or battle flag is set.
    if (root->ActiveSelf()) {
        root->SetActive(false);
        PlaySound(Sounds::Refused);
        ShowTouchControls(true);
        if (game) game->questJournalActive = false;
        // At once, whatever else holds the screen: the gate applies the other flags next frame.
        if (player) player->canMove = true;
        onMenuClosed.Invoke();
        return;
    }
    if (!CanOpenJournal()) return;
    // Drops the repeat state left over from the previous opening.
    held = HeldRepeat();
    root->SetActive(true);
    PlaySound(Sounds::Confirm);
    ShowTouchControls(false);
    if (game) game->questJournalActive = true;
    if (player) player->canMove = false;
    // The rows are made before the scroll sequence starts, so that it measures the new list and
    // not the old one.
    RefreshQuestList();
    StartSequence(ScrollToTopNextFrame());
    // Listeners find the panel, the flags and the rows in place, but the scroll to the top still
    // waits for the next frame.
    onMenuOpened.Invoke();
}

bool QuestJournalUI::CanOpenJournal() const {
    const GameManager* game = GameManager::instance;
    // Without a game manager there are no flags that could block the opening.
    if (!game) return true;
    return !(game->cutSceneActive || game->gameMenuOpen || game->dialogActive ||
             game->fadingBetweenAreas || game->shopActive || game->battleActive ||
             game->saveMenuActive || game->innActive);
}

void QuestJournalUI::RefreshQuestList() {
    const QuestManager* quests = QuestManager::instance;
    if (!quests) {
        Log::Error("[QuestJournalUI] QuestManager.instance is null.", this);
        return;
    }
    SceneObject* list = questListParent;
    const SceneObject* row = questEntryPrefab;
    // Checked before anything is removed, so a missing reference leaves the present rows alone.
    if (!list || !row) {
        Log::Error("[QuestJournalUI] questListParent or questEntryPrefab is not assigned.", this);
        return;
    }
    // Switched off as well, so that the old rows neither show nor take room until they go.
    const std::vector<SceneObject*>& old = list->Children();
    // Each child of questListParent goes, not just rows made here, so nothing that should last may
    // be placed under it.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        (*it)->SetActive(false);
        Objects::Destroy(*it);
    }
    // Entry 0 is the placeholder.
    for (size_t i = 1; i < quests->quests.size(); ++i) {
        // The started flag alone decides whether a quest is listed: one completed without being
        // started gets no row. IsSet also copes with a flag list shorter than the names.
        if (!NamedFlags::IsSet(quests->startedQuests, int32_t(i))) continue;
        SceneObject* made = Objects::Create(*row, list->Position(), 0, list);
        // A template without a QuestEntryUI still yields a row, but its texts are left as the
        // template has them.
        if (auto* entry = made->GetComponent<QuestEntryUI>())
            entry->Setup(quests->quests[i], NamedFlags::IsSet(quests->completedQuests, int32_t(i)));
    }
}

Sequence QuestJournalUI::ScrollToTopNextFrame() {
    co_await NextFrame();
    if (ScrollView* scroll = questScrollRect) {
        // The layout has to be current before the position is set, since the position is a
        // fraction of the overflow; 1 is the top.
        ForceLayoutUpdate();
        scroll->SetVerticalPosition(1);
    }
    // Outside the check, so that without a scroll view the arrows are switched off.
    UpdateArrows();
}

// The on-screen controls would lie over the journal's corners; its close button stands in.
void QuestJournalUI::ShowTouchControls(bool show) {
    if (GameMenu* menu = GameMenu::instance; menu && GameButtons::TouchControls())
        menu->ShowTouchControls(show);
}

void QuestJournalUI::ScrollUp() {
    Scroll(1);
}

void QuestJournalUI::ScrollDown() {
    Scroll(-1);
}

void QuestJournalUI::Scroll(int steps) {
    ScrollView* scroll = questScrollRect;
    float overflow = Overflow();
    // Also keeps the division below from dividing by zero when the rows fit.
    if (!scroll || overflow <= 0) return;
    // Positions run from 0 at the bottom to 1 at the top, so a step in pixels is divided by the
    // overflow. With a scrollStep of 88 and an overflow of 352, one step is 0.25; going down from
    // 0.1 gives -0.15, which is clamped to 0.
    float position = scroll->verticalPosition + float(steps) * scrollStep / overflow;
    scroll->SetVerticalPosition(std::clamp(position, 0.0f, 1.0f));
    UpdateArrows();
}

float QuestJournalUI::Overflow() const {
    const ScrollView* scroll = questScrollRect;
    const RectLayout* rows = scroll ? scroll->content.Get() : nullptr;
    if (!rows) return 0;
    // Rows 600 high in a view of 400 give 200; rows 300 high give 0 instead of -100.
    return std::max(rows->ScreenRect().height - scroll->ScreenRect().height, 0.0f);
}

void QuestJournalUI::UpdateArrows() {
    const ScrollView* scroll = questScrollRect;
    // When nothing scrolls both arrows are off; otherwise up goes off at position 1 and down at
    // position 0.
    bool scrolls = scroll && Overflow() > 0;
    if (Button* up = upButton) up->SetInteractable(scrolls && scroll->verticalPosition < 1);
    if (Button* down = downButton) down->SetInteractable(scrolls && scroll->verticalPosition > 0);
}

}  // namespace rpg
