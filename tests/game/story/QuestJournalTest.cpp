/*
 * Drives the quest journal through its button and its methods, and reads back the panel, the rows
 * and the player's freedom to move. Opening the journal builds its rows from the started and
 * completed flags of the QuestManager, while the flags of the GameManager decide whether it may
 * open. Each test starts with the journal closed and its references wired by SetUp, and some then
 * take one away to see what is reported.
 */
#include <gtest/gtest.h>

#include "Scripts/story/QuestEntryUI.h"
#include "Scripts/story/QuestJournalUI.h"
#include "tests/game/story/StoryFixture.h"

namespace rpg::test {

// The journal over the story fixture's quests, with a row template of two texts and a scroll view.
class QuestJournalTest : public StoryFixture {
  protected:
    void SetUp() override {
        StoryFixture::SetUp();
        // One quest more than the story fixture has, so that list order and starting order can
        // differ: the indexes are 1, 2 and 3 after the placeholder.
        quests->quests = {"", "Relight the Lantern", "The Lost Net", "The Old Bell"};
        SceneObject* object = engine->CreateObject("Journal");
        journal = object->AddComponent<QuestJournalUI>();
        journal->questMenuRoot = Hidden("Panel");
        journal->questScrollRect =
            engine->CreateObject("List", journal->questMenuRoot)->AddComponent<ScrollView>();
        journal->questListParent = engine->CreateObject("Rows", &journal->questScrollRect->Owner());
        // Active itself, as a template's root is, under a switched-off holder.
        SceneObject* row = engine->CreateObject("Row", Hidden("Templates"));
        // The rows are copies of this template. Rows reads a different name from each, which works
        // only if a copy's text fields point at its own children and not at the template's.
        auto* entry = row->AddComponent<QuestEntryUI>();
        entry->questNameText = engine->CreateObject("Name", row)->AddComponent<Text>();
        entry->questStatusText = engine->CreateObject("Status", row)->AddComponent<Text>();
        journal->questEntryPrefab = row;
        journal->onMenuOpened = Pinger("Opened");
        journal->onMenuClosed = Pinger("Closed");
        Begin();
    }

    bool Open() const { return journal->questMenuRoot->ActiveSelf(); }
    // Each row still shown: its name and its mark.
    std::vector<std::pair<std::string, std::string>> Rows() const {
        std::vector<std::pair<std::string, std::string>> rows;
        // Rows that are switched off are skipped here, so a check that old rows are really gone
        // must count Children itself.
        for (SceneObject* row : journal->questListParent->Children())
            if (row->ActiveSelf()) {
                const auto* entry = row->GetComponent<QuestEntryUI>();
                rows.emplace_back(entry->questNameText->text, entry->questStatusText->text);
            }
        return rows;
    }
    void PressJournal() { Press("RPGQuestJournal"); }

    QuestJournalUI* journal = nullptr;
};

using RowList = std::vector<std::pair<std::string, std::string>>;

// The Old Bell is started first but has index 3, so it is listed after Relight the Lantern at
// index 1. The Lost Net shows that completion alone does not list a quest; once started, it
// appears with its mark already set.
TEST_F(QuestJournalTest, ItListsTheStartedQuestsInListOrderAndMarksTheCompletedOnes) {
    quests->MarkQuestStarted("The Old Bell");
    quests->MarkQuestStarted("Relight the Lantern");
    quests->MarkQuestComplete("Relight the Lantern");
    quests->MarkQuestComplete("The Lost Net");  // completed, never started
    quests->startedQuests[0] = true;            // the placeholder never lists

    PressJournal();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(game->questJournalActive);
    EXPECT_EQ(Pings("Opened"), 1);
    EXPECT_EQ(Rows(), (RowList{{"Relight the Lantern", "X"}, {"The Old Bell", ""}}));

    // Not updated while open; rebuilt from scratch on the next opening.
    quests->MarkQuestStarted("The Lost Net");
    Frames(1);
    EXPECT_EQ(Rows().size(), 2u);
    PressJournal();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Pings("Closed"), 1);
    PressJournal();
    // A frame passes before the children are counted, so that the count covers what remains after
    // the rebuild: three rows, not the two old ones plus three.
    Frames(1);
    EXPECT_EQ(Rows(),
              (RowList{{"Relight the Lantern", "X"}, {"The Lost Net", "X"}, {"The Old Bell", ""}}));
    EXPECT_EQ(journal->questListParent->Children().size(), 3u) << "the old rows are gone";
}

