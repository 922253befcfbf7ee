/*
 * Ties a widget's enabling and disabling to the widget tree, telling the tree first and the
 * widget's own hook after.
 */
#include "platform/Widget.h"

#include "engine/widgets/WidgetSystem.h"
#include "platform/SceneObject.h"

namespace rpg {

void Widget::OnEnable() {
    WidgetSystem::Of(Owner().GetEngine()).Tree().WidgetEnabled(*this);
    OnWidgetEnable();
}

void Widget::OnDisable() {
    WidgetSystem::Of(Owner().GetEngine()).Tree().WidgetDisabled(*this);
    OnWidgetDisable();
}

}  // namespace rpg
