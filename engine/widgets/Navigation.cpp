/*
 * Lists the navigation mode and the four explicit neighbours for reflection; the search for a
 * target is not done here.
 */
#include "platform/Navigation.h"

#include "platform/Button.h"

namespace rpg {

void Navigation::Describe(FieldBuilder<Navigation>& b) {
    b.Field("mode", &Navigation::mode)
        .Field("selectOnUp", &Navigation::selectOnUp)
        .Field("selectOnDown", &Navigation::selectOnDown)
        .Field("selectOnLeft", &Navigation::selectOnLeft)
        .Field("selectOnRight", &Navigation::selectOnRight);
}

}  // namespace rpg