TEST_F(QuestJournalTest, EveryScreenThatHoldsTheJournalBackRefusesItAndOthersDoNot) {
    const struct {
        const char* flag;
        // A pointer to member lets each row set and clear its own flag on the current game state.
        bool GameManager::*field;
        bool refused;
    } cases[] = {
        {"cutSceneActive", &GameManager::cutSceneActive, true},
        {"gameMenuOpen", &GameManager::gameMenuOpen, true},
        {"dialogActive", &GameManager::dialogActive, true},
        {"fadingBetweenAreas", &GameManager::fadingBetweenAreas, true},
        {"shopActive", &GameManager::shopActive, true},
        {"battleActive", &GameManager::battleActive, true},
        {"saveMenuActive", &GameManager::saveMenuActive, true},
        {"innActive", &GameManager::innActive, true},
        {"itemMenu", &GameManager::itemMenu, false},
        {"skillsMenu", &GameManager::skillsMenu, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        game->*c.field = true;
        EXPECT_EQ(journal->CanOpenJournal(), !c.refused);
        // Called directly, with no frame since the flag was set, so the refusal comes from the
        // journal's own check at that moment.
        journal->ToggleQuestMenu();
        EXPECT_EQ(Open(), !c.refused);
        // The item and skills menus do not hold the journal back, so it is open here. Left open,
        // it would be closed by the button press below instead of opened.
        if (Open()) journal->ToggleQuestMenu();
        game->*c.field = false;
        PressJournal();
        EXPECT_TRUE(Open()) << "once that screen has gone, it opens";
        PressJournal();
        ASSERT_FALSE(Open());
    }
}

TEST_F(QuestJournalTest, ThePlayerStopsAtOnceAndWalksAgainAtOnceWhenItCloses) {
    PressJournal();
    EXPECT_FALSE(player->canMove);
    Frames(5);
    EXPECT_FALSE(player->canMove) << "the gate holds it through questJournalActive";

    game->dialogActive = true;  // another screen took over meanwhile
    // No frame runs between this call and the next two checks, so they see what closing itself
    // does. The gate takes the open dialog into account only in the following frame.
    journal->ToggleQuestMenu();
    EXPECT_FALSE(game->questJournalActive);
    EXPECT_TRUE(player->canMove) << "closing frees the player whatever else is open";
    Frames(1);
    EXPECT_FALSE(player->canMove) << "until the gate applies the other flags again";
}

TEST_F(QuestJournalTest, TheListScrollsToTheTopOneFrameAfterOpening) {
    // 0 is the bottom of the list and 1 the top. Starting at the bottom makes the later jump
    // visible.
    journal->questScrollRect->SetVerticalPosition(0);
    journal->ToggleQuestMenu();
    EXPECT_EQ(journal->questScrollRect->verticalPosition, 0);
    Frames(1);
    EXPECT_EQ(journal->questScrollRect->verticalPosition, 1);
}

TEST_F(QuestJournalTest, MissingPiecesAreReportedAndLeaveTheJournalAsItWas) {
    quests->MarkQuestStarted("The Lost Net");
    PressJournal();
    // Opening and closing once leaves a single row behind, which the next opening must keep when
    // it cannot rebuild the list.
    PressJournal();

    // Keeps hold of the row parent, since the journal's own field is cleared next.
    const Ref<SceneObject> rows = journal->questListParent;
    journal->questListParent = nullptr;
    PressJournal();
    EXPECT_TRUE(Open()) << "the panel opens with its old rows";
    EXPECT_EQ(rows->Children().size(), 1u);
    EXPECT_TRUE(
        log.Contains(Log::Level::Error,
                     "[QuestJournalUI] questListParent or questEntryPrefab is not assigned."));
    PressJournal();

    QuestManager::instance = nullptr;
    // Called directly so that the missing manager is met without opening the panel.
    journal->RefreshQuestList();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "[QuestJournalUI] QuestManager.instance is null."));

    // Removed last because Open asks this panel for its state. From here on only
    // questJournalActive can show that the journal stayed closed.
    journal->questMenuRoot = nullptr;
    journal->ToggleQuestMenu();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "[QuestJournalUI] questMenuRoot is not assigned."));
    EXPECT_FALSE(game->questJournalActive);
}

// With no GameManager there are no flags to refuse the journal, and opening must also manage
// without one to record questJournalActive in.
TEST_F(QuestJournalTest, WithoutAGameStateTheJournalMayAlwaysOpen) {
    GameManager::instance = nullptr;
    EXPECT_TRUE(journal->CanOpenJournal());
    journal->ToggleQuestMenu();
    EXPECT_TRUE(Open());
}

}  // namespace rpg::test
