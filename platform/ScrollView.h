#pragma once

#include "platform/Object.h"
#include "platform/RectLayout.h"
#include "platform/Reflection.h"
#include "platform/Widget.h"

namespace rpg {

// A viewport over taller content: its children draw and take taps only inside its rectangle, and
// it moves `content` (a descendant) up and down. At verticalPosition 1 the content's top lies at
// the viewport's top, at 0 its bottom at the viewport's bottom; content no taller than the
// viewport stays at the top.
class ScrollView : public Widget {
  public:
    Ref<RectLayout> content;
    float verticalPosition = 1;  // 0 to 1

    void SetVerticalPosition(float position) { verticalPosition = position; }

    void OnStart() override;

    static void Describe(ClassBuilder<ScrollView>& c);

  private:
    friend class WidgetTree;
    void Draw(ScreenList& list) override;
    void DrawAfterChildren(ScreenList& list) override;
    int DrawRank() const override { return 2; }
    float laidOut = -1;  // the position the last layout used
};

}  // namespace rpg
