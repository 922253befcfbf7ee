/*
 * Registers the positions list with reflection under its field name.
 */
#include "Scripts/battle/PositionSet.h"

namespace rpg {

void PositionSet::Describe(FieldBuilder<PositionSet>& b) {
    b.Field("positions", &PositionSet::positions);
}

}  // namespace rpg
