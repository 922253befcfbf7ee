/*
 * Shows a page of the dialog backlog, starting at the line `first` and as long as lineTexts. Keys,
 * pad and buttons all end in Scroll, which clamps `first` and has Refresh rewrite the texts, the
 * button states and the prompt. Open starts at the newest lines, and the Overlay handles opening
 * and closing. The lines stay in DialogBacklog and are read again at each Refresh.
 */
#include "Scripts/menus/BacklogWindow.h"

#include <algorithm>

#include "Scripts/common/ControlBindings.h"
#include "Scripts/common/FrameOrder.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/state/TableEntry.h"
#include "Scripts/story/DialogBacklog.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(BacklogWindow);

void BacklogWindow::Describe(ClassBuilder<BacklogWindow>& c) {
    c.Priority(FrameOrder::Overlays);
    c.Field("window", &BacklogWindow::window)
        .Field("speakerTexts", &BacklogWindow::speakerTexts)
        .Field("lineTexts", &BacklogWindow::lineTexts)
        .Field("noLines", &BacklogWindow::noLines)
        .Field("olderButton", &BacklogWindow::olderButton)
        .Field("newerButton", &BacklogWindow::newerButton)
        .Field("closeButton", &BacklogWindow::closeButton)
        .Field("prompt", &BacklogWindow::prompt)
        .Field("es", &BacklogWindow::es)
        .Field("repeatDelay", &BacklogWindow::repeatDelay)
        .Field("repeatInterval", &BacklogWindow::repeatInterval);
    c.Operation("Close", &BacklogWindow::Close)
        .Operation("ScrollOlder", &BacklogWindow::ScrollOlder)
        .Operation("ScrollNewer", &BacklogWindow::ScrollNewer);
}

void BacklogWindow::OnCreate() {
    instance = this;
}

int BacklogWindow::Lines() const {
    const DialogBacklog* backlog = DialogBacklog::instance;
    return backlog ? int(backlog->lines.size()) : 0;
}

// The top place's line when the newest line is in the bottom place.
int BacklogWindow::LastFirst() const {
    return std::max(Lines() - int(lineTexts.size()), 0);
}

// Up and down scroll, so the selection rests on the close button, which goes nowhere.
void BacklogWindow::Open(std::function<void()> onClose) {
    first = LastFirst();
    // Forgets the direction of the last visit, so one already held at opening counts as new and
    // scrolls at once.
    held = HeldRepeat();
    overlay.Open(window, es, closeButton, std::move(onClose));
    Refresh();
}

void BacklogWindow::Close() {
    overlay.Close(window, es);
}

bool BacklogWindow::IsOpen() const {
    // Asks the scene instead of keeping a flag, so a window under a hidden parent counts as
    // closed.
    return IsShown(window);
}

void BacklogWindow::OnUpdate() {
    if (!IsOpen()) return;
    if (GameButtons::CancelPressed()) {
        Close();
        return;
    }
    // Renames the prompt's controls when the player changes device, even if nothing scrolls.
    if (Input::LastDevice() != device) Refresh();
    int step = held.Step(Input::AxisRaw("Vertical"), Time::Delta(), repeatDelay, repeatInterval);
    // Up is +1 on the axis, but older lines have lower indexes, hence the minus.
    if (step != 0) Scroll(-step);
}

void BacklogWindow::ScrollOlder() {
    Scroll(-1);
}

void BacklogWindow::ScrollNewer() {
    Scroll(1);
}

void BacklogWindow::Scroll(int lines) {
    // LastFirst is at least 0, so the bounds are in the order std::clamp requires.
    first = std::clamp(first + lines, 0, LastFirst());
    Refresh();
}

void BacklogWindow::Refresh() {
    const DialogBacklog* backlog = DialogBacklog::instance;
    for (size_t place = 0; place < lineTexts.size(); ++place) {
        size_t line = size_t(first) + place;
        // Guards the reads below against a missing backlog and against places past the last line.
        bool shown = backlog && line < backlog->lines.size();
        if (Text* text = lineTexts[place]) {
            text->SetText(shown ? backlog->lines[line] : "");
            if (SceneObject* entry = text->Owner().Parent()) entry->SetActive(shown);
        }
        if (Text* text = EntryOrNone(speakerTexts, int(place)))
            text->SetText(shown ? EntryOrNone(backlog->speakers, int(line)) : "");
    }
    SetShown(noLines, Lines() == 0);
    // When all lines fit on one page, `first` and LastFirst are both 0 and neither button can be
    // pressed.
    SetInteractable(olderButton, first > 0);
    SetInteractable(newerButton, first < LastFirst());
    // Stored before the prompt is built from it, and compared by OnUpdate to notice the next
    // change of device.
    device = Input::LastDevice();
    if (Text* text = prompt) {
        const std::vector<GameAction>& actions = ControlBindings::Actions();
        text->SetText(GameButtons::TouchControls()
                          ? ""
                          : ControlBindings::First(actions[ControlBindings::Up], device) + " / " +
                                ControlBindings::First(actions[ControlBindings::Down], device) +
                                ": scroll    " +
                                ControlBindings::First(actions[ControlBindings::Cancel], device) +
                                ": back");
    }
}

}  // namespace rpg
