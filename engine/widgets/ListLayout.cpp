/*
 * Lists the settings of a list layout for reflection; no widget is placed here.
 */
#include "platform/ListLayout.h"

namespace rpg {

RPG_COMPONENT(ListLayout);

void ListLayout::Describe(ClassBuilder<ListLayout>& c) {
    c.Field("spacing", &ListLayout::spacing)
        .Field("padding", &ListLayout::padding)
        .Field("fitHeight", &ListLayout::fitHeight);
}

}  // namespace rpg
