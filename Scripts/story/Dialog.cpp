/*
 * Exposes a conversation's portraits, lines and closing words for the scene data to fill.
 */
#include "Scripts/story/Dialog.h"

namespace rpg {

RPG_COMPONENT(Dialog);

void Dialog::Describe(ClassBuilder<Dialog>& c) {
    c.Field("portraits", &Dialog::portraits)
        .Field("lines", &Dialog::lines)
        .Field("closingMessage", &Dialog::closingMessage);
}

}  // namespace rpg
