/*
 * Fills the quest lists with more entries than the journal's view holds, opens the journal and
 * checks its scroll position after single steps, at both ends and after closing. The same test
 * body runs twice, with keys and with touch; the `mobile` flag picks the input for opening,
 * stepping and closing.
 */
#include <string>

#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/story/QuestJournalUI.h"
#include "Scripts/story/QuestManager.h"
#include "platform/Objects.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// A journal of more quests than its view holds scrolls a row at a time, with up and down held on
// the keys or with its arrow buttons by touch, and stops at either end.
class JournalScrollTest : public ScenarioFixture, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        mobile = GetParam();
        Play("Brinecliff");
        QuestManager& quests = *QuestManager::instance;
        journal = Objects::FindFirst<QuestJournalUI>();
        ASSERT_TRUE(journal) << Logged();
        // Entry 0 stays and twelve are added, making 13 quests, yet the test expects 12 rows: the
        // first entry gets none.
        quests.quests.resize(1);
        for (int i = 1; i <= 12; ++i)
            quests.quests.push_back("Errand " + std::to_string(i));
        // The three lists are matched by index, so both flag lists are sized anew along with the
        // names.
        quests.startedQuests.assign(quests.quests.size(), true);
        quests.completedQuests.assign(quests.quests.size(), false);
        if (mobile)
            TapOn(
                *GameMenu::instance->touchMenuButton->FindChild("Journal")->GetComponent<Button>());
        else
            Press("RPGQuestJournal");
        Frames(3);
    }
    // 1 is the top of the list and 0 its end, so scrolling down lowers the value.
    float Position() const { return journal->questScrollRect->verticalPosition; }
    // One step towards the list's end (+1) or its top (-1).
    void Step(int way) {
        if (mobile) {
            TapOn(way > 0 ? *journal->downButton : *journal->upButton);
        } else {
            // The vertical axis points up, so a step towards the end pushes -1.
            Hold("Vertical", way > 0 ? -1.0f : 1.0f, 1);
            Frames(1);
        }
    }
    QuestJournalUI* journal = nullptr;
};

TEST_P(JournalScrollTest, ManyQuestsScrollARowAtATimeBetweenTheEnds) {
    ASSERT_TRUE(journal->questMenuRoot->ActiveSelf());
    EXPECT_FALSE(IsShown(GameMenu::instance->touchController)) << "no stick over its corner";
    EXPECT_EQ(journal->questListParent->Children().size(), 12u);
    EXPECT_EQ(Position(), 1) << "it opens at the top";
    EXPECT_FALSE(journal->upButton->IsInteractable());
    EXPECT_TRUE(journal->downButton->IsInteractable());

    Step(1);
    float oneRow = 1 - Position();
    EXPECT_GT(oneRow, 0.05f);
    EXPECT_LT(oneRow, 0.2f) << "a row of twelve, not the whole list";
    EXPECT_TRUE(journal->upButton->IsInteractable());
    // Each row is more than 0.05 of the range, so twenty further steps cover more than the whole
    // of it and the last ones push against the end.
    for (int i = 0; i < 20; ++i)
        Step(1);
    EXPECT_EQ(Position(), 0) << "the last rows show and it goes no further";
    EXPECT_FALSE(journal->downButton->IsInteractable());
    Step(-1);
    // One step back from 0 gives exactly one row, so the surplus steps at the end were not stored
    // up.
    EXPECT_NEAR(Position(), oneRow, 0.001f);

    if (mobile)
        TapOn(*journal->questMenuRoot->FindChild("Window/Close")->GetComponent<Button>());
    else
        Press("RPGQuestJournal");
    EXPECT_FALSE(journal->questMenuRoot->ActiveSelf());
    EXPECT_EQ(IsShown(GameMenu::instance->touchController), mobile) << "the stick comes back";
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, JournalScrollTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace rpg::test
