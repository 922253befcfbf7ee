/*
 * Checks in which frame, and where within it, suspended sequences (coroutines) resume and when
 * they end. A scene with a single Stepper is loaded from JSON; its `which` field picks the
 * sequence that OnStart launches, and each step writes a line stamped with the frame number to the
 * shared journal. Tests run frames and then compare the journal, either whole or through Steps(),
 * which drops the per-frame lines.
 */
#include <gtest/gtest.h>

#include "platform/Time.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

namespace {

using Lines = std::vector<std::string>;

// The stamp is the frame in which the line is written: "begin" noted in frame 1 becomes "begin@1".
void Note(const std::string& line) {
    Recorder::Journal().push_back(line + "@" + std::to_string(Time::Frame()));
}

// Starts the sequence named by `which` at its start and notes what each step sees.
class Stepper : public Component {
  public:
    std::string which;
    bool ready = false;

    // An unknown name starts nothing. "pair" launches both counters from one component in the same
    // call.
    void OnStart() override {
        if (which == "wait") StartSequence(WaitHalfSecond());
        if (which == "frames") StartSequence(FrameSteps());
        if (which == "until") StartSequence(UntilReady());
        if (which == "nested") StartSequence(Outer());
        if (which == "pair") {
            StartSequence(Counter("a", 3));
            StartSequence(Counter("b", 2));
        }
        if (which == "self-stop") StartSequence(StopsItself());
    }
    // This line and the one from OnAfterUpdate mark the two ends of a frame, so the place of a
    // sequence step between them can be read from the journal.
    void OnUpdate() override {
        Recorder::Journal().push_back("update@" + std::to_string(Time::Frame()));
    }
    void OnAfterUpdate() override {
        Recorder::Journal().push_back("after@" + std::to_string(Time::Frame()));
    }

    Sequence WaitHalfSecond() {
        Note("begin");
        co_await Wait(0.5f);
        Note("resumed");
    }
    Sequence FrameSteps() {
        co_await EndOfFrame();
        Note("end-of-frame");
        co_await NextFrame();
        Note("next-frame");
        co_await EndOfFrame();
        Note("end-of-frame");
        co_await EndOfFrame();
        Note("end-of-frame");
    }
    Sequence UntilReady() {
        // The condition reads the component through `this` each time it is polled, so a test can
        // flip `ready` from outside.
        co_await WaitUntil([this] { return ready; });
        Note("ready");
    }
    Sequence Inner(int n) {
        Note("inner " + std::to_string(n));
        co_await NextFrame();
        Note("inner done");
    }
    Sequence Outer() {
        // The caller stays suspended until Inner has finished, then goes on in that same frame.
        co_await Inner(1);
        Note("outer after inner");
        co_await Inner(2);
        Note("outer end");
    }
    Sequence Counter(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            Note(name + std::to_string(i));
            co_await NextFrame();
        }
    }
    Sequence StopsItself() {
        // Deactivating doesn't unwind the running coroutine; it ends at the co_await below.
        Owner().SetActive(false);
        Note("still running until the next wait");
        co_await NextFrame();
        Note("never");
    }

    // Only `which` is registered, as it comes from the scene text; tests set `ready` directly.
    static void Describe(ClassBuilder<Stepper>& c) { c.Field("which", &Stepper::which); }
};

}  // namespace

RPG_COMPONENT(Stepper);

class SequenceTest : public EngineFixture {
  protected:
    // The name is pasted into the JSON as it is, so it can't contain quotes. The returned
    // reference lasts only as long as the object.
    Stepper& Run(const std::string& which) {
        StartWith(R"({"objects": [{"name": "S", "components": [{"class": "Stepper", "which": ")" +
                  which + R"("}]}]})");
        return *engine->Roots()[0]->GetComponent<Stepper>();
    }
    Lines Steps() const {
        Lines steps;
        // rfind with position 0 matches at the start only: "after@1" is dropped but "outer after
        // inner@2" stays. Step names must not begin with "update" or "after".
        for (const std::string& line : Recorder::Journal())
            if (line.rfind("update", 0) != 0 && line.rfind("after", 0) != 0) steps.push_back(line);
        return steps;
    }
};

// The wait begins in frame 1, and 0.5 s at 1/60 s a frame is 30 frames, hence 31.
TEST_F(SequenceTest, HalfASecondAtSixtyFramesPerSecondIsThirtyFrames) {
    Run("wait");
    Frames(40);
    EXPECT_EQ(Steps(), (Lines{"begin@1", "resumed@31"}));
}

TEST_F(SequenceTest, EndOfFrameRunsAfterThePerFrameCallbacksAndNextFrameWaitsAFrame) {
    Run("frames");
    Frames(4);
    // The first end-of-frame wait resumes in frame 1 itself. One begun at the end of frame 2
    // resumes only in frame 3, and NextFrame comes back between update and after.
    Lines expected = {"update@1",     "after@1",        "end-of-frame@1", "update@2",
                      "next-frame@2", "after@2",        "end-of-frame@2", "update@3",
                      "after@3",      "end-of-frame@3", "update@4",       "after@4"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(SequenceTest, WaitUntilPollsOncePerFrame) {
    Stepper& s = Run("until");
    Frames(3);
    // Set after frame 3, so the poll in frame 4 is the first to see it.
    s.ready = true;
    Frames(2);
    EXPECT_EQ(Steps(), (Lines{"ready@4"}));
}

TEST_F(SequenceTest, NestedSequencesResumeTheirCaller) {
    Run("nested");
    Frames(4);
    EXPECT_EQ(Steps(), (Lines{"inner 1@1", "inner done@2", "outer after inner@2", "inner 2@2",
                              "inner done@3", "outer end@3"}));
    EXPECT_EQ(engine->Sequences().Count(), 0u);
}

// Within a frame the counters resume in the order they were started; b ends after two notes while
// a goes on.
TEST_F(SequenceTest, SeveralSequencesInterleaveWithoutCancellingEachOther) {
    Run("pair");
    Frames(4);
    EXPECT_EQ(Steps(), (Lines{"a0@1", "b0@1", "a1@2", "b1@2", "a2@3"}));
}

TEST_F(SequenceTest, DeactivationEndsTheSequencesOfTheObject) {
    Stepper& s = Run("pair");
    Frames(1);
    s.Owner().SetActive(false);
    // The count is zero at once, with no frame in between.
    EXPECT_EQ(engine->Sequences().Count(), 0u);
    s.Owner().SetActive(true);
    Frames(3);
    EXPECT_EQ(Steps(), (Lines{"a0@1", "b0@1"})) << "reactivation does not bring them back";
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectEndsAtItsNextWait) {
    Run("self-stop");
    Frames(3);
    EXPECT_EQ(Steps(), (Lines{"still running until the next wait@1"}));
    EXPECT_EQ(engine->Sequences().Count(), 0u);
}

TEST_F(SequenceTest, DestroyingTheObjectEndsItsSequences) {
    Stepper& s = Run("wait");
    Frames(1);
    engine->Destroy(s.Owner());
    // Forty frames go well past frame 31, where "resumed" would have appeared.
    Frames(40);
    EXPECT_EQ(Steps(), (Lines{"begin@1"}));
    EXPECT_EQ(engine->Sequences().Count(), 0u);
}

}  // namespace rpg::test
