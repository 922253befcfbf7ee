#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ScreenList.h"

namespace rpg::test {

namespace {

// Each command as its text, or "clip"/"pop", or "box" for the rest.
std::vector<std::string> Described(const ScreenList& list) {
    std::vector<std::string> described;
    for (const ScreenCommand& command : list.Commands()) {
        switch (command.kind) {
            case ScreenCommand::Kind::Text:
                described.emplace_back(list.TextOf(command));
                break;
            case ScreenCommand::Kind::PushClip:
                described.emplace_back("clip");
                break;
            case ScreenCommand::Kind::PopClip:
                described.emplace_back("pop");
                break;
            default:
                described.emplace_back("box");
        }
    }
    return described;
}

}  // namespace

// Frames that give kept blocks (as canvases drawn as before do) between drawings of their own:
// each finished frame holds exactly its own commands, whether or not it repeats the last frame.
TEST(ScreenListTest, AFinishedFrameHoldsItsOwnCommandsWhateverTheLastFrameHeld) {
    ScreenList list;
    auto keep = [&list](std::vector<std::string> texts, ScreenList::Block& block, bool clip) {
        ScreenList::Mark mark = list.Here();
        if (clip) list.PushClip({0, 0, 10, 10});
        for (const std::string& text : texts)
            list.Text(text, {0, 0, 10, 10}, {});
        if (clip) list.PopClip();
        list.KeepSince(mark, block);
    };
    ScreenList::Block a, b;
    list.Clear();
    keep({"a1", "a2"}, a, false);
    keep({"b1"}, b, true);
    list.Finish();
    ASSERT_EQ(Described(list), (std::vector<std::string>{"a1", "a2", "clip", "b1", "pop"}));

    const struct {
        const char* what;
        std::vector<char> steps;  // 'a', 'b': the block; 'x': a text of the frame's own
        std::vector<std::string> expected;
    } frames[] = {
        {"both again", {'a', 'b'}, {"a1", "a2", "clip", "b1", "pop"}},
        {"both again, a frame later", {'a', 'b'}, {"a1", "a2", "clip", "b1", "pop"}},
        {"the first only", {'a'}, {"a1", "a2"}},
        {"both after that", {'a', 'b'}, {"a1", "a2", "clip", "b1", "pop"}},
        {"the other order", {'b', 'a'}, {"clip", "b1", "pop", "a1", "a2"}},
        {"a drawing between", {'b', 'x', 'a'}, {"clip", "b1", "pop", "x", "a1", "a2"}},
        {"the same again", {'b', 'x', 'a'}, {"clip", "b1", "pop", "x", "a1", "a2"}},
        {"alone, the block that came last", {'a'}, {"a1", "a2"}},
        {"nothing", {}, {}},
        {"both once more", {'a', 'b'}, {"a1", "a2", "clip", "b1", "pop"}},
    };
    for (const auto& frame : frames) {
        list.Clear();
        for (char step : frame.steps) {
            if (step == 'x')
                list.Text("x", {0, 0, 10, 10}, {});
            else
                list.Append(step == 'a' ? a : b);
        }
        list.Finish();
        EXPECT_EQ(Described(list), frame.expected) << frame.what;
    }
}

}  // namespace rpg::test
