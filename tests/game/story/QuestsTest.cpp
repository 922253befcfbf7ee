/*
 * Checks quest progress from the calls that change it to the objects, notices and log entries that
 * follow. Started and completed are separate flags: completing a quest announces it and makes
 * quest objects check again, while starting one only logs it. Watcher builds the objects that
 * react, and a test fills in their quest names before the first frame, when they first check.
 */
#include <gtest/gtest.h>

#include "Scripts/story/MultiquestObjectActivator.h"
#include "Scripts/story/QuestObjectActivator.h"
#include "Scripts/story/StartQuest.h"
#include "tests/game/story/StoryFixture.h"

namespace rpg::test {

class QuestsTest : public StoryFixture {
  protected:
    // A quest object switching a new, inactive object on.
    template <class T>
    T& Watcher(const std::string& name) {
        auto* activator = engine->CreateObject(name)->AddComponent<T>();
        activator->activeIfComplete = true;
        activator->objectToActivate = engine->CreateObject(name + " Object");
        activator->objectToActivate->SetActive(false);
        return *activator;
    }
    template <class T>
    static bool On(const T& activator) {
        return activator.objectToActivate->ActiveSelf();
    }
};

TEST_F(QuestsTest, CompletingAnnouncesItEveryTimeAndSwitchesTheQuestObjects) {
    Begin();
    auto& net = Watcher<QuestObjectActivator>("Net Done");
    net.questToCheck = "The Lost Net";
    Frames(1);
    ASSERT_FALSE(On(net));
    // The repeat shows that an already complete quest is announced again. The unknown name is
    // announced as given, although its mark lands on the placeholder and it never counts as
    // complete.
    for (const char* quest : {"The Lost Net", "The Lost Net", "No Such Quest"}) {
        SCOPED_TRACE(quest);
        quests->MarkQuestComplete(quest);
        EXPECT_TRUE(On(net));
        Frames(31);
        EXPECT_EQ(Notice(), std::string("Completed ") + quest + "!");
        // The old notice has to be gone before the next pass, or a repeated announcement could not
        // be told from one still showing.
        Wait(2.5f);
        EXPECT_EQ(Notice(), "");
    }
    EXPECT_FALSE(quests->CheckIfComplete("No Such Quest"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Quest No Such Quest does not exist"));

    // Switched off by hand, so that any switch caused by undoing the quest would show.
    net.objectToActivate->SetActive(false);
    quests->MarkQuestIncomplete("The Lost Net");
    EXPECT_FALSE(quests->CheckIfComplete("The Lost Net"));
    EXPECT_FALSE(On(net)) << "undone, nothing switches";
}

TEST_F(QuestsTest, StartingAQuestHappensOnceAndSwitchesNoQuestObject) {
    Begin();
    auto& relit = Watcher<QuestObjectActivator>("Relit");
    relit.questToCheck = "Relight the Lantern";
    auto* starter = engine->CreateObject("Elder's Word")->AddComponent<StartQuest>();
    starter->questName = "Relight the Lantern";
    starter->startOnTriggerEnter = false;
    starter->startOnActivate = true;
    // Switched off before its first frame, so the quest is not started until the loop activates
    // it.
    starter->Owner().SetActive(false);
    Frames(1);
    // Index 1 is Relight the Lantern. Writing the flag directly switches nothing, and doing it
    // after the first frame keeps Relit off. If starting the quest made quest objects check again,
    // Relit would now turn on.
    quests->completedQuests[1] = true;  // loaded quietly, as a save slot does

    for (int i = 0; i < 2; ++i) {
        starter->Owner().SetActive(true);
        starter->Owner().SetActive(false);
        // Entering must not start it, as startOnTriggerEnter is off. Two activations and two
        // entries leave exactly one Info entry.
        Arrive(*starter);
    }
    EXPECT_TRUE(quests->CheckIfStarted("Relight the Lantern"));
    EXPECT_EQ(log.Count(Log::Level::Info), 1u) << Faults();
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Started quest: Relight the Lantern"));
    EXPECT_FALSE(On(relit));
    Frames(40);
    EXPECT_EQ(Notice(), "") << "starting shows nothing";
}

TEST_F(QuestsTest, AStartSpotStartsOnEntryAndMayRemoveItself) {
    Begin();
    // startOnTriggerEnter is left at its default, so this also shows that entering starts a quest
    // unless told otherwise.
    auto* spot = engine->CreateObject("Dock")->AddComponent<StartQuest>();
    spot->questName = "The Lost Net";
    spot->destroyAfterStarting = true;
    Frames(1);
    Arrive(*spot);
    // The spot is looked up only after another frame, which gives its removal time to happen.
    Frames(1);
    EXPECT_TRUE(quests->CheckIfStarted("The Lost Net"));
    EXPECT_EQ(engine->Find("Dock"), nullptr);
}

TEST_F(QuestsTest, WithoutAQuestManagerAStartIsReportedAndStillCountsAsDone) {
    // The owner also holds the event and chest managers, so all three are switched off.
    quests->Owner().SetActive(false);
    QuestManager::instance = nullptr;
    Begin();
    auto* spot = engine->CreateObject("Dock")->AddComponent<StartQuest>();
    spot->questName = "The Lost Net";
    Frames(1);
    Arrive(*spot);
    // The second entry adds no error, because the spot counts its first attempt as done even
    // though nothing was started.
    Arrive(*spot);
    EXPECT_EQ(log.Count(Log::Level::Error), 1u) << Faults();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "[StartQuest] QuestManager.instance is null!"));
}

// An empty list has no incomplete quest and so switches its object on; an unknown name resolves to
// the placeholder, which never counts as complete.
TEST_F(QuestsTest, ASeveralQuestsObjectChecksOnlyOnItsFirstFrame) {
    Begin();
    quests->MarkQuestComplete("Relight the Lantern");
    const struct {
        const char* what;
        std::vector<std::string> list;
        bool on;
    } cases[] = {
        {"an empty list", {}, true},
        {"all complete", {"Relight the Lantern"}, true},
        {"one not", {"Relight the Lantern", "The Lost Net"}, false},
        {"an unknown one", {"Nope"}, false},
    };
    std::vector<MultiquestObjectActivator*> watchers;
    for (const auto& c : cases) {
        watchers.push_back(&Watcher<MultiquestObjectActivator>(c.what));
        // The list must be in place before Frames(1), the only time it is checked.
        watchers.back()->questsToCheck = c.list;
    }
    Frames(1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(On(*watchers[i]), cases[i].on) << cases[i].what;
    // This completes the quest that row 2 lacked, so its object would switch on if it checked at
    // every marking as a single-quest object does.
    quests->MarkQuestComplete("The Lost Net");
    EXPECT_FALSE(On(*watchers[2])) << "not until its scene loads again";
}

// The quest is both started and completed, so clearing can be seen to remove one flag and keep the
// other. Events and chests lose their marks as well.
TEST_F(QuestsTest, AGameOverForgetsCompletionsButNotStarts) {
    Begin();
    quests->MarkQuestStarted("The Lost Net");
    quests->MarkQuestComplete("The Lost Net");
    events->MarkEventComplete("Bell Rung");
    chests->MarkChestOpened("meadow");
    quests->ClearCompletedQuests();
    events->ClearCompletedEvents();
    chests->ClearOpenedChests();
    EXPECT_TRUE(quests->CheckIfStarted("The Lost Net"));
    EXPECT_FALSE(quests->CheckIfComplete("The Lost Net"));
    EXPECT_FALSE(events->CheckIfComplete("Bell Rung"));
    EXPECT_FALSE(chests->CheckIfOpened("meadow"));
}

}  // namespace rpg::test
