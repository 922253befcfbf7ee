/*
 * Checks how story flags are set by name and what reacts to them. A test changes a flag through a
 * manager, or by playing the player's steps on a spot, an area or a dialog, and then reads the
 * flag back or looks at what an activator did. Activators run a hook built by Pinger, and Pings
 * counts its entries in the shared Journal by name, so two hooks with one name are counted
 * together. An activator does its first check on its first frame, so its fields must be filled in
 * before Frames is called.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Scripts/story/CompleteEvent.h"
#include "Scripts/story/CompleteQuest.h"
#include "Scripts/story/EventObjectActivator.h"
#include "Scripts/story/QuestObjectActivator.h"
#include "Scripts/story/TriggerEnterEvent.h"
#include "tests/game/story/StoryFixture.h"

namespace rpg::test {

class EventFlagsTest : public StoryFixture {
  protected:
    // An event object watching `event` that switches a new object, active at first when
    // `startsActive`, and pings "<name> Hook".
    EventObjectActivator& Watcher(const std::string& name, const std::string& event,
                                  bool activeIfComplete, bool startsActive) {
        SceneObject* object = engine->CreateObject(name);
        auto* activator = object->AddComponent<EventObjectActivator>();
        activator->eventToCheck = event;
        activator->activeIfComplete = activeIfComplete;
        activator->objectToActivate = engine->CreateObject(name + " Object");
        // Callers pass the state opposite to the one they expect after a switch; otherwise an
        // object that was already right would look switched.
        activator->objectToActivate->SetActive(startsActive);
        // A test may replace this hook afterwards, as the marking table does to count under a name
        // of its own.
        activator->onActivate = Pinger(name + " Hook");
        return *activator;
    }
    static bool On(const EventObjectActivator& activator) {
        return activator.objectToActivate->ActiveSelf();
    }
};

// A name resolves to the index of its first match, and 0 doubles as the answer for a failed
// lookup. Only the log tells the two apart: an empty name gives 0 silently when entry 0 is empty
// too, but is reported when entry 0 is "None", even if entry 1 is empty.
TEST_F(EventFlagsTest, NamesAreNumberedByPositionAndUnknownOnesFallToThePlaceholder) {
    Begin();
    const struct {
        const char* what;
        std::vector<std::string> names;
        std::string name;
        int number;
        bool reported;
    } cases[] = {
        {"a listed name", {"", "Bell Rung", "Gate Opened"}, "Gate Opened", 2, false},
        {"the first of two equal entries", {"", "Bell Rung", "Bell Rung"}, "Bell Rung", 1, false},
        {"an unknown name", {"", "Bell Rung"}, "Bell Ringing", 0, true},
        {"a different case", {"", "Bell Rung"}, "bell rung", 0, true},
        {"an empty name, entry 0 empty too", {"", "Bell Rung"}, "", 0, false},
        {"an empty name, entry 0 named", {"None", "Bell Rung"}, "", 0, true},
        {"an empty name never reaches a real entry", {"None", "", "Bell Rung"}, "", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last two rows expect the same message, so without clearing the log the second would
        // pass on the report of the first.
        log.Clear();
        events->events = c.names;
        EXPECT_EQ(events->GetEventNumber(c.name), c.number);
        EXPECT_EQ(log.Contains(Log::Level::Error, "Event " + c.name + " does not exist"),
                  c.reported)
            << Faults();
    }
    // The numbers are ignored here; these calls only show that the other two managers word their
    // reports the same way.
    quests->GetQuestNumber("Nope");
    chests->GetChestNumber("Nope");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Quest Nope does not exist"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Chest Nope does not exist"));
}

// With a single entry, "Only" is listed and yet sits at index 0. Both marks therefore set
// completedEvents[0], but CheckIfComplete still answers false for index 0, so a misspelt name can
// never make an event look complete.
TEST_F(EventFlagsTest, ThePlaceholderNeverCountsAsComplete) {
    events->events = {"Only"};
    Begin();
    events->MarkEventComplete("Only");
    events->MarkEventComplete("Unknown");
    EXPECT_TRUE(events->completedEvents[0]) << "the marks land on the placeholder";
    EXPECT_FALSE(events->CheckIfComplete("Only"));
    EXPECT_FALSE(events->CheckIfComplete("Unknown"));
}

TEST_F(EventFlagsTest, EventObjectsSwitchOnTheirFirstFrameAndAgainAtEveryMarkingButNeverBack) {
    Begin();
    // Marked before the activators exist, so only their own first-frame check can switch Shown and
    // Hidden.
    events->MarkEventComplete("Bell Rung");
    EventObjectActivator& shown = Watcher("Shown", "Bell Rung", true, false);
    EventObjectActivator& hidden = Watcher("Hidden", "Bell Rung", false, true);
    EventObjectActivator& waiting = Watcher("Waiting", "Gate Opened", true, false);
    Frames(1);
    EXPECT_TRUE(On(shown));
    EXPECT_FALSE(On(hidden));
    EXPECT_FALSE(On(waiting));
    EXPECT_EQ(Pings("Shown Hook"), 1);
    EXPECT_EQ(Pings("Waiting Hook"), 0);

    // Marking rechecks the activators of other events too: Shown watches Bell Rung, yet its hook
    // count goes from 1 to 2. Hooks must therefore tolerate being run repeatedly.
    events->MarkEventComplete("Gate Opened");
    EXPECT_TRUE(On(waiting));
    EXPECT_EQ(Pings("Shown Hook"), 2) << "any marking repeats the switch and the hook";

    // Switched off by hand so that a wrong switch during the next call would be visible.
    shown.objectToActivate->SetActive(false);
    events->MarkEventIncomplete("Bell Rung");
    EXPECT_FALSE(On(shown)) << "an incomplete event switches nothing";
    events->MarkEventIncomplete("Gate Opened");
    EXPECT_TRUE(On(waiting)) << "nor back";
}

TEST_F(EventFlagsTest, ADelayedEventObjectSwitchesOnceForEachMarkingAfterItsOwnDelay) {
    Begin();
    EventObjectActivator& later = Watcher("Later", "Bell Rung", true, false);
    later.waitBeforeActivate = true;
    later.waitTime = 0.5f;
    // The event is still incomplete at this first check, so no delayed switch is under way when
    // the markings begin.
    Frames(1);
    events->MarkEventComplete("Bell Rung");
    Frames(15);
    events->MarkEventComplete("Bell Rung");
    // Each marking keeps its own timer. Counted from the first marking, the second comes at frame
    // 15 and the checks fall at frames 25, 35 and 50. At 60 frames a second the half-second waits
    // end near frames 30 and 45, giving 0, 1 and 2 pings; a restarted timer would still show 0 at
    // frame 35.
    const struct {
        int frames, pings;
        bool on;
    } timeline[] = {{10, 0, false}, {10, 1, true}, {15, 2, true}};
    for (const auto& at : timeline) {
        Frames(at.frames);
        EXPECT_EQ(Pings("Later Hook"), at.pings);
        EXPECT_EQ(On(later), at.on);
    }
}

// Event and quest spots: what the player's walking and pressing marks, counted by the hook of an
// object on the marked flag.
TEST_F(EventFlagsTest, MarkingSpotsMarkOnEnteringStayingLeavingOrConfirming) {
    // Inside this test Enter names a step and hides the fixture's Enter that the dialog test
    // calls.
    enum Step { Enter, StayStep, Confirm, TouchConfirm, Exit };
    const struct {
        const char* what;
        bool quest, onEnter, onButton, onExit;
        std::vector<Step> steps;
        int marks;
        // Optional setup for a row. The lambdas capture this rather than the managers, so they
        // read the pointers as they stand after Restart.
        std::function<void()> before = {};
    } cases[] = {
        {"an event spot marks at every step inside", false, true, false, false,
         {Enter, StayStep, StayStep}, 3},
        {"a quest spot marks once on entering", true, true, false, false,
         {Enter, StayStep, StayStep}, 1},
        {"a button spot waits for confirm inside", false, false, true, false,
         {Enter, StayStep, Confirm, Exit, Confirm}, 1},
        {"the touch button marks too", true, false, true, false, {Enter, TouchConfirm}, 1},
        {"an exit spot marks on leaving", true, false, false, true, {Enter, Confirm, Exit}, 1},
        {"a battle blocks a quest spot's button", true, false, true, false, {Enter, Confirm}, 0,
         [this] { game->battleActive = true; }},
        {"the game menu blocks a quest spot's button", true, false, true, false,
         {Enter, Confirm}, 0, [this] { game->gameMenuOpen = true; }},
        {"neither blocks an event spot's", false, false, true, false, {Enter, Confirm}, 1,
         [this] { game->battleActive = game->gameMenuOpen = true; }},
        {"an open dialog keeps the touch button for itself", false, false, true, false,
         {Enter, TouchConfirm, Confirm}, 1, [this] { dialogs->dialogBox->SetActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restart replaces the engine and empties the Journal. Pointers from the previous row are
        // dead after it, and the count of "Mark" begins at 0 again.
        Restart();
        Begin();
        // An empty std::function throws when called, hence the test first.
        if (c.before) c.before();
        SceneObject* spot = engine->CreateObject("Spot");
        // Both kinds of spot share this base, so the switches below are set once for either.
        MarkingSpot* marker = nullptr;
        if (c.quest) {
            auto* quest = spot->AddComponent<CompleteQuest>();
            quest->questToMark = "The Lost Net";
            marker = quest;
            auto* watcher = engine->CreateObject("Watcher")->AddComponent<QuestObjectActivator>();
            watcher->questToCheck = "The Lost Net";
            watcher->onActivate = Pinger("Mark");
        } else {
            auto* event = spot->AddComponent<CompleteEvent>();
            event->eventToMark = "Bell Rung";
            marker = event;
            // Both branches count under "Mark". Since marking an already complete flag runs the
            // hook again, the pings count markings and not changes: entering and staying twice
            // gives 3 for an event spot.
            Watcher("Watcher", "Bell Rung", true, false).onActivate = Pinger("Mark");
        }
        marker->markComplete = true;
        marker->markOnEnter = c.onEnter;
        marker->markOnButtonPress = c.onButton;
        marker->markOnExit = c.onExit;
        // Gives the spot and the watcher their first frame while the flag is still incomplete, so
        // that the watcher's starting check adds no ping.
        Frames(1);
        for (Step step : c.steps) {
            switch (step) {
                case Enter: Arrive(*marker); break;
                case StayStep: Linger(*marker); break;
                case Confirm: Press(); break;
                case TouchConfirm: Press("RPGConfirmTouch"); break;
                case Exit: Depart(*marker); break;
            }
        }
        EXPECT_EQ(Pings("Mark"), c.marks);
    }
}

// markComplete is left at its default, which makes these spots unmark the event. The event has to
// be complete before each arrival, or the check for incomplete would prove nothing.
TEST_F(EventFlagsTest, ASpotStaysOrSwitchesItselfOffAfterMarkingAndCanUnmark) {
    Begin();
    events->MarkEventComplete("Bell Rung");
    for (bool deactivate : {false, true}) {
        auto* spot = engine->CreateObject("Spot")->AddComponent<CompleteEvent>();
        spot->eventToMark = "Bell Rung";
        spot->markOnEnter = true;
        spot->deactivateOnMarking = deactivate;
        Frames(1);
        Arrive(*spot);
        EXPECT_FALSE(events->CheckIfComplete("Bell Rung")) << "marked incomplete";
        EXPECT_EQ(spot->Owner().ActiveSelf(), !deactivate);
        // Restores the complete flag for the second pass, where the spot also switches off its own
        // object.
        events->MarkEventComplete("Bell Rung");
    }
}

TEST_F(EventFlagsTest, AreaHooksRunForThePlayerOnly) {
    Begin();
    auto* area = engine->CreateObject("Area")->AddComponent<TriggerEnterEvent>();
    area->onTriggerEnter = Pinger("In");
    area->onTriggerExit = Pinger("Out");
    SceneObject* crate = engine->CreateObject("Crate");
    // The same contact that Arrive builds, but with an untagged body. If the area accepted it,
    // "In" would be counted twice below.
    area->OnContactEnter(Contact{*crate, true, {}});
    Arrive(*area);
    Depart(*area);
    EXPECT_EQ(Pings("In"), 1);
    EXPECT_EQ(Pings("Out"), 1);
}

// The rows share one world and build on each other: the third undoes the quest that the second
// completed, while its empty event name leaves Bell Rung marked.
TEST_F(EventFlagsTest, TheDialogBoxMarksItsStartersQuestAndEventWhenItCloses) {
    Begin();
    const struct {
        const char* what;
        std::string quest;
        bool complete;
        std::string event;
        bool markEvent;
        std::string notice;
    } cases[] = {
        {"no quest: the placeholder, silently", "", false, "Bell Rung", false, ""},
        {"a quest completed, an event marked", "The Lost Net", true, "Bell Rung", true,
         "Completed The Lost Net!"},
        {"the quest undone again", "The Lost Net", false, "", false, ""},
    };
    // The expected flags after each row, matched to cases by index.
    bool netDone[] = {false, true, false};
    bool bellRung[] = {false, true, true};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        DialogStarter& ned = Talker("Ned " + std::to_string(i), {"Ahoy."});
        ned.questToMark = c.quest;
        ned.markComplete = c.complete;
        ned.eventToMark = c.event;
        ned.markEventComplete = c.markEvent;
        Enter(ned);
        Frames(1);
        Press();
        Press();
        ASSERT_FALSE(BoxOpen());
        EXPECT_EQ(quests->CheckIfComplete("The Lost Net"), netDone[i]);
        EXPECT_EQ(events->CheckIfComplete("Bell Rung"), bellRung[i]);
        // The notice is not read right at closing but 31 frames later, once it has had time to
        // appear.
        Frames(31);
        EXPECT_EQ(Notice(), c.notice);
        Leave(ned);
        // Lets the notice run out; the third row expects none and would otherwise still see the
        // second's.
        Wait(3);
    }
    // Empty quest and event names resolve to the empty entry 0, so none of the rows may report an
    // unknown name.
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Faults();
}

}  // namespace rpg::test
