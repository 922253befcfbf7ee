/*
 * Clips what is drawn between its two draw calls to its own rectangle, and warns at start about
 * content it cannot move.
 */
#include "platform/ScrollView.h"

#include "engine/render/ScreenList.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(ScrollView);

void ScrollView::Describe(ClassBuilder<ScrollView>& c) {
    c.Field("content", &ScrollView::content)
        .Field("verticalPosition", &ScrollView::verticalPosition);
    c.Operation("SetVerticalPosition", &ScrollView::SetVerticalPosition);
}

void ScrollView::OnStart() {
    const RectLayout* layout = content.Get();
    if (!layout) return;
    // The walk starts at the content's parent, so content on the scroll view's own object gets the
    // warning too.
    for (const SceneObject* p = layout->Owner().Parent(); p; p = p->Parent())
        if (p == &Owner()) return;
    Log::Warning("[ScrollView] The content \"" + layout->Owner().Path() +
                     "\" does not lie below the scroll view, which therefore cannot move it",
                 this);
}

// Each push needs the pop in DrawAfterChildren, or the clip would stay on for later widgets.
void ScrollView::Draw(ScreenList& list) {
    list.PushClip(ScreenRect());
}
void ScrollView::DrawAfterChildren(ScreenList& list) {
    list.PopClip();
}

}  // namespace rpg
